// The XG map: every parameter address of XG's public parameter change
// tables, each with its name, size, range, default and how its value reads.
// The plug-in's catalogue covers a part of them (the effect types and their
// parameters, Master Volume, XG System ON, Detune, Dry Level, the MW
// controls); the rest of a song's XG setup is named here, on zphost's side.
// The map is one constant table; lookups by address are O(1), through an
// index of each area by its low address byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zphost {

// The areas of the XG address space, one group of the map each, but for the
// two display areas, which are one group ("Display").
enum class XgArea : uint8_t {
    System,      // 00 00 xx
    Effect1,     // 02 01 xx
    MultiEq,     // 02 40 xx
    Insertion1,  // 03 00 xx: Insertion 1's common part
    Insertion2,  // 03 01 xx
    MultiPart,   // 08 nn xx, nn the part (0..31)
    AdPart,      // 10 nn xx, nn the A/D part
    AdSetup,     // 11 00 nn, nn the A/D part
    Drum1,       // 30 rr xx, rr the note
    Drum2,       // 31 rr xx
    Drum3,       // 32 rr xx
    Drum4,       // 33 rr xx
    Letters,     // 06 00 xx: the display's letters
    Bitmap,      // 07 vh xx: the display's bitmap
};
inline constexpr std::size_t kXgAreaCount = 14;

// How a value reads.
enum class XgReading : uint8_t {
    Number,       // the number as sent
    OffOrNumber,  // OFF for 0, else the number
    Signed,       // about 64: -64..+63
    Semitones,    // about 64, in semitones
    Cents,        // about 64, in cents
    FilterCents,  // about 64, 150 cents a step (-9600..+9450)
    Pan,          // 0 Random, 1..127 L63..C..R63
    EffectPan,    // 1..127 L63..C..R63
    Note,         // C-2..G8
    Program,      // 1..128 for 0..127
    Channel,      // 1..32 for 0..31, OFF for 127
    Part,         // 1..64 for 0..63, AD1..AD63 for 64..126, OFF for 127
    OnOff,        // OFF, ON
    MonoPoly,     // MONO, POLY
    KeyAssign,    // SINGLE, MULTI, INST
    PartMode,     // NORMAL, DRUM, DRUMS1..DRUMS4
    Connection,   // INSERTION, SYSTEM
    EqType,       // FLAT, JAZZ, POPS, ROCK, CLASSIC
    EqShape,      // SHELVING, PEAKING
    EqGain,       // about 64, in dB
    EqFrequency,  // XG's EQ frequency table
    EqQ,          // tenths
    MasterTune,   // four nibbles, tenths of a cent about 1024
    Detune,       // two nibbles, tenths of a hertz about 128
    EffectType,   // MSB << 8 | LSB, shown as MSB/LSB
    InputGain,    // MIC, LINE
    AdStereo,     // MONO x 2, STEREO
    SetupNumber,  // a drum setup, 1..4 for 0..3
    Trigger,      // 00 sets it off: ON
    Letters,      // ASCII letters, one a byte
    Bitmap,       // bytes of seven pixels
};

// What a record's flags say.
inline constexpr uint8_t kXgNoDefault = 1;    // the lists give none
inline constexpr uint8_t kXgByPart = 2;       // the default depends on the part (XgDefault gives it)
inline constexpr uint8_t kXgByNote = 4;       // the default depends on the kit and note; the one given is QXGEdit's
inline constexpr uint8_t kXgPlugin = 8;       // a plug-in group covers the address
inline constexpr uint8_t kXgOneByteEach = 16; // several bytes, each a value of its own (letters, bitmap)

struct XgMapRecord {
    XgArea area;
    uint8_t low;           // the low byte of its address; its index in its group
    uint8_t size;          // data bytes of its parameter change
    uint16_t min, max;
    uint16_t def;          // without kXgNoDefault
    XgReading reading;
    uint8_t flags;
    std::string_view name;
};

// Every record, area by area in address order.
std::span<const XgMapRecord> XgMapRecords();

// The group an area belongs to: "System", "Effect 1", "Multi EQ",
// "Insertion1 Common", "Insertion2 Common", "Multi Part", "A/D Part",
// "A/D Setup", "Drum Setup 1".."Drum Setup 4", "Display".
std::string_view XgGroupName(XgArea area);
// The map's groups in order, each once.
std::span<const std::string_view> XgGroupNames();

// The address an area's records are reached at: a1, and a2 where fixed.
struct XgAreaAddress {
    uint8_t a1;
    int a2;  // -1 where a2 numbers a part, a note or a screen
};
XgAreaAddress XgAddressOf(XgArea area);

// Where an address lies in the map: the record, and what the middle byte
// (or, for the A/D Setup, the low byte) numbers. Null record for an address
// outside the lists.
struct XgLocation {
    const XgMapRecord* record = nullptr;
    int part = 0;   // 1..32 in Multi Part, the A/D part 1..64 in A/D Part and A/D Setup; 0 otherwise
    int note = -1;  // the drum note, 0..127, in a Drum Setup; -1 otherwise
    int offset = 0; // into a display record's bytes, where a message starts inside it
    int screen = 0; // the bitmap's vh byte
};
XgLocation XgLocate(const uint8_t* address);

// The record of a group by its index (the low byte of its address) or by
// its name, case ignored; null where there is none.
const XgMapRecord* XgRecordAt(std::string_view group, unsigned index);
const XgMapRecord* XgRecordNamed(std::string_view group, std::string_view name);

// The three address bytes of a record, for a part (1..32, or the A/D part),
// a drum note or the bitmap's screen.
std::vector<uint8_t> XgAddressBytes(const XgMapRecord& record, int part, int note, int screen = 0);

// A value's data bytes as a parameter change sends them: one byte, two
// nibbles (Detune), four nibbles (Master Tune), MSB and LSB (an effect
// type) or two 7-bit groups (an effect parameter of two bytes). Not for the
// display's records, whose bytes are their own.
std::vector<uint8_t> XgDataBytes(const XgMapRecord& record, uint32_t value);
// The value that data bytes send; nullopt where their count is not the
// record's size.
std::optional<uint32_t> XgValueOfData(const XgMapRecord& record, const uint8_t* data, std::size_t count);
// A whole parameter change, F0 to F7, for device number `device` (0..15).
std::vector<uint8_t> XgParameterChange(const XgMapRecord& record, int part, int note, uint32_t value,
                                       uint8_t device = 0);

// A parameter change of the display's bytes (or of any record's own data
// bytes), F0 to F7: `data` from byte `offset` of the record on.
std::vector<uint8_t> XgParameterChangeOfBytes(const XgMapRecord& record, int part, int note, int screen, int offset,
                                              std::span<const uint8_t> data, uint8_t device = 0);

// Whether the lists allow `value`.
bool XgInRange(const XgMapRecord& record, uint32_t value);
// The default, for a part or a note where it depends on them; nullopt where
// the lists give none.
std::optional<uint32_t> XgDefault(const XgMapRecord& record, int part);

// The value as the lists show it ("+2 semitones", "L12", "C3", "OFF").
std::string XgValueText(const XgMapRecord& record, uint32_t value);
// A text read back to a value: any value's text, case ignored, with or
// without its unit or with it cut short ("+10.0c"); a plain number where
// the value reads as one. Nullopt
// for a text no value in range shows.
std::optional<uint32_t> XgReadValue(const XgMapRecord& record, std::string_view text);

// The name of a note, C-2 for 0 to G8 for 127.
std::string XgNoteName(int note);

}  // namespace zphost

// What the .syx and .mid readers find in a file: the SysEx messages in time
// order, notes on everything else, and where the input broke, if it did.
// The readers walk the file in place, one message at a time, so that what
// they hold does not grow with the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace midi {

struct FoundSysex {
    std::size_t offset;                   // of the message's first byte or event in the file
    std::optional<uint64_t> tenthsOfMs;   // from the tempo map; none in a .syx file
    std::vector<uint8_t> bytes;           // F0 ... F7, packets joined
};

struct InputNote {
    std::size_t offset;
    std::string text;
};

struct MidiInput {
    std::vector<FoundSysex> messages;  // in time order
    std::vector<InputNote> notes;      // in file order
    std::optional<InputNote> broken;   // what stopped the reading
};

// One message as a reader gives it: its bytes lie in the file or in the
// reader, and stay valid until the reader's next step.
struct SysexView {
    std::size_t offset;                   // as FoundSysex's
    std::optional<uint64_t> tenthsOfMs;
    const uint8_t* bytes;                 // F0 ... F7, packets joined
    std::size_t size;
    std::optional<uint64_t> tick;         // of its last packet; none in a .syx file
};

// Where a reader says what it skips, as it meets it.
class NoteSink {
public:
    virtual void Note(std::size_t offset, const std::string& text) = 0;
    // What a track held besides SysEx, counted, not decoded; `offset` is that
    // of its first such event. Every track is counted, once it has been read;
    // by default one that holds any is noted.
    virtual void TrackCounted(std::size_t offset, std::size_t channelMessages, std::size_t metaEvents);

protected:
    ~NoteSink() = default;
};

// Where a MIDI file reader gives the Bank Selects (control changes 0 and
// 32) and Program Changes it meets, each at its place in time among the
// SysEx messages: a watcher of the voices chosen by channel messages. Other
// channel messages are counted, as without a watcher.
class VoiceSelectSink {
public:
    // `status` is Bn or Cn; `data2` is 0 for a Program Change.
    virtual void VoiceSelect(uint8_t status, uint8_t data1, uint8_t data2) = 0;

protected:
    ~VoiceSelectSink() = default;
};

// The SysEx messages of one file, one at a time, in time order. The file's
// bytes must outlive the reader.
class SysexReader {
public:
    virtual ~SysexReader() = default;
    // The next message; false when there is none, because the messages have
    // all been given or the input broke.
    virtual bool Next(SysexView& message) = 0;
    // What stopped the reading, once Next has said false.
    virtual const std::optional<InputNote>& Broken() const = 0;
};

// SysEx messages back to back; each note goes to `notes` as the reader
// meets it, in file order.
std::unique_ptr<SysexReader> OpenSyx(const uint8_t* bytes, std::size_t size, NoteSink& notes);

// A Standard MIDI File, format 0 or 1, any number of tracks, walked in
// time order across its tracks. Its structure is checked first, in one pass
// that gives every note (in file order) and finds where the input breaks;
// the messages are then those of the tracks read before the fault, and of
// the broken track up to it.
std::unique_ptr<SysexReader> OpenSmf(const uint8_t* bytes, std::size_t size, NoteSink& notes);
// The same, each Bank Select and Program Change given to `selects` as Next
// passes it, before the message that follows it in time; those after the
// file's last message are not given, as they tell of no message.
std::unique_ptr<SysexReader> OpenSmfWatchingVoices(const uint8_t* bytes, std::size_t size, NoteSink& notes,
                                                   VoiceSelectSink& selects);

// The same, every message, note and fault collected.
MidiInput ReadSyx(const uint8_t* bytes, std::size_t size);
MidiInput ReadSmf(const uint8_t* bytes, std::size_t size);

// "MThd" at the start.
bool LooksLikeSmf(const uint8_t* bytes, std::size_t size);

}  // namespace midi

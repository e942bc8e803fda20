// The XG effect types and their parameters. Types that share a parameter
// list share one list below; each type gives its own defaults for it, in the
// list's order. A parameter number that a list skips is an empty slot.
#include "catalogue/effect_types.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <string_view>

#include "catalogue/value_table_codes.h"

namespace zpxg {
namespace {

using namespace DisplayType;


// One parameter of a list: its number and its descriptor but the default,
// which each type of the list gives.
struct Listed {
    // Counted from 1, while the entry's params array counts from 0: Type() stores parameter 10 at
    // index 9.
    int number;  // effect parameter 1..16
    // Given per row and not worked out from maxValue: in kDelayLcr "FB Level" takes two bytes
    // although it ends at 127.
    uint8_t dataSize;
    const char* shortName;
    int32_t minValue;
    int32_t maxValue;
    // Selects how the raw value is turned into text. With Tenths, a raw 3333 with the unit "ms"
    // reads 333.3ms.
    int32_t displayType;
    const char* unit;
};

// Numbers within 1..16 and ascending, so that no parameter is given twice.
template <std::size_t N>
constexpr bool Numbered(const Listed (&params)[N]) {
    // Starting at 0 makes the first comparison refuse a number of 0 or below, which would become a
    // negative index in Type().
    int previous = 0;
    for (const Listed& p : params) {
        // Gaps are allowed, repeats and steps back are not: 10 after 8 passes, while 10 after 10
        // or 8 after 10 fails. The upper bound keeps number - 1 inside the params array, and
        // number 16 itself is still accepted.
        if (p.number <= previous || p.number > kEffectParamCount) return false;
        previous = p.number;
    }
    return true;
}

// Halls, rooms, stages and the plate.
constexpr Listed kReverb[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "Reverb Time",             0,    69, Table::ReverbTime,     "s"},
    { 2, 1, "Diffusion",               0,    10, Plain,                 ""},
    { 3, 1, "Init Delay",              0,    63, Table::ShortDelay,     "ms"},
    { 4, 1, "HPF Cutoff",              0,    52, Table::HpfCutoff,      "Hz"},
    { 5, 1, "LPF Cutoff",             34,    60, Table::LpfCutoff,      "Hz"},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
    {11, 1, "Rev Delay",               0,    63, Table::ShortDelay,     "ms"},
    {12, 1, "Density",                 0,     4, Plain,                 ""},
    {13, 1, "ER/Rev Bal.",             1,   127, ErRevBalance,          ""},
    {14, 1, "High Damp",               0,    10, Tenths,                ""},
    {15, 1, "FB Level",                1,   127, Offset64,              ""},
};
// Numbers 6 to 9 and 16 stay empty, so from the sixth row on a default's place is not its
// parameter number. In HALL 1 the sixth default, 40, is Dry/Wet at number 10 and the seventh, 0,
// is Rev Delay at 11. A row added here needs one more default in each of the eight types that use
// the list.
static_assert(std::size(kReverb) == 11 && Numbered(kReverb));

// Reverbs of a space with its dimensions: white room, tunnel, canyon, basement.
constexpr Listed kRoomSpace[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "Reverb Time",             0,    69, Table::ReverbTime,     "s"},
    { 2, 1, "Diffusion",               0,    10, Plain,                 ""},
    { 3, 1, "Init Delay",              0,    63, Table::ShortDelay,     "ms"},
    { 4, 1, "HPF Cutoff",              0,    52, Table::HpfCutoff,      "Hz"},
    { 5, 1, "LPF Cutoff",             34,    60, Table::LpfCutoff,      "Hz"},
    { 6, 1, "Width",                   0,    37, Table::RoomDimension,  "m"},
    { 7, 1, "Height",                  0,    73, Table::RoomDimension,  "m"},
    { 8, 1, "Depth",                   0,   104, Table::RoomDimension,  "m"},
    { 9, 1, "Wall Vary",               0,    30, Plain,                 ""},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
    {11, 1, "Rev Delay",               0,    63, Table::ShortDelay,     "ms"},
    {12, 1, "Density",                 0,     4, Plain,                 ""},
    {13, 1, "ER/Rev Bal.",             1,   127, ErRevBalance,          ""},
    {14, 1, "High Damp",               0,    10, Tenths,                ""},
    {15, 1, "FB Level",                1,   127, Offset64,              ""},
};
// The rows are those of kReverb with 6 to 9 filled in, so place and number agree here and 16 alone
// stays empty. WHITE ROOM's sixth to ninth defaults, 30, 50, 70 and 7, are its width, height,
// depth and wall vary. Leaving one of them out would not compile, since fourteen defaults do not
// match fifteen rows.
static_assert(std::size(kRoomSpace) == 15 && Numbered(kRoomSpace));

// Left, centre and right delays.
constexpr Listed kDelayLcr[] = {
    // # size shortName                min    max display                unit
    { 1, 2, "Lch Delay",               1, 14860, Tenths,                "ms"},
    { 2, 2, "Rch Delay",               1, 14860, Tenths,                "ms"},
    { 3, 2, "Cch Delay",               1, 14860, Tenths,                "ms"},
    { 4, 2, "FB Delay",                1, 14860, Tenths,                "ms"},
    { 5, 2, "FB Level",                1,   127, Offset64,              ""},
    { 6, 2, "Cch Level",               0,   127, Plain,                 ""},
    { 7, 2, "High Damp",               0,    10, Tenths,                ""},
    {10, 2, "Dry/Wet",                 1,   127, DryWet,                ""},
    {13, 1, "EQ Low Freq.",            4,    40, Table::EqFreq,         "Hz"},
    {14, 1, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    {15, 1, "EQ High Freq.",          28,    58, Table::EqFreq,         "Hz"},
    {16, 1, "EQ High Gain",           52,    76, Offset64,              "dB"},
};
// Numbers 8, 9, 11 and 12 are skipped. The first eight rows take two data bytes and the four EQ
// rows one, so a row cannot be copied from a one-byte list without a look at its size. In DELAY
// LCR the eighth default, 32, goes to Dry/Wet at number 10 and the ninth, 28, to EQ Low Freq. at
// 13.
static_assert(std::size(kDelayLcr) == 12 && Numbered(kDelayLcr));

// Left and right delays.
constexpr Listed kDelayLr[] = {
    // # size shortName                min    max display                unit
    { 1, 2, "Lch Delay",               1, 14860, Tenths,                "ms"},
    { 2, 2, "Rch Delay",               1, 14860, Tenths,                "ms"},
    { 3, 2, "FB Delay1",               1, 14860, Tenths,                "ms"},
    { 4, 2, "FB Delay2",               1, 14860, Tenths,                "ms"},
    { 5, 2, "FB Level",                1,   127, Offset64,              ""},
    { 6, 2, "High Damp",               0,    10, Tenths,                ""},
    {10, 2, "Dry/Wet",                 1,   127, DryWet,                ""},
    {13, 1, "EQ Low Freq.",            4,    40, Table::EqFreq,         "Hz"},
    {14, 1, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    {15, 1, "EQ High Freq.",          28,    58, Table::EqFreq,         "Hz"},
    {16, 1, "EQ High Gain",           52,    76, Offset64,              "dB"},
};
// With no centre channel the later rows move up: High Damp is number 6 here and 7 in kDelayLcr.
// DELAY LR's sixth default, 10, is therefore High Damp, and its seventh, 32, is Dry/Wet at number
// 10. Numbers 7 to 9, 11 and 12 stay empty.
static_assert(std::size(kDelayLr) == 11 && Numbered(kDelayLr));

// Choruses and celestes.
constexpr Listed kChorus[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "LFO Freq",                0,   127, Table::LfoFreq,        "Hz"},
    { 2, 1, "LFO Depth",               0,   127, Plain,                 ""},
    { 3, 1, "FB Level",                1,   127, Offset64,              ""},
    { 4, 1, "Delay Ofs",               0,   127, Table::DelayOffset,    ""},
    { 6, 1, "EQ Low Freq.",            4,    40, Table::EqFreq,         "Hz"},
    { 7, 1, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    { 8, 1, "EQ High Freq.",          28,    58, Table::EqFreq,         "Hz"},
    { 9, 1, "EQ High Gain",           52,    76, Offset64,              "dB"},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
    {11, 1, "EQ Mid Frequency",       14,    54, Table::EqFreq,         "Hz"},
    {12, 1, "EQ Mid Gain",            52,    76, Offset64,              "dB"},
    {13, 1, "EQ Mid Width",           10,   120, Tenths,                ""},
    {15, 1, "Input mode",              0,     1, Plain,                 ""},
};
// Numbers 5, 14 and 16 are skipped, which shifts the defaults twice. In CHORUS 1 the fifth
// default, 28, goes to EQ Low Freq. at number 6, and the thirteenth, 0, to Input mode at 15.
// CHORUS 4 and CELESTE 4 are the two types of this list that start with Input mode at 1.
static_assert(std::size(kChorus) == 13 && Numbered(kChorus));

// Distortion and overdrive.
constexpr Listed kDistortion[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "Drive",                   0,   127, Plain,                 ""},
    { 2, 1, "EQ Low Freq.",            4,    40, Table::EqFreq,         "Hz"},
    { 3, 1, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    { 4, 1, "LPF Cutoff",             34,    60, Table::LpfCutoff,      "Hz"},
    { 5, 1, "Out Level",               0,   127, Plain,                 ""},
    { 7, 1, "EQ Mid Freq.",           14,    54, Table::EqFreq,         "Hz"},
    { 8, 1, "EQ Mid Gain",            52,    76, Offset64,              "dB"},
    { 9, 2, "EQ Mid Width",           10,   120, Tenths,                ""},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
    {11, 1, "Edge",                    0,   127, Plain,                 ""},
};
// Number 6 is skipped, then the list runs on to 11. DISTORTION's sixth default, 43, is thus EQ Mid
// Freq. at number 7, its ninth, 127, Dry/Wet at 10, and its last, 120, Edge at 11. Ten rows are
// also the length of other lists, so the compiler does not notice a type that names the wrong one
// of them.
static_assert(std::size(kDistortion) == 10 && Numbered(kDistortion));

// Amplifier simulator.
constexpr Listed kAmpSim[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "Drive",                   0,   127, Plain,                 ""},
    { 2, 1, "AMP Type",                0,     3, Table::AmpType,        ""},
    { 3, 1, "LPF Cutoff",             34,    60, Table::LpfCutoff,      "Hz"},
    { 4, 1, "Out Level",               0,   127, Plain,                 ""},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
    {11, 1, "Edge",                    0,   127, Plain,                 ""},
};
// Numbers 5 to 9 are empty, so AMP SIM's fifth default, 127, lands at number 10 and its sixth,
// 112, at 11. Drive and Edge have the same numbers as in kDistortion, but Out Level is 4 here and
// 5 there.
static_assert(std::size(kAmpSim) == 6 && Numbered(kAmpSim));

// Phaser with a diffusion switch.
constexpr Listed kPhaser1[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "LFO Freq.",               0,   127, Table::LfoFreq,        "Hz"},
    { 2, 1, "LFO Depth",               0,   127, Plain,                 ""},
    { 3, 1, "PhaseShift",              0,   127, Plain,                 ""},
    { 4, 1, "FB Level",                1,   127, Offset64,              ""},
    { 6, 1, "EQ Low Freq.",            4,    40, Table::EqFreq,         "Hz"},
    { 7, 1, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    { 8, 1, "EQ High Freq.",          28,    58, Table::EqFreq,         "Hz"},
    { 9, 1, "EQ High Gain",           52,    76, Offset64,              "dB"},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
    {11, 1, "Stage",                   4,    12, Plain,                 ""},
    {12, 1, "Diffusion",               0,     1, Table::DiffusionSwitch, ""},
};
// Number 5 is the one gap before 12. PHASER 1 ends in 64, 6, 1: Dry/Wet at number 10, Stage at 11
// and the diffusion switch at 12. Stage runs from 4 to 12 here, so the 6 lies well inside.
static_assert(std::size(kPhaser1) == 11 && Numbered(kPhaser1));

// Phaser with an LFO phase difference.
constexpr Listed kPhaser2[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "LFO Freq.",               0,   127, Table::LfoFreq,        "Hz"},
    { 2, 1, "LFO Depth",               0,   127, Plain,                 ""},
    { 3, 1, "PhaseShift",              0,   127, Plain,                 ""},
    { 4, 1, "FB Level",                1,   127, Offset64,              ""},
    { 6, 1, "EQ Low Freq.",            4,    40, Table::EqFreq,         "Hz"},
    { 7, 1, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    { 8, 1, "EQ High Freq.",          28,    58, Table::EqFreq,         "Hz"},
    { 9, 1, "EQ High Gain",           52,    76, Offset64,              "dB"},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
    {11, 1, "Stage",                   3,     6, Plain,                 ""},
    {13, 1, "LFO Phase Diff",          4,   124, Plain,                 "[3deg]"},
};
// This list is as long as kPhaser1, so the count of defaults cannot tell the two apart. PHASER 2
// ends in 5 and 4, for Stage at number 11 and LFO Phase Diff at 13. Given kPhaser1 instead it
// would still compile, and the 4 would land on a switch that stops at 1.
static_assert(std::size(kPhaser2) == 11 && Numbered(kPhaser2));

// Compressor.
constexpr Listed kCompressor[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "Attack",                  0,    19, Table::AttackTime,     "ms"},
    { 2, 1, "Release",                 0,    15, Table::ReleaseTime,    "ms"},
    { 3, 1, "Threshold",              79,   121, Offset127,             "dB"},
    { 4, 1, "Ratio",                   0,     7, Table::Ratio,          ""},
    { 5, 1, "Output Level",            0,   127, Plain,                 ""},
};
// Numbers 1 to 5 without a gap, so the defaults read straight down the rows. Threshold does not
// start near 0: COMPRESSOR's 100 lies within 79 to 121, and a default left at 0 would be below the
// range.
static_assert(std::size(kCompressor) == 5 && Numbered(kCompressor));

// Exciter.
constexpr Listed kAuralExciter[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "HPF Cutoff",             28,    58, Table::HpfCutoff,      "Hz"},
    { 2, 1, "Drive",                   0,   127, Plain,                 ""},
    { 3, 1, "Mix",                     0,   127, Plain,                 ""},
};
// HPF Cutoff uses the same value table as in the reverbs but another part of it, 28 to 58 instead
// of 0 to 52. AURAL EXCITER's 44 fits both, yet a range belongs to its list and cannot be taken
// over with the name.
static_assert(std::size(kAuralExciter) == 3 && Numbered(kAuralExciter));

// Voice cancel.
constexpr Listed kVoiceCancel[] = {
    // # size shortName                min    max display                unit
    {10, 1, "Low Adjust",              0,    26, Plain,                 ""},
    {11, 1, "High Adjust",             0,    26, Plain,                 ""},
};
// The first nine slots are empty, and the two parameters sit at indexes 9 and 10 with the defaults
// 8 and 25. Code that walks an entry's params must therefore pass over empty slots, not stop at
// the first one. Number 10, which is Dry/Wet in many lists, is Low Adjust here.
static_assert(std::size(kVoiceCancel) == 2 && Numbered(kVoiceCancel));

// Lo-fi.
constexpr Listed kLoFi[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "Samp. Freq",              0,   127, Plain,                 ""},
    { 2, 1, "word length",             1,   127, Plain,                 ""},
    { 3, 1, "output gain",             0,    18, Plain,                 ""},
    { 4, 1, "LPF cutoff",             10,    60, Table::LpfCutoff,      "Hz"},
    { 5, 1, "filter type",             0,     5, Plain,                 ""},
    { 6, 1, "LPF resonance",          10,   120, Tenths,                ""},
    { 7, 1, "bit assign",              0,     6, Plain,                 ""},
    { 8, 1, "emphasis",                0,     1, Plain,                 ""},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
    {15, 1, "Input mode",              0,     1, Plain,                 ""},
};
// Numbers 9 and 11 to 14 are skipped, as is 16. LO-FI's ninth default, 127, goes to Dry/Wet at
// number 10 and its tenth, 0, to Input mode at 15. Its sixth, 10, is the lowest LPF resonance
// allowed and stands for 1.0, as the value is in tenths.
static_assert(std::size(kLoFi) == 10 && Numbered(kLoFi));

// Symphonic.
constexpr Listed kSymphonic[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "LFO Freq",                0,   127, Table::LfoFreq,        "Hz"},
    { 2, 1, "LFO Depth",               0,   127, Plain,                 ""},
    { 3, 1, "Delay Ofs",               0,   127, Table::DelayOffset,    ""},
    { 6, 1, "EQ Low Freq.",            4,    40, Table::EqFreq,         "Hz"},
    { 7, 1, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    { 8, 1, "EQ High Freq.",          28,    58, Table::EqFreq,         "Hz"},
    { 9, 1, "EQ High Gain",           52,    76, Offset64,              "dB"},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
    {11, 1, "EQ Mid Freq.",           14,    54, Table::EqFreq,         "Hz"},
    {12, 1, "EQ Mid Gain",            52,    76, Offset64,              "dB"},
    {13, 1, "EQ Mid Width",           10,   120, Tenths,                ""},
};
// Numbers 4 and 5 are skipped, so the fourth default of SYMPHONIC, 20, is EQ Low Freq. at number
// 6. Its table row speaks of parameter 8, which means the number: that is the sixth default, 46,
// for EQ High Freq. Delay Ofs is number 3 here and 4 in kChorus.
static_assert(std::size(kSymphonic) == 11 && Numbered(kSymphonic));

// Ambience.
constexpr Listed kAmbience[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "Delay Time",              0,   127, Table::DelayOffset,    ""},
    { 2, 1, "Output Phase",            0,     1, Plain,                 ""},
    { 6, 1, "EQ Low Freq.",            4,    40, Table::EqFreq,         "Hz"},
    { 7, 1, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    { 8, 1, "EQ High Freq.",          28,    58, Table::EqFreq,         "Hz"},
    { 9, 1, "EQ High Gain",           52,    76, Offset64,              "dB"},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
};
// Numbers 3 to 5 are empty and nothing follows 10. AMBIENCE's third default, 20, goes to number 6
// and its fifth, 46, to number 8. Delay Time shares its value table with the delay offsets of the
// choruses.
static_assert(std::size(kAmbience) == 7 && Numbered(kAmbience));

// Rotary speaker.
constexpr Listed kRotarySpeaker[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "LFO Freq",                0,   127, Table::LfoFreq,        "Hz"},
    { 2, 1, "LFO Depth",               0,   127, Plain,                 ""},
    { 6, 1, "EQ Low Freq.",            4,    40, Table::EqFreq,         "Hz"},
    { 7, 1, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    { 8, 1, "EQ High Freq.",          28,    58, Table::EqFreq,         "Hz"},
    { 9, 1, "EQ High Gain",           52,    76, Offset64,              "dB"},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
    {11, 1, "EQ Mid Freq.",           14,    54, Table::EqFreq,         "Hz"},
    {12, 1, "EQ Mid Gain",            52,    76, Offset64,              "dB"},
    {13, 1, "EQ Mid Width",           10,   120, Tenths,                ""},
};
// After the two LFO rows the list jumps to 6 and then runs to 13 without a gap. In ROTARY SP the
// third default, 20, is EQ Low Freq. at number 6, the fifth, 45, EQ High Freq. at 8, and the
// tenth, 64, EQ Mid Width at 13, which reads 6.4 in tenths.
static_assert(std::size(kRotarySpeaker) == 10 && Numbered(kRotarySpeaker));

// Two-way rotary speaker.
constexpr Listed kTwoWayRotary[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "LFO Freq",                0,   127, Table::LfoFreq,        "Hz"},
    { 2, 1, "Drive Low",               0,   127, Plain,                 ""},
    { 3, 1, "Drive High",              0,   127, Plain,                 ""},
    { 4, 1, "Low/High",                1,   127, Offset64,              ""},
    { 6, 1, "EQ Low Freq.",            4,    40, Table::EqFreq,         "Hz"},
    { 7, 1, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    { 8, 1, "EQ High Freq.",          28,    58, Table::EqFreq,         "Hz"},
    { 9, 1, "EQ High Gain",           52,    76, Offset64,              "dB"},
    {11, 1, "CrsOvr Freq.",           14,    54, Table::EqFreq,         "Hz"},
    {12, 1, "Mic L-R Angle",           0,    60, Plain,                 "deg"},
};
// Number 10 is left out, so this effect has no Dry/Wet, and code must not take for granted that
// slot 10 is filled. 2WAY ROTARY SP's ninth default, 40, goes to CrsOvr Freq. at number 11, and
// its tenth, 60, is the widest microphone angle the next row allows.
static_assert(std::size(kTwoWayRotary) == 10 && Numbered(kTwoWayRotary));

// Auto pan.
constexpr Listed kAutoPan[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "LFO Freq",                0,   127, Table::LfoFreq,        "Hz"},
    { 2, 1, "L/R Depth",               0,   127, Plain,                 ""},
    { 3, 1, "F/R Depth",               0,   127, Plain,                 ""},
    { 4, 1, "PAN Dir",                 0,     5, Plain,                 ""},
    { 6, 1, "EQ Low Freq.",            4,    40, Table::EqFreq,         "Hz"},
    { 7, 1, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    { 8, 1, "EQ High Freq.",          28,    58, Table::EqFreq,         "Hz"},
    { 9, 1, "EQ High Gain",           52,    76, Offset64,              "dB"},
    {11, 1, "EQ Mid Freq.",           14,    54, Table::EqFreq,         "Hz"},
    {12, 1, "EQ Mid Gain",            52,    76, Offset64,              "dB"},
    {13, 1, "EQ Mid Width",           10,   120, Tenths,                ""},
};
// Numbers 5 and 10 are skipped, which splits the list in three. AUTO PAN's fourth default, 5, is
// PAN Dir at the top of its range, the fifth, 20, goes to number 6, and the ninth, 40, to EQ Mid
// Freq. at 11. There is no Dry/Wet row.
static_assert(std::size(kAutoPan) == 11 && Numbered(kAutoPan));

// Auto wah.
constexpr Listed kAutoWah[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "LFO Freq",                0,   127, Table::LfoFreq,        "Hz"},
    { 2, 1, "LFO Depth",               0,   127, Plain,                 ""},
    { 3, 1, "Cutof Frq Ofs",           0,   127, Plain,                 ""},
    { 4, 1, "Resonance",              10,   120, Tenths,                ""},
    { 6, 1, "EQ Low Freq.",            4,    40, Table::EqFreq,         "Hz"},
    { 7, 1, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    { 8, 1, "EQ High Freq.",          28,    58, Table::EqFreq,         "Hz"},
    { 9, 1, "EQ High Gain",           52,    76, Offset64,              "dB"},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
    {11, 1, "Drive",                   0,   127, Plain,                 ""},
};
// Number 5 is the one gap before 11. AUTO WAH's fourth default, 25, is a resonance of 2.5 in
// tenths, its ninth, 127, Dry/Wet at number 10, and its tenth, 30, Drive at 11.
static_assert(std::size(kAutoWah) == 10 && Numbered(kAutoWah));

// Touch wahs.
constexpr Listed kTouchWah[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "Sensitive",               0,   127, Plain,                 ""},
    { 2, 1, "Cutof Frq Ofs",           0,   127, Plain,                 ""},
    { 3, 1, "Resonance",              10,   120, Tenths,                ""},
    { 6, 1, "EQ Low Freq.",            4,    40, Table::EqFreq,         "Hz"},
    { 7, 1, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    { 8, 1, "EQ High Freq.",          28,    58, Table::EqFreq,         "Hz"},
    { 9, 1, "EQ High Gain",           52,    76, Offset64,              "dB"},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
    {11, 1, "Drive",                   0,   127, Plain,                 ""},
    {12, 1, "EQ Low Gain(D)",         52,    76, Offset64,              "dB"},
    {13, 1, "EQ Mid Gain(D)",         52,    76, Offset64,              "dB"},
    {14, 1, "LPF cutoff",             10,    60, Table::LpfCutoff,      "Hz"},
    {15, 1, "Output Level",            0,   127, Plain,                 ""},
    {16, 1, "Release",                52,    67, Plain,                 ""},
};
// This list reaches number 16, the last slot, stored at index 15. Numbers 4 and 5 are skipped, so
// from the fourth row on the number is two more than the place: TOUCH WAH2's fourth default, 20,
// is number 6, its twelfth, 53, LPF cutoff at 14, and its fourteenth, 60, Release at 16. Release
// starts at 52, so 0 is no valid default for it.
static_assert(std::size(kTouchWah) == 14 && Numbered(kTouchWah));

// Distortion or overdrive into a delay.
constexpr Listed kDistDelay[] = {
    // # size shortName                min    max display                unit
    { 1, 2, "Lch Delay",               1, 14860, Tenths,                "ms"},
    { 2, 2, "Rch Delay",               1, 14860, Tenths,                "ms"},
    { 3, 2, "Dly FB Delay",            1, 14860, Tenths,                "ms"},
    { 4, 2, "Dly FB Level",            1,   127, Offset64,              ""},
    { 5, 2, "Delay Mix",               0,   127, Plain,                 ""},
    { 6, 2, "Dist Drive",              0,   127, Plain,                 ""},
    { 7, 2, "Dist Out Level",          0,   127, Plain,                 ""},
    { 8, 2, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    { 9, 2, "EQ Mid Gain",            52,    76, Offset64,              "dB"},
    {10, 2, "Dry/Wet",                 1,   127, DryWet,                ""},
};
// Ten rows for numbers 1 to 10, so place and number agree. Each row takes two data bytes, the
// levels and gains too, although the delay times alone go above 127. DIST+DELAY's first default,
// 2500, is a left delay of 250.0 ms, and its tenth, 127, is Dry/Wet.
static_assert(std::size(kDistDelay) == 10 && Numbered(kDistDelay));

// Compressor, distortion or overdrive and delay.
constexpr Listed kCompDistDelay[] = {
    // # size shortName                min    max display                unit
    { 1, 2, "Delay Time",              1, 14860, Tenths,                "ms"},
    { 2, 2, "Dly FB Level",            1,   127, Offset64,              ""},
    { 3, 2, "Delay Mix",               0,   127, Plain,                 ""},
    { 4, 2, "Dist Drive",              0,   127, Plain,                 ""},
    { 5, 2, "Dist Out Level",          0,   127, Plain,                 ""},
    { 6, 2, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    { 7, 2, "EQ Mid Gain",            52,    76, Offset64,              "dB"},
    {10, 2, "Dry/Wet",                 1,   127, DryWet,                ""},
    {11, 2, "Comp.Attack",             0,    19, Table::AttackTime,     "ms"},
    {12, 2, "Comp.Release",            0,    15, Table::ReleaseTime,    "ms"},
    {13, 2, "Comp.Threshold",         79,   121, Offset127,             "dB"},
    {14, 2, "Comp.Ratio",              0,     7, Table::Ratio,          ""},
};
// Numbers 8 and 9 are skipped. The last four rows have the ranges of the first four in
// kCompressor, but two data bytes instead of one, so neither list can borrow the other's rows
// unchanged. COMP+DIST+DLY's eighth default, 127, is Dry/Wet at number 10, and its eleventh, 100,
// is Comp.Threshold at 13.
static_assert(std::size(kCompDistDelay) == 12 && Numbered(kCompDistDelay));

// Wah, distortion or overdrive and delay.
constexpr Listed kWahDistDelay[] = {
    // # size shortName                min    max display                unit
    { 1, 2, "Delay Time",              1, 14860, Tenths,                "ms"},
    { 2, 2, "Dly FB Level",            1,   127, Offset64,              ""},
    { 3, 2, "Delay Mix",               0,   127, Plain,                 ""},
    { 4, 2, "Dist Drive",              0,   127, Plain,                 ""},
    { 5, 2, "Dist Out Level",          0,   127, Plain,                 ""},
    { 6, 2, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    { 7, 2, "EQ Mid Gain",            52,    76, Offset64,              "dB"},
    {10, 2, "Dry/Wet",                 1,   127, DryWet,                ""},
    {11, 1, "Wah Sensitive",           0,   127, Plain,                 ""},
    {12, 1, "Wah Cutof Frq Ofs",       0,   127, Plain,                 ""},
    {13, 1, "Wah Resonance",          10,   120, Tenths,                ""},
    {14, 1, "Wah Release",            52,    67, Plain,                 ""},
};
// The numbers are those of kCompDistDelay, and so is the row count, but 11 to 14 take one data
// byte and mean something else. A wah type given the compressor list would compile: its eleventh
// default, 30, a resonance of 3.0 here, would become a threshold below the lowest value of 79.
static_assert(std::size(kWahDistDelay) == 12 && Numbered(kWahDistDelay));

// Karaoke echoes.
constexpr Listed kKaraoke[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "Delay Time",              0,   127, Table::LongDelay,      "ms"},
    { 2, 1, "Feedback Level",          1,   127, Offset64,              ""},
    { 3, 1, "HPF Cutoff",              0,    52, Table::HpfCutoff,      "Hz"},
    { 4, 1, "LPF Cutoff",             34,    60, Table::LpfCutoff,      "Hz"},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
};
// Numbers 5 to 9 are empty, so the fifth default goes to index 9. For KARAOKE 1 that is 64, a
// Dry/Wet in the middle of its range, and the 63 in front is an entry of the long delay table, not
// a time in milliseconds.
static_assert(std::size(kKaraoke) == 5 && Numbered(kKaraoke));

// Gated and reverse-gated reverbs.
constexpr Listed kGateReverb[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "Type",                    0,     1, Plain,                 ""},
    { 2, 1, "Room Size",               0,    44, Table::RoomSize,       ""},
    { 3, 1, "Diffusion",               0,    10, Plain,                 ""},
    { 4, 1, "Init Delay",              0,    63, Table::ShortDelay,     "ms"},
    { 5, 1, "FB Level",                1,   127, Offset64,              ""},
    { 6, 1, "HPF Cutoff",              0,    52, Table::HpfCutoff,      "Hz"},
    { 7, 1, "LPF Cutoff",             34,    60, Table::LpfCutoff,      "Hz"},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
    {11, 1, "Liveness",                0,    10, Plain,                 ""},
    {12, 1, "Density",                 0,     4, Plain,                 ""},
    {13, 1, "High Damp",               0,    10, Tenths,                ""},
};
// Numbers 8 and 9 are skipped, so Gate Reverb's eighth default, 32, is Dry/Wet at number 10 and
// its eleventh, 10, High Damp at 13. The first row tells the two types of this list apart: it
// starts at 0 for Gate Reverb and at 1 for Reverse Gate.
static_assert(std::size(kGateReverb) == 11 && Numbered(kGateReverb));

// Three-band EQ.
constexpr Listed kThreeBandEq[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    { 2, 1, "EQ Mid Freq.",           14,    54, Table::EqFreq,         "Hz"},
    { 3, 1, "EQ Mid Gain",            52,    76, Offset64,              "dB"},
    { 4, 1, "EQ Mid Width.",          10,   120, Tenths,                ""},
    { 5, 1, "EQ High Gain",           52,    76, Offset64,              "dB"},
    { 6, 1, "EQ Low Freq.",            4,    40, Table::EqFreq,         "Hz"},
    { 7, 1, "EQ High Freq.",          28,    58, Table::EqFreq,         "Hz"},
};
// The gains come before the outer frequencies: Low Freq. is number 6 and High Freq. 7, behind the
// five rows of gains and mid band. The last two defaults of 3Band EQ, 28 and 46, are those
// frequencies, so the order must not be tidied to match the other EQ rows.
static_assert(std::size(kThreeBandEq) == 7 && Numbered(kThreeBandEq));

// Two-band EQ.
constexpr Listed kTwoBandEq[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "EQ Low Freq.",            4,    40, Table::EqFreq,         "Hz"},
    { 2, 1, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    { 3, 1, "EQ High Freq.",          28,    58, Table::EqFreq,         "Hz"},
    { 4, 1, "EQ High Gain",           52,    76, Offset64,              "dB"},
    {11, 1, "EQ Mid Freq.",           14,    54, Table::EqFreq,         "Hz"},
    {12, 1, "EQ Mid Gain",            52,    76, Offset64,              "dB"},
    {13, 1, "EQ Mid Width.",          10,   120, Tenths,                ""},
};
// Seven rows like kThreeBandEq, but ordered frequency first and with the mid band at 11 to 13. The
// count does not catch a mix-up of the two: 3Band EQ's leading 70, a gain there, would be a low
// frequency above the limit of 40 here. In 2Band EQ the fifth default, 34, goes to number 11.
static_assert(std::size(kTwoBandEq) == 7 && Numbered(kTwoBandEq));

// Noise gate.
constexpr Listed kNoiseGate[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "Attack",                  0,    19, Table::AttackTime,     "ms"},
    { 2, 1, "Release",                 0,    15, Table::ReleaseTime,    "ms"},
    { 3, 1, "Threshold",              55,    97, Plain,                 "dB"},
    { 4, 1, "Output Level",            0,   127, Plain,                 ""},
    {11, 1, "Ratio",                   0,     7, Table::Ratio,          ""},
};
// Ratio stands apart at number 11, so NOISE GATE's fifth default, 3, is stored at index 10. In
// kCompressor Ratio is number 4 and Output Level 5, while here number 4 is Output Level; the two
// five-row lists are not interchangeable.
static_assert(std::size(kNoiseGate) == 5 && Numbered(kNoiseGate));

// Pitch change.
constexpr Listed kPitchChange[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "Pitch",                  40,    88, Offset64,              ""},
    { 2, 1, "Init Delay",              0,   127, Table::LongDelay,      "ms"},
    { 3, 1, "Fine 1",                 14,   114, Offset64,              ""},
    { 4, 1, "Fine 2",                 14,   114, Offset64,              ""},
    { 5, 1, "FB Gain",                 1,   127, Offset64,              ""},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
    {11, 1, "Pan 1",                   1,   127, Offset64,              ""},
    {12, 1, "Output Level 1",          0,   127, Plain,                 ""},
    {13, 1, "Pan 2",                   1,   127, Offset64,              ""},
    {14, 1, "Output Level 2",          0,   127, Plain,                 ""},
};
// Numbers 6 to 9 are skipped, and the second half holds the pan and level of the two voices in
// turn. PITCH CHANGE's sixth default, 64, is Dry/Wet at number 10; the last four, 1, 127, 127,
// 127, put Pan 1 at the bottom and Pan 2 at the top of the range, both with full output level.
static_assert(std::size(kPitchChange) == 10 && Numbered(kPitchChange));

// Echo.
constexpr Listed kEcho[] = {
    // # size shortName                min    max display                unit
    { 1, 2, "Lch Delay1",              1,  7430, Tenths,                "ms"},
    { 2, 1, "Lch Feedback Level1",     1,   127, Offset64,              ""},
    { 3, 2, "Rch Delay1",              1,  7430, Tenths,                "ms"},
    { 4, 1, "Rch Feedback Level1",     1,   127, Offset64,              ""},
    { 5, 1, "High Damp",               1,    10, Tenths,                ""},
    { 6, 2, "Lch Delay2",              1,  7430, Tenths,                "ms"},
    { 7, 2, "Rch Delay2",              1,  7430, Tenths,                "ms"},
    { 8, 1, "Delay2 Level",            0,   127, Plain,                 ""},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
    {13, 1, "EQ Low Frequency",        4,    40, Table::EqFreq,         "Hz"},
    {14, 1, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    {15, 1, "EQ High Frequency",      28,    58, Table::EqFreq,         "Hz"},
    {16, 1, "EQ High Gain",           52,    76, Offset64,              "dB"},
};
// Sizes alternate within this list: the four delay times, which reach 7430, take two data bytes
// and the other rows one. Echo's first default, 1700, is 170.0 ms. Its ninth, 40, is Dry/Wet at
// number 10 and its tenth, 28, EQ Low Frequency at 13. High Damp starts at 1 here, not at 0 as in
// kDelayLcr.
static_assert(std::size(kEcho) == 13 && Numbered(kEcho));

// Cross delay.
constexpr Listed kCrossDelay[] = {
    // # size shortName                min    max display                unit
    { 1, 2, "L->R Delay",              1,  7430, Tenths,                "ms"},
    { 2, 2, "R->L Delay",              1,  7430, Tenths,                "ms"},
    { 3, 1, "Feedback Level",          1,   127, Offset64,              ""},
    { 4, 1, "Input Select",            0,     2, Plain,                 ""},
    { 5, 1, "High Damp",               1,    10, Tenths,                ""},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
    {13, 1, "EQ Low Frequency",        4,    40, Table::EqFreq,         "Hz"},
    {14, 1, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    {15, 1, "EQ High Frequency",      28,    58, Table::EqFreq,         "Hz"},
    {16, 1, "EQ High Gain",           52,    76, Offset64,              "dB"},
};
// Numbers 6 to 9, 11 and 12 are empty. Cross Delay's sixth default, 32, goes to Dry/Wet at number
// 10 and its seventh, 28, to EQ Low Frequency at 13. The longest delay is 743.0 ms, half of what
// kDelayLcr allows.
static_assert(std::size(kCrossDelay) == 10 && Numbered(kCrossDelay));

// Early reflections.
constexpr Listed kEarlyReflection[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "Early Type",              0,     5, Plain,                 ""},
    { 2, 1, "Room Size",               0,    44, Table::RoomSize,       ""},
    { 3, 1, "Diffusion",               0,    10, Plain,                 ""},
    { 4, 1, "Initial Delay",           0,    63, Table::ShortDelay,     "ms"},
    { 5, 1, "Feedback Level",          1,   127, Offset64,              ""},
    { 6, 1, "HPF Cutoff",              0,    52, Table::HpfCutoff,      "Hz"},
    { 7, 1, "LPF Cutoff",             34,    60, Table::LpfCutoff,      "Hz"},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
    {11, 1, "Liveness",                0,    10, Plain,                 ""},
    {12, 1, "Density",                 0,     3, Plain,                 ""},
    {13, 1, "High Damp",               1,    10, Tenths,                ""},
};
// The numbers are those of kGateReverb, but some ranges differ, which is why the lists are
// separate: the type goes up to 5 instead of 1, Density stops at 3 instead of 4, and High Damp
// starts at 1 instead of 0. Early Reflection 2's tenth default, 2, is its Density at number 12.
static_assert(std::size(kEarlyReflection) == 11 && Numbered(kEarlyReflection));

// Flangers.
constexpr Listed kFlanger[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "LFO Frequency",           0,   127, Table::LfoFreq,        "Hz"},
    { 2, 1, "LFO Depth",               0,   127, Plain,                 ""},
    { 3, 1, "Feedback Level",          1,   127, Offset64,              ""},
    { 4, 1, "Delay Offset",            0,   127, Table::DelayOffset,    ""},
    { 6, 1, "EQ Low Frequency",        4,    40, Table::EqFreq,         "Hz"},
    { 7, 1, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    { 8, 1, "EQ High Frequency",      28,    58, Table::EqFreq,         "Hz"},
    { 9, 1, "EQ High Gain",           52,    76, Offset64,              "dB"},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
    {11, 1, "EQ Mid Frequency",       14,    54, Table::EqFreq,         "Hz"},
    {12, 1, "EQ Mid Gain",            52,    76, Offset64,              "dB"},
    {13, 1, "EQ Mid Width",           10,   120, Tenths,                ""},
    {14, 1, "LFO Phase Difference",    4,   124, Plain,                 "deg"},
};
// Number 5 is the one gap before 14. Flanger 1's fifth default, 28, is EQ Low Frequency at number
// 6, and its thirteenth, 4, is LFO Phase Difference at 14, the lowest value allowed there. kChorus
// and kEcho have thirteen rows too, so the count alone does not prove that a type names the right
// list.
static_assert(std::size(kFlanger) == 13 && Numbered(kFlanger));

// Tremolo.
constexpr Listed kTremolo[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "LFO Frequency",           0,   127, Table::LfoFreq,        "Hz"},
    { 2, 1, "AM Depth",                0,   127, Plain,                 ""},
    { 3, 1, "PM Depth",                0,   127, Plain,                 ""},
    { 6, 1, "EQ Low Freq.",            4,    40, Table::EqFreq,         "Hz"},
    { 7, 1, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    { 8, 1, "EQ High Frequency",      28,    58, Table::EqFreq,         "Hz"},
    { 9, 1, "EQ High Gain",           52,    76, Offset64,              "dB"},
    {11, 1, "EQ Mid Frequency",       14,    54, Table::EqFreq,         "Hz"},
    {12, 1, "EQ Mid Gain",            52,    76, Offset64,              "dB"},
    {13, 1, "EQ Mid Width",           10,   120, Tenths,                ""},
    {14, 1, "LFO Phase Difference",    4,   124, Plain,                 "deg"},
    {15, 1, "Input Mode",              0,     1, Plain,                 ""},
};
// Numbers 4, 5 and 10 are skipped, so a default's place falls behind its number by two and later
// by three. Tremolo's fourth default, 28, goes to number 6, its eighth, 40, to EQ Mid Frequency at
// 11, and its twelfth, 0, to Input Mode at 15.
static_assert(std::size(kTremolo) == 12 && Numbered(kTremolo));

// Ensemble detune.
constexpr Listed kEnsembleDetune[] = {
    // # size shortName                min    max display                unit
    { 1, 1, "Detune",                 14,   114, Offset64,              "cent"},
    { 2, 1, "Lch Initial Delay",       0,   127, Table::DelayOffset,    ""},
    { 3, 1, "Rch Initial Delay",       0,   127, Table::DelayOffset,    ""},
    {10, 1, "Dry/Wet",                 1,   127, DryWet,                ""},
    {11, 1, "EQ Low Frequency",        4,    40, Table::EqFreq,         "Hz"},
    {12, 1, "EQ Low Gain",            52,    76, Offset64,              "dB"},
    {13, 1, "EQ High Frequency",      28,    58, Table::EqFreq,         "Hz"},
    {14, 1, "EQ High Gain",           52,    76, Offset64,              "dB"},
};
// The four EQ rows follow Dry/Wet at once, at 11 to 14, where the delay lists have them at 13 to
// 16. Ensemble Detune's fourth default, 64, is Dry/Wet at number 10 and its fifth, 28, EQ Low
// Frequency at 11.
static_assert(std::size(kEnsembleDetune) == 8 && Numbered(kEnsembleDetune));

// A type whose listed parameters take `defaults` in order; the count of
// defaults must match the list's.
template <std::size_t N>
constexpr EffectTypeEntry Type(const char* name, uint8_t msb, uint8_t lsb, const Listed (&params)[N],
                               const int32_t (&defaults)[N]) {
    // The braces leave the sixteen slots empty, and the loop fills those the list names, so a
    // skipped number remains an empty slot. N is deduced from the list and from the braced
    // defaults alike; when the two counts differ, the call does not compile. Whether a default
    // lies within its row's range is for whoever writes the row to see to.
    EffectTypeEntry entry{name, msb, lsb, {}};
    for (std::size_t i = 0; i < N; ++i) {
        const Listed& p = params[i];
        // The descriptor has another field order than Listed: the default goes in fourth, after
        // the maximum, and the unit comes before the short name. For HALL 1 and i = 5 the row's
        // number is 10, so index 9 receives size 1, range 1 to 127 and default 40.
        entry.params[static_cast<std::size_t>(p.number - 1)] =
            {p.dataSize, p.minValue, p.maxValue, defaults[i], p.displayType, p.unit, p.shortName};
    }
    return entry;
}

}  // namespace

// Descriptors for the settings that are not numbered effect parameters. EffectType takes two
// bytes, because a type is an MSB and an LSB; its maximum, 65535, is both bytes at 0xFF.
constexpr std::array<ParamDescriptor, 3> CommonDescriptors{{
    // size  min    max  default  display                   unit  shortName
    {2,        0, 65535,       0, DisplayType::EffectType,  "",   "EffectType"},
    {1,        0,     1,       0, Table::Connect,           "",   "Connect"},
    {1,        0,    31,       0, Table::Part,              "",   "Part"},
}};
static_assert(CommonDescriptors.size() == 3);

// The defaults are the catalogue's own, but for thirteen that stood at 0
// below their parameter's range and went out raised to its bottom (EQ High
// Freq. 500 Hz where the type's sound has 4.0 kHz): those are XG's presets
// for the type, from the open MIDI status library's XG default tables, and
// the row's comment names their parameters. The other defaults that differ
// from XG's presets stay, since hosts and saved songs may rely on them; the
// list is in docs/xg-preset-differences.md.
constexpr std::array<EffectTypeEntry, kEffectTypeCount + 1> EffectTypeTable{{
    // #          name                 MSB LSB  parameters        defaults, in the list's order
    /*  1 */ Type("HALL 1",              1,  0, kReverb,          {18, 10, 8, 13, 49, 40, 0, 4, 50, 8, 64}),
    /*  2 */ Type("HALL 2",              1,  1, kReverb,          {25, 10, 28, 6, 46, 40, 13, 3, 74, 7, 64}),
    /*  3 */ Type("ROOM 1",              2,  0, kReverb,          {5, 10, 16, 4, 49, 40, 5, 3, 64, 8, 64}),
    /*  4 */ Type("ROOM 2",              2,  1, kReverb,          {12, 10, 5, 4, 38, 40, 0, 4, 50, 8, 64}),
    /*  5 */ Type("ROOM 3",              2,  2, kReverb,          {9, 10, 47, 5, 36, 40, 0, 4, 60, 8, 64}),
    /*  6 */ Type("STAGE 1",             3,  0, kReverb,          {19, 10, 16, 7, 54, 40, 0, 3, 64, 6, 64}),
    /*  7 */ Type("STAGE 2",             3,  1, kReverb,          {11, 10, 16, 7, 51, 40, 20, 2, 64, 6, 64}),
    /*  8 */ Type("PLATE",               4,  0, kReverb,          {25, 10, 6, 8, 49, 40, 2, 3, 64, 5, 64}),
    /*  9 */ Type("WHITE ROOM",         16,  0, kRoomSpace,       {9, 5, 11, 0, 46, 30, 50, 70, 7, 40, 34, 4, 64, 7, 64}),
    /* 10 */ Type("TUNNEL",             17,  0, kRoomSpace,       {48, 6, 19, 0, 44, 33, 52, 70, 16, 40, 20, 4, 64, 7, 64}),
    /* 11 */ Type("CANYON",             18,  0, kRoomSpace,       {59, 6, 63, 0, 45, 34, 62, 91, 13, 40, 25, 4, 64, 4, 64}),
    /* 12 */ Type("BASEMENT",           19,  0, kRoomSpace,       {3, 6, 3, 0, 34, 26, 29, 59, 15, 40, 32, 4, 64, 8, 64}),
    /* 13 */ Type("DELAY LCR",           5,  0, kDelayLcr,        {3333, 1667, 5000, 5000, 74, 100, 10, 32, 28, 64, 46, 64}),
    /* 14 */ Type("DELAY LR",            6,  0, kDelayLr,         {2500, 3750, 3752, 3750, 87, 10, 32, 28, 64, 46, 64}),
    /* 15 */ Type("CHORUS 1",           65,  0, kChorus,          {6, 54, 77, 106, 28, 64, 46, 64, 64, 46, 64, 10, 0}),
    /* 16 */ Type("CHORUS 2",           65,  1, kChorus,          {8, 63, 64, 30, 28, 62, 42, 58, 64, 46, 64, 10, 0}),
    /* 17 */ Type("CHORUS 3",           65,  2, kChorus,          {4, 44, 64, 110, 28, 64, 46, 66, 32, 46, 64, 10, 0}),
    /* 18 */ Type("CHORUS 4",           65,  8, kChorus,          {9, 32, 69, 104, 28, 64, 46, 64, 64, 46, 64, 10, 1}),
    /* 19 */ Type("CELESTE 1",          66,  0, kChorus,          {12, 32, 64, 0, 28, 64, 46, 64, 127, 40, 68, 10, 0}),
    /* 20 */ Type("CELESTE 2",          66,  1, kChorus,          {28, 18, 90, 2, 28, 62, 42, 60, 84, 46, 64, 10, 0}),
    /* 21 */ Type("CELESTE 3",          66,  2, kChorus,          {4, 63, 44, 2, 28, 64, 46, 68, 127, 40, 68, 10, 0}),
    /* 22 */ Type("CELESTE 4",          66,  8, kChorus,          {8, 29, 64, 0, 28, 64, 51, 66, 127, 40, 68, 10, 1}),
    /* 23 */ Type("DISTORTION",         73,  0, kDistortion,      {40, 20, 72, 53, 48, 43, 74, 10, 127, 120}),
    /* 24 */ Type("OVERDRIVE",          74,  0, kDistortion,      {29, 24, 68, 45, 55, 41, 72, 10, 127, 104}),
    /* 25 */ Type("AMP SIM",            75,  0, kAmpSim,          {39, 1, 48, 55, 127, 112}),
    /* 26 */ Type("PHASER 1",           72,  0, kPhaser1,         {8, 111, 74, 104, 28, 64, 46, 64, 64, 6, 1}),
    /* 27 */ Type("PHASER 2",           72,  8, kPhaser2,         {8, 111, 74, 108, 28, 64, 46, 64, 64, 5, 4}),
    /* 28 */ Type("COMPRESSOR",         83,  0, kCompressor,      {6, 2, 100, 4, 96}),
    /* 29 */ Type("AURAL EXCITER(R)",   81,  0, kAuralExciter,    {44, 30, 48}),
    /* 30 */ Type("VOICE CANCEL",       85,  0, kVoiceCancel,     {8, 25}),
    /* 31 */ Type("LO-FI",              94,  0, kLoFi,            {2, 60, 0, 54, 5, 10, 0, 0, 127, 0}),  // parameter 6: XG preset
    /* 32 */ Type("SYMPHONIC",          68,  0, kSymphonic,       {12, 25, 16, 20, 64, 46, 64, 127, 40, 64, 64}),  // parameter 8: XG preset
    /* 33 */ Type("AMBIENCE",           88,  0, kAmbience,        {114, 0, 20, 64, 46, 64, 64}),  // parameter 8: XG preset
    /* 34 */ Type("ROTARY SP",          69,  0, kRotarySpeaker,   {81, 35, 20, 64, 45, 64, 127, 40, 64, 64}),  // parameter 8: XG preset
    /* 35 */ Type("2WAY ROTARY SP",     86,  0, kTwoWayRotary,    {16, 26, 35, 70, 20, 72, 45, 64, 40, 60}),  // parameter 8: XG preset
    /* 36 */ Type("AUTO PAN",           71,  0, kAutoPan,         {76, 80, 32, 5, 20, 64, 46, 64, 40, 64, 64}),  // parameter 8: XG preset
    /* 37 */ Type("AUTO WAH",           78,  0, kAutoWah,         {70, 56, 39, 25, 20, 64, 46, 64, 127, 30}),  // parameter 8: XG preset
    /* 38 */ Type("TOUCH WAH2",         82,  8, kTouchWah,        {68, 18, 60, 20, 64, 46, 64, 127, 30, 72, 72, 53, 96, 60}),  // parameters 8, 14: XG presets
    /* 39 */ Type("TOUCH WAH+ODRV",     82,  2, kTouchWah,        {45, 18, 28, 20, 64, 46, 64, 127, 30, 72, 72, 45, 96, 60}),  // parameters 8, 14: XG presets
    /* 40 */ Type("DIST+DELAY",         95,  0, kDistDelay,       {2500, 3000, 3750, 74, 70, 0, 0, 64, 64, 127}),
    /* 41 */ Type("ODRV+DELAY",         95,  1, kDistDelay,       {1900, 1400, 2500, 74, 60, 0, 0, 64, 64, 127}),
    /* 42 */ Type("COMP+DIST+DLY",      96,  0, kCompDistDelay,   {3000, 72, 66, 40, 48, 64, 64, 127, 7, 2, 100, 4}),
    /* 43 */ Type("COMP+ODRV+DELAY",    96,  1, kCompDistDelay,   {2500, 72, 66, 29, 55, 64, 64, 127, 7, 2, 100, 4}),
    /* 44 */ Type("WAH+DIST+DELAY",     97,  0, kWahDistDelay,    {1600, 72, 64, 30, 48, 64, 64, 127, 5, 0, 30, 60}),  // parameter 13: XG preset
    /* 45 */ Type("WAH+ODRV+DELAY",     97,  1, kWahDistDelay,    {1600, 84, 64, 24, 55, 64, 64, 127, 5, 0, 30, 60}),  // parameter 13: XG preset
    /* 46 */ Type("KARAOKE 1",          20,  0, kKaraoke,         {63, 97, 0, 48, 64}),
    /* 47 */ Type("KARAOKE 2",          20,  1, kKaraoke,         {55, 105, 0, 50, 64}),
    /* 48 */ Type("KARAOKE 3",          20,  2, kKaraoke,         {43, 110, 14, 53, 64}),
    /* 49 */ Type("Gate Reverb",        10,  0, kGateReverb,      {0, 15, 6, 2, 64, 0, 44, 32, 4, 3, 10}),
    /* 50 */ Type("Reverse Gate",       11,  0, kGateReverb,      {1, 19, 8, 3, 64, 0, 47, 32, 6, 3, 10}),
    /* 51 */ Type("3Band EQ",           76,  0, kThreeBandEq,     {70, 34, 60, 10, 70, 28, 46}),
    /* 52 */ Type("2Band EQ",           77,  0, kTwoBandEq,       {28, 70, 46, 70, 34, 64, 10}),
    /* 53 */ Type("NOISE GATE",         84,  0, kNoiseGate,       {0, 11, 82, 50, 3}),
    /* 54 */ Type("PITCH CHANGE",       80,  0, kPitchChange,     {64, 0, 74, 54, 64, 64, 1, 127, 127, 127}),
    /* 55 */ Type("Echo",                7,  0, kEcho,            {1700, 80, 1780, 80, 10, 1700, 1780, 0, 40, 28, 64, 46, 64}),
    /* 56 */ Type("Cross Delay",         8,  0, kCrossDelay,      {1700, 1750, 111, 1, 10, 32, 28, 64, 46, 64}),
    /* 57 */ Type("Early Reflection 1",  9,  0, kEarlyReflection, {0, 19, 5, 16, 64, 0, 46, 32, 5, 0, 10}),
    /* 58 */ Type("Early Reflection 2",  9,  1, kEarlyReflection, {2, 7, 10, 16, 64, 3, 46, 32, 5, 2, 10}),
    /* 59 */ Type("Flanger 1",          67,  0, kFlanger,         {14, 14, 104, 2, 28, 64, 46, 64, 96, 40, 64, 10, 4}),
    /* 60 */ Type("Flanger 2",          67,  1, kFlanger,         {32, 17, 26, 2, 28, 64, 46, 60, 96, 40, 64, 10, 4}),
    /* 61 */ Type("Flanger 3",          67,  8, kFlanger,         {4, 109, 109, 2, 28, 64, 46, 64, 127, 40, 64, 10, 4}),
    /* 62 */ Type("Tremolo",            70,  0, kTremolo,         {83, 56, 0, 28, 64, 46, 64, 40, 64, 10, 64, 0}),
    /* 63 */ Type("Ensemble Detune",    87,  0, kEnsembleDetune,  {54, 0, 0, 64, 28, 64, 46, 64}),
    EffectTypeEntry{},
}};
// Sixty-three types and the empty entry that closes the table. Loops that run until a null name,
// as the benchmarks' scripted users do, depend on that last entry. To add a type, put its row
// before the empty entry and raise kEffectTypeCount and this number with it. The order matters
// too, since the drivers pass a type's index to the list as its line.
static_assert(EffectTypeTable.size() == 64);

namespace {

// The longest name the effect type dialog's list shows whole; a record's
// value text holds its first 15 characters.
constexpr std::size_t kLongestTypeName = 18;

// Runs at compile time over the whole table, the closing entry included. "Early Reflection 1" has
// exactly 18 characters and still passes; one more would stop the build.
constexpr bool NamesFit() {
    for (const EffectTypeEntry& entry : EffectTypeTable) {
        // The name is tested for null first because the closing entry has none, and a string_view
        // must not be made from a null pointer.
        if (entry.name && std::string_view(entry.name).size() > kLongestTypeName) return false;
    }
    return true;
}
static_assert(NamesFit());

}  // namespace

namespace {

// The type numbers side by side, MSB << 8 | LSB in table order: a lookup
// scans 126 bytes instead of striding through the entries' parameters.
constexpr std::array<uint16_t, kEffectTypeCount> kTypeNumbers = [] {
    // Derived from EffectTypeTable at compile time, so there is no second list to keep in step,
    // and an index found here is valid there as well. CHORUS 4 with MSB 65 and LSB 8 becomes 65 *
    // 256 + 8 = 16648.
    std::array<uint16_t, kEffectTypeCount> numbers{};
    // Stops before the closing entry. Its MSB and LSB are empty, and a number made from them could
    // be found by a lookup as if it were a type.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = static_cast<uint16_t>(EffectTypeTable[i].typeMsb << 8 | EffectTypeTable[i].typeLsb);
    return numbers;
}();
// The slot just behind the last number must be the nameless closing entry. A type placed there
// would be missing from the numbers, and loops that look for a null name would run past the table.
static_assert(kTypeNumbers.size() == kEffectTypeCount && EffectTypeTable[kEffectTypeCount].name == nullptr);

}  // namespace

// Gives a pointer into the static table, so the caller has nothing to free and the entry lives as
// long as the program. Callers must test for null: an unlisted pair such as MSB 65 with LSB 3
// finds nothing, and there is no fallback to LSB 0 of the same MSB.
const EffectTypeEntry* FindEffectType(uint32_t msb, uint32_t lsb) {
    // Without this check the 16-bit cast below would drop high bits and find a wrong type: MSB
    // 0x141 with LSB 0 would shrink to 0x4100, which is CHORUS 1.
    if (msb > 0xFF || lsb > 0xFF) return nullptr;
    const auto number = static_cast<uint16_t>(msb << 8 | lsb);
    // Both arrays share their order, so the index found in the compact numbers is used directly on
    // the full table.
    for (std::size_t i = 0; i < kTypeNumbers.size(); ++i) {
        if (kTypeNumbers[i] == number) return &EffectTypeTable[i];  // the first match wins
    }
    return nullptr;
}

// The key carries the MSB in its top byte and the LSB in the next; the low 16 bits play no part.
// 0x52080000 gives 82 and 8, TOUCH WAH2. The masks keep both values within a byte, so the range
// check in FindEffectType does not refuse them, and null here means that the pair is not in the
// table.
const EffectTypeEntry* FindEffectTypeByKey(uint32_t itemKey) {
    return FindEffectType((itemKey >> 24) & 0xFFu, (itemKey >> 16) & 0xFFu);
}

// Works by address, not by content: the entry must be the one inside EffectTypeTable, as
// FindEffectType returns it, and a copy of it gives -1. The result counts from 0, so ROOM 1,
// numbered 3 in the table's comments, gives 2. The closing entry is part of the array and gives
// 63.
int EffectTypeIndex(const EffectTypeEntry& entry) {
    const EffectTypeEntry* first = EffectTypeTable.data();
    const EffectTypeEntry* end = first + EffectTypeTable.size();
    // std::less orders pointers even when they belong to different objects, which the plain <
    // operator does not guarantee. `end` lies one past the last entry, so an address equal to it
    // is already outside.
    if (std::less<>()(&entry, first) || !std::less<>()(&entry, end)) return -1;
    // Subtracting pointers is defined only within one array, so this has to stay behind the range
    // check.
    return static_cast<int>(&entry - first);
}

}  // namespace zpxg

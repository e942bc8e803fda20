// The MIDI file library on its own: files written by hand, read back; what
// the writer makes, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "midi/midi_input.h"
#include "midi/smf_writer.h"
#include "midi/sysex.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Format 1, 96 ticks a quarter; the tempo halves at tick 96, so tick 192 is
// 500 ms + 250 ms in.
const Bytes kTwoTracks = Join({
    {'M', 'T', 'h', 'd', 0, 0, 0, 6},                 // header chunk
    {0x00, 0x01},                                     // format 1
    {0x00, 0x02},                                     // two tracks
    {0x00, 0x60},                                     // 96 ticks a quarter
    {'M', 'T', 'r', 'k', 0, 0, 0, 18},                // offset 14: tempo track
    {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20},       // tick 0: 500,000 us a quarter
    {0x60, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90},       // tick 96: 250,000 us a quarter
    {0x00, 0xFF, 0x2F, 0x00},                         // end of track
    {'M', 'T', 'r', 'k', 0, 0, 0, 36},                // offset 40: the second track
    {0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7},  // offset 48, tick 0: XG System ON
    {0x00, 0x90, 0x3C, 0x40},                         // a note on
    {0x60, 0x3C, 0x00},                               // tick 96: its note off, in running status
    {0x60, 0xF0, 0x03, 0x43, 0x10, 0x4C},             // offset 66, tick 192: a message's first packet
    {0x00, 0xF7, 0x05, 0x00, 0x00, 0x04, 0x7F, 0xF7}, // its continuation: Master Volume 127
    {0x00, 0xFF, 0x2F, 0x00},                         // end of track
});

TEST(MidiLibrary, ReadsSysexInTimeOrderThroughTheTempoMap) {
    const midi::MidiInput input = midi::ReadSmf(kTwoTracks.data(), kTwoTracks.size());
    ASSERT_FALSE(input.broken) << input.broken->text;
    ASSERT_EQ(input.messages.size(), 2u);
    EXPECT_EQ(input.messages[0].offset, 48u);
    EXPECT_EQ(input.messages[0].tenthsOfMs, 0u);
    EXPECT_EQ(input.messages[0].bytes, (Bytes{0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}));
    EXPECT_EQ(input.messages[1].offset, 66u);
    EXPECT_EQ(input.messages[1].tenthsOfMs, 7500u);
    EXPECT_EQ(input.messages[1].bytes, (Bytes{0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x7F, 0xF7}));
}

// ------------------------------------------------ files read, case by case

struct Found {
    std::size_t offset;
    uint64_t tenthsOfMs;
    Bytes bytes;
};

struct ReadCase {
    const char* name;
    Bytes file;
    std::vector<Found> messages;
    std::vector<midi::InputNote> notes;
    std::optional<midi::InputNote> broken;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

const ReadCase kReadCases[] = {
    {"TempoSegments",
     Join({
         {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0x00, 0x00, 0x00, 0x01},  // format 0, one track
         {0x00, 0x64},                                     // 100 ticks a quarter
         {'M', 'T', 'r', 'k', 0, 0, 0, 0x35},              // 53 bytes
         {0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40},       // tick 0: 1,000,000 us a quarter
         {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20},       // tick 0 again: 500,000, which holds
         {0x32, 0xF0, 0x02, 0x01, 0xF7},                   // offset 36, tick 50: 250 ms
         {0x32, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90},       // tick 100: 250,000
         {0x00, 0xF0, 0x02, 0x02, 0xF7},                   // offset 48, tick 100: 500 ms
         {0x81, 0x48, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40}, // tick 300: 1,000,000
         {0x00, 0xF0, 0x02, 0x03, 0xF7},                   // offset 61, tick 300: 500 + 200 * 2.5 ms
         {0x01, 0xF0, 0x02, 0x04, 0xF7},                   // offset 66, tick 301: 10 ms more
         {0x00, 0xFF, 0x2F, 0x00},                         // end of track
     }),
     {{36, 2500, {0xF0, 0x01, 0xF7}},
      {48, 5000, {0xF0, 0x02, 0xF7}},
      {61, 10000, {0xF0, 0x03, 0xF7}},
      {66, 10100, {0xF0, 0x04, 0xF7}}},
     // The tempo events are counted as the meta events they are.
     {{22, "this track's 0 channel messages and 4 meta events were counted; only SysEx is decoded"}},
     std::nullopt},
    {"SmpteDivision",
     Join({
         {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0x00, 0x00, 0x00, 0x01},
         {0xE7, 0x28},                                     // 25 frames a second, 40 ticks a frame
         {'M', 'T', 'r', 'k', 0, 0, 0, 10},
         {0x87, 0x68, 0xF0, 0x02, 0x01, 0xF7},             // tick 1000: one second
         {0x00, 0xFF, 0x2F, 0x00},
     }),
     {{22, 10000, {0xF0, 0x01, 0xF7}}},
     {},
     std::nullopt},
    {"ZeroTicksAFrame",
     Join({
         {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0x00, 0x00, 0x00, 0x01},
         {0xE7, 0x00},                                     // 25 frames a second, no ticks a frame
         {'M', 'T', 'r', 'k', 0, 0, 0, 10},
         {0x87, 0x68, 0xF0, 0x02, 0x01, 0xF7},
         {0x00, 0xFF, 0x2F, 0x00},
     }),
     {},
     {},
     midi::InputNote{12, "zero ticks a frame"}},
    {"SeveralMessagesInOneEvent",
     Join({
         {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0x00, 0x00, 0x00, 0x01, 0x00, 0x60},  // 96 ticks a quarter
         {'M', 'T', 'r', 'k', 0, 0, 0, 0x2F},              // 47 bytes
         {0x00, 0xF0, 0x11},                               // offset 22, tick 0: a SysEx event of 17 bytes
         {0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x64, 0xF7}, //   Master Volume 100
         {0xF0, 0x43, 0x10, 0x4C, 0x08, 0x00, 0x11, 0x40, 0xF7},  // offset 33: Dry Level of part 1
         {0x60, 0xF7, 0x0B},                               // offset 42, tick 96: an escape event of 11 bytes
         {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7},             //   a whole message
         {0x12, 0x34},                                     //   offset 51: two stray bytes
         {0xF0, 0x43, 0x10},                               //   offset 53: a message begun
         {0x00, 0xF7, 0x06, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7},  // and continued: XG System ON
         {0x00, 0xFF, 0x2F, 0x00},
     }),
     {{22, 0, {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x64, 0xF7}},
      {33, 0, {0xF0, 0x43, 0x10, 0x4C, 0x08, 0x00, 0x11, 0x40, 0xF7}},
      {42, 5000, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}},
      {53, 5000, {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}}},
     {{51, "2 bytes outside any SysEx message, skipped"}},
     std::nullopt},
    {"CutInsideAnEvent",
     Join({
         {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0x00, 0x00, 0x00, 0x01, 0x00, 0x60},
         {'M', 'T', 'r', 'k', 0, 0, 0, 0x20},              // offset 14: 32 bytes promised, 17 there
         {0x00, 0xF0, 0x03, 0x01, 0x02, 0xF7},             // offset 22, tick 0
         {0x60, 0xF0, 0x03, 0x03, 0x04, 0xF7},             // offset 28, tick 96
         {0x60, 0xF0, 0x05, 0x05, 0x06},                   // cut inside its data
     }),
     {{22, 0, {0xF0, 0x01, 0x02, 0xF7}}, {28, 5000, {0xF0, 0x03, 0x04, 0xF7}}},
     {},
     midi::InputNote{14, "the chunk's length 32 runs past the end of the file"}},
    {"CutInsideAMessageOfPackets",
     Join({
         {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0x00, 0x00, 0x00, 0x01, 0x00, 0x60},
         {'M', 'T', 'r', 'k', 0, 0, 0, 0x20},              // offset 14: 32 bytes promised, 16 there
         {0x00, 0xF0, 0x03, 0x01, 0x02, 0xF7},             // offset 22, tick 0
         {0x00, 0xF0, 0x02, 0x43, 0x10},                   // offset 28: a first packet
         {0x00, 0xF7, 0x01, 0x4C},                         // a second, then the file ends
     }),
     {{22, 0, {0xF0, 0x01, 0x02, 0xF7}}},
     {},
     midi::InputNote{14, "the chunk's length 32 runs past the end of the file"}},
    {"TracksWalkedSideBySide",
     Join({
         {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0x00, 0x01, 0x00, 0x04, 0x00, 0x60},  // format 1, 4 tracks, 96 a quarter
         {'M', 'T', 'r', 'k', 0, 0, 0, 19},                // offset 14
         {0x00, 0xF0, 0x02, 0x01, 0xF7},                   // offset 22, tick 0
         {0x60, 0xF0, 0x02, 0x02, 0xF7},                   // offset 27, tick 96
         {0x60, 0xF0, 0x02, 0x03, 0xF7},                   // offset 32, tick 192
         {0x00, 0xFF, 0x2F, 0x00},
         {'M', 'T', 'r', 'k', 0, 0, 0, 16},                // offset 41
         {0x30, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90},       // tick 48: 250,000 us a quarter
         {0x30, 0xF0, 0x02, 0x04, 0xF7},                   // offset 56, tick 96, after the first track's
         {0x00, 0xFF, 0x2F, 0x00},
         {'M', 'T', 'r', 'k', 0, 0, 0, 11},                // offset 65
         {0x32, 0xF0, 0x02, 0x05, 0xF7},                   // offset 73, tick 50
         {0x00, 0xF4},                                     // offset 78: no event
         {0x00, 0xFF, 0x2F, 0x00},
         {'M', 'T', 'r', 'k', 0, 0, 0, 9},                 // offset 84: after the fault, not read
         {0x00, 0xF0, 0x02, 0x06, 0xF7},
         {0x00, 0xFF, 0x2F, 0x00},
     }),
     // 48 ticks of 500 ms a quarter, then 250 ms: tick 50 is 250 + 5.21 ms,
     // tick 96 is 375 ms and tick 192 is 625 ms.
     {{22, 0, {0xF0, 0x01, 0xF7}},
      {73, 2552, {0xF0, 0x05, 0xF7}},
      {27, 3750, {0xF0, 0x02, 0xF7}},
      {56, 3750, {0xF0, 0x04, 0xF7}},
      {32, 6250, {0xF0, 0x03, 0xF7}}},
     {{49, "this track's 0 channel messages and 1 meta event were counted; only SysEx is decoded"}},
     midi::InputNote{78, "the status byte 0xF4 is no event of a MIDI file"}},
    {"HeaderAlone",
     {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0x00, 0x00, 0x00, 0x01, 0x01, 0xE0},  // one track promised
     {},
     {},
     midi::InputNote{10, "the header names 1 tracks, the file holds 0"}},
    {"LastTrackLost",
     Join({
         {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0x00, 0x01, 0x00, 0x02, 0x01, 0xE0},  // format 1, two tracks
         {'M', 'T', 'r', 'k', 0, 0, 0, 10},
         {0x00, 0xF0, 0x03, 0x01, 0x02, 0xF7},             // offset 22
         {0x00, 0xFF, 0x2F, 0x00},
     }),
     {{22, 0, {0xF0, 0x01, 0x02, 0xF7}}},
     {},
     midi::InputNote{10, "the header names 2 tracks, the file holds 1"}},
};

class ReadSmfCase : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadSmfCase, FindsTheMessagesNotesAndFault) {
    const ReadCase& c = GetParam();
    const midi::MidiInput input = midi::ReadSmf(c.file.data(), c.file.size());
    ASSERT_EQ(input.messages.size(), c.messages.size());
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
        EXPECT_EQ(input.messages[i].offset, c.messages[i].offset) << "message " << i;
        EXPECT_EQ(input.messages[i].tenthsOfMs, c.messages[i].tenthsOfMs) << "message " << i;
        EXPECT_EQ(input.messages[i].bytes, c.messages[i].bytes) << "message " << i;
    }
    ASSERT_EQ(input.notes.size(), c.notes.size()) << (input.notes.empty() ? "" : input.notes[0].text);
    for (std::size_t i = 0; i < c.notes.size(); ++i) {
        EXPECT_EQ(input.notes[i].offset, c.notes[i].offset) << input.notes[i].text;
        EXPECT_EQ(input.notes[i].text, c.notes[i].text);
    }
    ASSERT_EQ(input.broken.has_value(), c.broken.has_value()) << (input.broken ? input.broken->text : "");
    if (c.broken) {
        EXPECT_EQ(input.broken->offset, c.broken->offset);
        EXPECT_EQ(input.broken->text, c.broken->text);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ReadSmfCase, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MidiLibrary, WritesFormatZeroWithTheTempoAndEachMessageAtItsTick) {
    const Bytes on = {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
    const Bytes volume = {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x7F, 0xF7};
    std::string file;
    std::size_t unwritable = 0;
    ASSERT_TRUE(midi::WriteSmf({on, volume}, {0, 200}, midi::SmfTiming{250000, 96}, file, unwritable));
    const Bytes expected = Join({
        {'M', 'T', 'h', 'd', 0, 0, 0, 6},
        {0x00, 0x00},                                       // format 0
        {0x00, 0x01},                                       // one track
        {0x00, 0x60},                                       // 96 ticks a quarter
        {'M', 'T', 'r', 'k', 0, 0, 0, 34},
        {0x00, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90},         // 250,000 us a quarter
        {0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7},
        {0x81, 0x48, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x7F, 0xF7},  // 200 ticks later
        {0x00, 0xFF, 0x2F, 0x00},
    });
    EXPECT_EQ(Bytes(file.begin(), file.end()), expected);

    const midi::MidiInput input = midi::ReadSmf(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    ASSERT_EQ(input.messages.size(), 2u);
    EXPECT_EQ(input.messages[1].tenthsOfMs, 5208u);  // 200 / 96 quarters of 250 ms: 520.83 ms
}

// A delta time has at most four 7-bit groups: 0x0FFFFFFF ticks is written
// as FF FF FF 7F, one tick more cannot be written at all.
TEST(MidiLibrary, WritesTheLongestDeltaTimeAndRefusesALongerOne) {
    const Bytes on = {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
    const Bytes volume = {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x7F, 0xF7};
    const midi::SmfTiming timing{500000, 480};
    std::string file;
    std::size_t unwritable = 99;
    ASSERT_TRUE(midi::WriteSmf({on, volume}, {0, 0x0FFFFFFF}, timing, file, unwritable));
    const Bytes longest = {0xFF, 0xFF, 0xFF, 0x7F, 0xF0, 0x08};  // the delta, then the second event
    const Bytes written(file.begin(), file.end());
    EXPECT_NE(std::search(written.begin(), written.end(), longest.begin(), longest.end()), written.end());
    const midi::MidiInput input = midi::ReadSmf(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    ASSERT_FALSE(input.broken) << input.broken->text;
    ASSERT_EQ(input.messages.size(), 2u);
    // 268,435,455 ticks of 500,000 / 480 us: 279,620,265.6 ms.
    EXPECT_EQ(input.messages[1].tenthsOfMs, 2796202656u);

    file.clear();
    EXPECT_FALSE(midi::WriteSmf({on, volume, volume}, {7, 7, 7 + 0x10000000}, timing, file, unwritable));
    EXPECT_EQ(unwritable, 2u);
    EXPECT_EQ(file, "");
}

TEST(MidiLibrary, SyxMessagesSplitAtEachF7AndStrayBytesNoted) {
    const Bytes syx = {0x01, 0x02, 0xF0, 0x43, 0xF7, 0xF0, 0x7E, 0x01, 0xF7};
    const midi::MidiInput input = midi::ReadSyx(syx.data(), syx.size());
    ASSERT_EQ(input.messages.size(), 2u);
    EXPECT_EQ(input.messages[0].offset, 2u);
    EXPECT_EQ(input.messages[1].bytes, (Bytes{0xF0, 0x7E, 0x01, 0xF7}));
    ASSERT_EQ(input.notes.size(), 1u);
    EXPECT_EQ(input.notes[0].offset, 0u);

    const std::string joined(syx.begin() + 2, syx.end());
    EXPECT_EQ(midi::SplitSysex(joined), (std::vector<Bytes>{{0xF0, 0x43, 0xF7}, {0xF0, 0x7E, 0x01, 0xF7}}));
}

}  // namespace

// ------------------------------------------------ voice selects watched

// What a watcher sees, in the order the reader gives it: each SysEx message
// as "sysex TICK" and each voice select as its three bytes.
class WatchAll final : public midi::NoteSink, public midi::VoiceSelectSink {
public:
    void Note(std::size_t, const std::string&) override {}
    void VoiceSelect(uint8_t status, uint8_t data1, uint8_t data2) override {
        seen.push_back("select " + std::to_string(status) + " " + std::to_string(data1) + " " + std::to_string(data2));
    }
    std::vector<std::string> seen;
};

TEST(MidiLibrary, GivesBankSelectsAndProgramChangesInTimeOrderAmongTheMessages) {
    // Format 1: SysEx in the first track at ticks 0 and 20; in the second,
    // at tick 10 Bank Select MSB and a note, Bank Select LSB and a
    // modulation in running status, a Program Change; in a third, of only
    // channel messages, a Program Change at tick 15 and one at tick 30,
    // after the last message, which tells a watcher nothing and is not given.
    const Bytes file = Join({
        {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0x00, 0x01, 0x00, 0x03, 0x00, 0x60},
        {'M', 'T', 'r', 'k', 0, 0, 0, 26},
        {0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7},
        {0x14, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x08, 0x00, 0x03, 0x05, 0xF7},
        {0x00, 0xFF, 0x2F, 0x00},
        {'M', 'T', 'r', 'k', 0, 0, 0, 22},
        {0x0A, 0xB1, 0x00, 0x40},  // tick 10: Bank Select MSB on channel 2
        {0x00, 0x91, 0x3C, 0x40},  // a note: not given
        {0x00, 0xB1, 0x20, 0x03},  // Bank Select LSB
        {0x00, 0x01, 0x10},        // modulation in running status: not given
        {0x00, 0xC1, 0x07},        // Program Change
        {0x00, 0xFF, 0x2F, 0x00},
        {'M', 'T', 'r', 'k', 0, 0, 0, 10},
        {0x0F, 0xC9, 0x19},        // tick 15: Program Change on channel 10
        {0x0F, 0xC9, 0x1A},        // tick 30: another, after the last message
        {0x00, 0xFF, 0x2F, 0x00},
    });
    WatchAll watch;
    const auto reader = midi::OpenSmfWatchingVoices(file.data(), file.size(), watch, watch);
    midi::SysexView m;
    while (reader->Next(m)) watch.seen.push_back("sysex " + std::to_string(*m.tick));
    EXPECT_FALSE(reader->Broken());
    EXPECT_EQ(watch.seen, (std::vector<std::string>{"sysex 0", "select 177 0 64", "select 177 32 3", "select 193 7 0",
                                                    "select 201 25 0", "sysex 20"}));
    // Without a watcher, the same messages and nothing else.
    const midi::MidiInput plain = midi::ReadSmf(file.data(), file.size());
    ASSERT_EQ(plain.messages.size(), 2u);
}

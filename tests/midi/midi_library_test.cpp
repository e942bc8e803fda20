// The MIDI file library on its own: files written by hand, read back; what
// the writer makes, byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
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

TEST(MidiLibrary, WritesFormatZeroWithTheTempoAndEachMessageAtItsTick) {
    const Bytes on = {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
    const Bytes volume = {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x7F, 0xF7};
    const std::string file = midi::WriteSmf({on, volume}, {0, 200}, midi::SmfTiming{250000, 96});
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

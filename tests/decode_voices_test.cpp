// zphost decode names each part's voice on its Program Number message,
// from the bank in force: the part's own Bank Select messages, XG or
// channel messages. The songs are made with mido; the names and numbers are
// the public XG voice list's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host_run.h"
#include "tests/mido_song.h"

namespace zpxg::testing {
namespace {

// Two tracks, played together: XG messages in the first, Bank Select and
// Program Change in the second, at ticks between them (120 BPM, 480 ticks a
// quarter: a tick is 1.04 ms).
const char* const kSong = R"(
f = MidiFile(type=1, ticks_per_beat=480)
xg, ch = MidiTrack(), MidiTrack()
f.tracks += [xg, ch]
def part(at, p, a, v):
    return (at, Message('sysex', data=[0x43, 0x10, 0x4C, 0x08, p, a, v]))
events = [
    (0, Message('sysex', data=[0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00])),  # XG System ON
    part(48, 0, 0x03, 0),                  # part 1, program 1 of bank 0/0: GrandPno
    part(52, 1, 0x01, 0),                  # part 2, Bank Select MSB 0
    part(56, 1, 0x02, 18),                 # LSB 18
    part(60, 1, 0x03, 4),                  # program 5: MelloEP1
    part(72, 2, 0x03, 48),                 # part 3, program 49 of the bank channel 3 chose: Orchestr
    part(80, 9, 0x03, 40),                 # part 10 as reset: drum kit 41, Brush Kit
    part(84, 3, 0x03, 33),                 # part 4, SFX 34 by channel 4's MSB 64: Thunder
    part(88, 4, 0x04, 6),                  # part 5 receives channel 7
    part(92, 4, 0x03, 24),                 # program 25 of channel 7's bank 0/96: Ukulele
    part(96, 5, 0x02, 2),                  # part 6, LSB 2: no bank of the list
    part(100, 5, 0x03, 0),                 # so no name
]
channel = [
    (64, Message('control_change', channel=2, control=0, value=0)),
    (65, Message('control_change', channel=2, control=32, value=40)),
    (66, Message('program_change', channel=2, program=48)),
    (68, Message('control_change', channel=3, control=0, value=64)),
    (69, Message('note_on', channel=3, note=60, velocity=64)),
    (70, Message('note_off', channel=3, note=60)),
    (87, Message('control_change', channel=4, control=32, value=18)),  # channel 5, which part 5 leaves
    (90, Message('control_change', channel=6, control=32, value=96)),  # channel 7, once part 5 takes it
]
for track, timed in ((xg, events), (ch, channel)):
    now = 0
    for at, m in timed:
        track.append(m.copy(time=at - now))
        now = at
)";

TEST(DecodeVoices, ProgramNumberNamesTheVoiceOfTheBankInForce) {
    const ScratchFolder scratch;
    const std::string song = MakeSong(scratch, "voices.mid", kSong);
    const HostRun r = Zphost("decode '" + song + "' --format tsv");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> expected = {
        "0.0\tf0 43 10 4c 00 00 7e 00 f7\tXG System ON\tXG: XG System ON\t0\t0.00\t",
        "50.0\tf0 43 10 4c 08 00 03 00 f7\tMulti Part\tProgram Number\t0\t1 GrandPno\t1",
        "54.2\tf0 43 10 4c 08 01 01 00 f7\tMulti Part\tBank Select MSB\t0\t0\t2",
        "58.3\tf0 43 10 4c 08 01 02 12 f7\tMulti Part\tBank Select LSB\t18\t18\t2",
        "62.5\tf0 43 10 4c 08 01 03 04 f7\tMulti Part\tProgram Number\t4\t5 MelloEP1\t2",
        "75.0\tf0 43 10 4c 08 02 03 30 f7\tMulti Part\tProgram Number\t48\t49 Orchestr\t3",
        "83.3\tf0 43 10 4c 08 09 03 28 f7\tMulti Part\tProgram Number\t40\t41 Brush Kit\t10",
        "87.5\tf0 43 10 4c 08 03 03 21 f7\tMulti Part\tProgram Number\t33\t34 Thunder\t4",
        "91.7\tf0 43 10 4c 08 04 04 06 f7\tMulti Part\tRcv Channel\t6\t7\t5",
        "95.8\tf0 43 10 4c 08 04 03 18 f7\tMulti Part\tProgram Number\t24\t25 Ukulele\t5",
        "100.0\tf0 43 10 4c 08 05 02 02 f7\tMulti Part\tBank Select LSB\t2\t2\t6",
        "104.2\tf0 43 10 4c 08 05 03 00 f7\tMulti Part\tProgram Number\t0\t1\t6",
    };
    EXPECT_EQ(Lines(r.out), expected) << r.err;
    EXPECT_EQ(r.err.find("unknown XG address"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("2 tracks: 12 XG parameter changes, 8 channel messages and 0 meta events read"),
              std::string::npos)
        << r.err;
}

// A .syx file has no channel messages: the Multi Part messages alone choose
// the bank; before any reset, a bank not set is not known.
TEST(DecodeVoices, SyxFileByItsOwnBankMessages) {
    const ScratchFolder scratch;
    const std::string path = scratch.File("voices.syx");
    const std::vector<uint8_t> bytes = {
        0xF0, 0x43, 0x10, 0x4C, 0x08, 0x00, 0x03, 0x00, 0xF7,  // part 1 program 1, bank not known
        0xF0, 0x43, 0x10, 0x4C, 0x08, 0x00, 0x01, 0x7F, 0xF7,  // MSB 127
        0xF0, 0x43, 0x10, 0x4C, 0x08, 0x00, 0x02, 0x00, 0xF7,  // LSB 0
        0xF0, 0x43, 0x10, 0x4C, 0x08, 0x00, 0x03, 0x19, 0xF7,  // program 26: Analog Kit
    };
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
    const HostRun r = Zphost("decode '" + path + "' --format tsv");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> expected = {
        "\tf0 43 10 4c 08 00 03 00 f7\tMulti Part\tProgram Number\t0\t1\t1",
        "\tf0 43 10 4c 08 00 01 7f f7\tMulti Part\tBank Select MSB\t127\t127\t1",
        "\tf0 43 10 4c 08 00 02 00 f7\tMulti Part\tBank Select LSB\t0\t0\t1",
        "\tf0 43 10 4c 08 00 03 19 f7\tMulti Part\tProgram Number\t25\t26 Analog Kit\t1",
    };
    EXPECT_EQ(Lines(r.out), expected) << r.err;
}

}  // namespace
}  // namespace zpxg::testing

// zphost --into: setups put into songs that mido wrote, and read back by
// mido: every event of the song kept, moved by the lead-in where one was
// needed; the song's own setup taken out where the setup replaces it; the
// setup's messages at their ticks; and faults that leave the song as it was
// and write nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/host_run.h"
#include "tests/mido_song.h"
#include "tests/song_fixtures.h"

namespace zpxg::testing {
namespace {

struct IntoCase {
    const char* name;
    const char* song;                      // Python that fills `f`
    const char* setup;                     // the setup file
    const char* options;                   // after -o
    uint64_t leadIn;                       // ticks, from the bars by hand
    std::vector<std::string> takenOut;     // the song's events that go, as mido lists them
    std::vector<std::string> firstPlaced;  // the setup's first messages at their ticks, by hand
    std::vector<std::string> said;         // lines on standard error, after "SONG: " or "OUT: "
};

void PrintTo(const IntoCase& c, std::ostream* os) { *os << c.name; }

// The timing: XG System ON at tick 0, 50 ms later the next message, each
// after the one before by its bytes at 320 us each, rounded up to ticks.
const IntoCase kIntoCases[] = {
    // 100 BPM at 96 a quarter: a tick is 6.25 ms, 50 ms 8 ticks, 10 bytes
    // 1 tick. A bar of 3/4 is 288 ticks, 1.8 s.
    {"WholeSetupReplacesTheSongsOwn", kOwnSetupAtTickZero, kDocumentedSetup, "", 288,
     {"0 0 sysex data=(126,127,9,1) time=0", "0 0 sysex data=(67,16,76,0,0,126,0) time=0",
      "0 0 sysex data=(67,16,76,2,1,0,1,1) time=0", "0 0 sysex data=(67,16,76,2,1,2,32) time=0"},
     {"setup 0 f0 43 10 4c 00 00 7e 00 f7", "setup 8 f0 43 10 4c 02 01 00 02 00 f7",
      "setup 9 f0 43 10 4c 02 01 02 07 f7"},
     // The events' offsets: MThd 14 bytes, MTrk 8, the name 13, the tempo
     // 7, the time signature 8: GM System On at 50 (8 bytes), XG System
     // ON at 58 (11), HALL 2 at 69 (12), its Reverb Time at 81.
     {"SONG: offset 50: taken out: GM System On, f0 7e 7f 09 01 f7",
      "SONG: offset 58: taken out: XG System ON, f0 43 10 4c 00 00 7e 00 f7",
      "SONG: offset 69: taken out: f0 43 10 4c 02 01 00 01 01 f7",
      "SONG: offset 81: taken out: f0 43 10 4c 02 01 02 20 f7",
      "SONG: moved 1 bar later to make room for the setup: 288 ticks, 1800.0 ms"}},
    // 120 BPM at 480 a quarter: 50 ms are 48 ticks. A bar of 6/8 is 1440
    // ticks, three quarters of 500 ms. The XG change at tick 1445 lies after
    // the first note and stays.
    {"NotesFromTickZeroSeveralTempi", kSeveralTempi, "\"XG System ON\"\n'Master Volume' --set 0=100\n", "", 1440,
     {},
     {"setup 0 f0 43 10 4c 00 00 7e 00 f7", "setup 48 f0 43 10 4c 00 00 04 64 f7"},
     {"SONG: moved 1 bar later to make room for the setup: 1440 ticks, 1500.0 ms"}},
    {"LeadInAsked", kSeveralTempi, "\"XG System ON\"\n", "--lead-in 2", 2880,
     {},
     {"setup 0 f0 43 10 4c 00 00 7e 00 f7"},
     {"SONG: moved 2 bars later to make room for the setup: 2880 ticks, 3000.0 ms"}},
    // The setup ends near tick 150, after the program change at tick 100: a
    // bar of 4/4 makes room. The XG changes after the first note stay. (The
    // lead-in asked for puts the setup in anew: without it, the song's reset
    // and Reverb are set where they stand and the rest goes after them.)
    {"XgChangesAfterTheStartStay", kSetupThenABar, kDocumentedSetup, "--lead-in 1", 1920,
     {"1 0 sysex data=(67,16,76,0,0,126,0) time=0", "1 48 sysex data=(67,16,76,2,1,0,1,1) time=0",
      "1 52 sysex data=(67,16,76,2,1,2,32) time=0", "1 56 sysex data=(67,16,76,2,1,32,65,2) time=0"},
     // 10 bytes are 3.2 ms, 4 ticks; 9 bytes 2.88 ms, 3 ticks.
     {"setup 0 f0 43 10 4c 00 00 7e 00 f7", "setup 48 f0 43 10 4c 02 01 00 02 00 f7",
      "setup 52 f0 43 10 4c 02 01 02 07 f7", "setup 55 f0 43 10 4c 02 01 03 0a f7"},
     {"SONG: moved 1 bar later to make room for the setup: 1920 ticks, 2000.0 ms"}},
    // An amendment put in anew (a lead-in of none asked for; without it, the
    // song's Reverb type and time are set where they stand and Diffusion
    // goes after them): the song's Reverb type and time go, its reset and
    // its Chorus type stay, and the setup comes 50 ms after the reset.
    {"AmendmentAfterTheSongsReset", kSetupThenABar, "'Reverb Parameter' --type 'ROOM 1' --text 1=1.0 --only 0,1,2\n",
     "--lead-in 0", 0,
     {"1 48 sysex data=(67,16,76,2,1,0,1,1) time=0", "1 52 sysex data=(67,16,76,2,1,2,32) time=0"},
     {"setup 48 f0 43 10 4c 02 01 00 02 00 f7", "setup 52 f0 43 10 4c 02 01 02 07 f7"},
     {}},
    // No reset: the amendment comes at tick 0, after the tempo there; the
    // note at tick 0 needs a bar of room, 480 ticks of 4/4 at 120 a quarter.
    {"AmendmentBeforeANoteAtTickZero", kPlainWithAChunk, "'Master Volume' --set 0=90\n", "", 480,
     {},
     {"setup 0 f0 43 10 4c 00 00 04 5a f7"},
     {"SONG: moved 1 bar later to make room for the setup: 480 ticks, 2000.0 ms"}},
};

class SetupIntoSong : public ::testing::TestWithParam<IntoCase> {
protected:
    const ScratchFolder scratch_;
};

bool IsEndOfTrackOf(const std::string& line, const std::string& track) {
    return line.rfind(track + " ", 0) == 0 && line.find("end_of_track") != std::string::npos;
}

uint64_t TickOf(const std::string& line) {
    const std::vector<std::string> f = Fields(line, ' ');
    return std::stoull(f[1]);
}

TEST_P(SetupIntoSong, KeepsEverySongEventAndPlacesTheSetup) {
    const IntoCase& c = GetParam();
    const std::string song = MakeSong(scratch_, "song.mid", c.song);
    const std::string before = Slurp(song);
    const std::string setup = scratch_.File("steps.setup");
    const std::string syx = scratch_.File("steps.syx");
    const std::string out = scratch_.File("out.mid");
    WriteFile(setup, c.setup);
    ASSERT_EQ(Zphost("setup " + setup + " --format syx -o " + syx).status, 0);

    const HostRun r = Zphost("setup " + setup + " --into " + song + " -o " + out + " " + c.options);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Slurp(song), before) << "the song keeps every byte";
    for (std::string line : c.said) {
        if (line.rfind("SONG: ", 0) == 0) line = song + line.substr(4);
        EXPECT_NE(r.err.find(line + "\n"), std::string::npos) << line << "\nin:\n" << r.err;
    }
    if (c.leadIn == 0) {
        EXPECT_EQ(r.err.find(" later to make room"), std::string::npos) << r.err;
    }

    std::vector<std::string> got = MidoEvents(scratch_, out, 0, {}, syx);
    std::vector<std::string> want = MidoEvents(scratch_, song, c.leadIn, c.takenOut);
    // The setup's messages, listed last, in their order.
    std::vector<std::string> placed;
    while (!got.empty() && got.back().rfind("setup ", 0) == 0) {
        placed.insert(placed.begin(), got.back());
        got.pop_back();
    }
    const std::string messages = Slurp(syx);
    EXPECT_EQ(placed.size(), static_cast<std::size_t>(std::count(messages.begin(), messages.end(), '\xF7')))
        << "every message of the setup is in the first track";
    ASSERT_GE(placed.size(), c.firstPlaced.size());
    for (std::size_t k = 0; k < c.firstPlaced.size(); ++k) EXPECT_EQ(placed[k], c.firstPlaced[k]);

    // The first track ends at its old end or after the setup's last message.
    const auto gotEnd = std::find_if(got.begin(), got.end(), [](const auto& l) { return IsEndOfTrackOf(l, "0"); });
    const auto wantEnd = std::find_if(want.begin(), want.end(), [](const auto& l) { return IsEndOfTrackOf(l, "0"); });
    ASSERT_NE(gotEnd, got.end());
    ASSERT_NE(wantEnd, want.end());
    EXPECT_EQ(TickOf(*gotEnd), std::max(TickOf(*wantEnd), TickOf(placed.back())));
    got.erase(gotEnd);
    want.erase(wantEnd);
    EXPECT_EQ(got, want);

    // decode reads the setup's messages from the new song, in their order.
    const HostRun decoded = Zphost("decode " + out + " --format tsv");
    EXPECT_EQ(decoded.status, 0) << decoded.err;
    std::size_t next = 0;
    for (const std::string& row : Lines(decoded.out)) {
        if (next < placed.size() && Fields(row)[1] == placed[next].substr(placed[next].find("f0"))) ++next;
    }
    EXPECT_EQ(next, placed.size()) << decoded.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupIntoSong, ::testing::ValuesIn(kIntoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetupIntoSong, GenerateTakesASongToo) {
    const ScratchFolder scratch;
    const std::string song = MakeSong(scratch, "song.mid", kSetupThenABar);
    const std::string out = scratch.File("out.mid");
    const HostRun r = Zphost("generate Detune --text 0=-0.5 --part 3 --into " + song + " -o " + out);
    ASSERT_EQ(r.status, 0) << r.err;
    // Detune of part 3 at -0.5 Hz (128 - 5 = 123 = 0x7B), 50 ms after the
    // song's XG System ON.
    const std::vector<std::string> events = MidoEvents(scratch, out);
    EXPECT_NE(std::find(events.begin(), events.end(), "0 48 sysex data=(67,16,76,8,2,9,7,11) time=0"), events.end());
}

TEST(SetupIntoSong, AChunkOfAnotherTypeStaysByteForByte) {
    const ScratchFolder scratch;
    const std::string song = MakeSong(scratch, "song.mid", kPlainWithAChunk);
    const std::string out = scratch.File("out.mid");
    ASSERT_EQ(Zphost("generate 'XG System ON' --into " + song + " -o " + out).status, 0);
    const std::string chunk = std::string("XFKM") + '\0' + '\0' + '\0' + '\4' + "\1\2\3\4";
    const std::string written = Slurp(out);
    ASSERT_GT(written.size(), chunk.size());
    EXPECT_EQ(written.substr(written.size() - chunk.size()), chunk);
}

TEST(SetupIntoSong, StrayBytesAfterTheLastChunkAreNotedAndKept) {
    const ScratchFolder scratch;
    const std::string made = MakeSong(scratch, "made.mid", kPlainWithAChunk);
    const std::string song = scratch.File("song.mid");
    WriteFile(song, Slurp(made) + std::string("\0\r\n", 3));
    const std::size_t stray = Slurp(made).size();
    const std::string out = scratch.File("out.mid");
    const HostRun r = Zphost("generate 'Master Volume' --into " + song + " -o " + out);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(song + ": offset " + std::to_string(stray) +
                         ": 3 stray bytes after the last chunk, too few for a chunk: kept as they are"),
              std::string::npos)
        << r.err;
    const std::string written = Slurp(out);
    EXPECT_EQ(written.substr(written.size() - 15),
              std::string("XFKM") + '\0' + '\0' + '\0' + '\4' + "\1\2\3\4" + std::string("\0\r\n", 3))
        << "the file ends as the song did";
}

// The same one-track file of format 0 stored twice back to back, as a song
// in a Debian package is: its header names one track, which is the song
// for common readers. The second copy stays behind OUT's track as it was,
// and OUT's header names one track too.
TEST(SetupIntoSong, AFileStoredTwiceKeepsItsSecondCopyAsItWas) {
    const ScratchFolder scratch;
    const std::string song = MakeSong(scratch, "song.mid", R"(f = MidiFile(type=0, ticks_per_beat=96)
t = MidiTrack(); f.tracks.append(t)
t += [Message('sysex', data=[0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x64]),
      Message('note_on', note=60, velocity=100, time=96), Message('note_off', note=60, time=96)]
post = lambda data: data + data
)");
    const std::string bytes = Slurp(song);
    const std::string copy = bytes.substr(0, bytes.size() / 2);
    ASSERT_EQ(copy + copy, bytes);
    const std::string out = scratch.File("out.mid");
    const HostRun r = Zphost("generate 'Master Volume' --set 0=90 --into " + song + " -o " + out);
    ASSERT_EQ(r.status, 0) << r.err;
    // The second copy's header where the first copy ends, its track after
    // the header's 14 bytes.
    for (const auto& [offset, type] : {std::pair{copy.size(), "MThd"}, std::pair{copy.size() + 14, "MTrk"}}) {
        EXPECT_NE(r.err.find(song + ": offset " + std::to_string(offset) + ": a chunk \"" + type +
                             "\" past the 1 track that the header names: kept as it is"),
                  std::string::npos)
            << r.err;
    }
    const std::string written = Slurp(out);
    ASSERT_GT(written.size(), copy.size() + 14);
    EXPECT_EQ(written.substr(8, 4), std::string("\0\0\0\1", 4)) << "format 0, one track, as SONG's header says";
    EXPECT_EQ(written.substr(written.size() - copy.size()), copy) << "the second copy, byte for byte";
    // mido reads OUT as one track: the setup's Master Volume 90 in place of
    // the song's 100 at tick 0, then the note, which needs no room moved.
    EXPECT_EQ(MidoEvents(scratch, out),
              (std::vector<std::string>{"type 0 ppq 96 tracks 1", "0 0 sysex data=(67,16,76,0,0,4,90) time=0",
                                        "0 96 note_on channel=0 note=60 velocity=100 time=0",
                                        "0 192 note_off channel=0 note=60 velocity=64 time=0",
                                        "0 192 MetaMessage('end_of_track', time=0)"}));
}

TEST(SetupIntoSong, NeverBetweenThePacketsOfTheSongsMessage) {
    const ScratchFolder scratch;
    const std::string song = scratch.File("song.mid");
    WriteFile(song, std::string{
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,           // format 0, one track, 96 a quarter
        'M', 'T', 'r', 'k', 0, 0, 0, 25,
        0x00, char(0xF0), 0x04, 0x41, 0x10, 0x42, 0x12,              // tick 0: another maker's message begins
        0x0A, char(0xF7), 0x06, 0x40, 0x01, 0x30, 0x00, 0x0F, char(0xF7),  // tick 10: and ends
        char(0x83), 0x60, char(0x90), 0x3C, 0x40,                        // tick 490: a note
        0x00, char(0xFF), 0x2F, 0x00});
    const std::string out = scratch.File("out.mid");
    const std::string syx = scratch.File("setup.syx");
    ASSERT_EQ(Zphost("generate 'Master Volume' --format syx -o " + syx).status, 0);
    const HostRun r = Zphost("generate 'Master Volume' --into " + song + " -o " + out);
    ASSERT_EQ(r.status, 0) << r.err;
    // Without a reset the amendment would come at tick 0; it waits for the
    // message's last packet.
    const std::vector<std::string> events = MidoEvents(scratch, out, 0, {}, syx);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "setup 10 f0 43 10 4c 00 00 04 7f f7");
    EXPECT_EQ(Zphost("decode " + out).status, 0) << "the song's message is whole";
}

// The song's first track holds a message in packets from before its first
// note to after it: the setup goes before the message, which moves a bar.
TEST(SetupIntoSong, AMessageInPacketsAcrossTheStartMovesWithTheSong) {
    const ScratchFolder scratch;
    const std::string song = scratch.File("song.mid");
    WriteFile(song, std::string{
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,              // format 0, one track, 96 a quarter
        'M', 'T', 'r', 'k', 0, 0, 0, 24,
        0x00, char(0xF0), 0x04, 0x41, 0x10, 0x42, 0x12,                 // tick 0: another maker's message begins
        0x05, char(0x90), 0x3C, 0x40,                                   // tick 5: the first note
        0x05, char(0xF7), 0x06, 0x40, 0x01, 0x30, 0x00, 0x0F, char(0xF7),  // tick 10: the message ends
        0x00, char(0xFF), 0x2F, 0x00});
    const std::string out = scratch.File("out.mid");
    const HostRun r = Zphost("generate 'XG System ON' --into " + song + " -o " + out);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("moved 1 bar later to make room for the setup: 384 ticks"), std::string::npos) << r.err;
    const std::vector<std::string> events = MidoEvents(scratch, out);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[1], "0 0 sysex data=(67,16,76,0,0,126,0) time=0");
    EXPECT_EQ(events[2], "0 384 sysex data=(65,16,66,18) time=0");
    EXPECT_EQ(Zphost("decode " + out).status, 0) << "the song's message is whole";
}

// One SysEx event of the second track that holds several messages: each
// goes or stays by the rules for messages alone, the event is written anew
// with what stays, and each message taken out is named.
struct SharedEventCase {
    const char* name;
    std::string event;                // the second track's event at tick 10, after its delta
    const char* setup;
    std::vector<std::string> said;    // after "SONG: "
    std::vector<std::string> kept;    // the second track's SysEx events, as mido lists them
    std::string placed;               // the setup's last message, "setup TICK HEX"
};

void PrintTo(const SharedEventCase& c, std::ostream* os) { *os << c.name; }

// A sysex event: F0, the length and the bytes after F0.
std::string SysexEvent(std::initializer_list<int> afterF0) {
    return std::string{char(0xF0), char(afterF0.size())} + std::string(afterF0.begin(), afterF0.end());
}

// 120 BPM at 96 a quarter: a tick is 5.2 ms, 50 ms 10 ticks (9.6 rounded up).
// The second track's event lies at offset 34 (MThd 14, the first track 12,
// the second's header 8), its data at 37.
const SharedEventCase kSharedEvents[] = {
    {"WholeSetupTakesBothResetsAndKeepsAnotherMakersMessage",
     SysexEvent({0x7E, 0x7F, 0x09, 0x01, 0xF7,                                      // GM System On
                 0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7,              // offset 42: XG System ON
                 0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x30, 0x00, 0x0F, 0xF7}),  // another maker's message
     "\"XG System ON\"\n'Master Volume' --set 0=100\n",
     {"offset 34: taken out: GM System On, f0 7e 7f 09 01 f7",
      "offset 42: taken out: XG System ON, f0 43 10 4c 00 00 7e 00 f7"},
     {"1 10 sysex data=(65,16,66,18,64,1,48,0,15) time=0"},
     "setup 10 f0 43 10 4c 00 00 04 64 f7"},
    {"WholeSetupTakesTheResetsOfTheIssue",
     SysexEvent({0x7E, 0x7F, 0x09, 0x01, 0xF7, 0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}),
     "\"XG System ON\"\n'Master Volume' --set 0=100\n",
     {"offset 34: taken out: GM System On, f0 7e 7f 09 01 f7",
      "offset 42: taken out: XG System ON, f0 43 10 4c 00 00 7e 00 f7"},
     {},
     "setup 10 f0 43 10 4c 00 00 04 64 f7"},
    // The reset stays, and the amendment comes 50 ms after it.
    {"AmendmentTakesItsAddressAndKeepsTheReset",
     SysexEvent({0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7,           // XG System ON
                 0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x50, 0xF7}),   // offset 45: Master Volume 80
     "'Master Volume' --set 0=100\n",
     {"offset 45: taken out: f0 43 10 4c 00 00 04 50 f7"},
     {"1 10 sysex data=(67,16,76,0,0,126,0) time=0"},
     "setup 20 f0 43 10 4c 00 00 04 64 f7"},
};

class SharedEvent : public ::testing::TestWithParam<SharedEventCase> {
protected:
    const ScratchFolder scratch_;
};

TEST_P(SharedEvent, EachMessageGoesOrStaysByItsOwnRule) {
    const SharedEventCase& c = GetParam();
    const std::string track2 = std::string{0x0A} + c.event +            // tick 10: the event
                               std::string{char(0x83), 0x56, char(0x90), 0x3C, 0x40} +  // tick 480: a note
                               std::string{0x00, char(0xFF), 0x2F, 0x00};
    const std::string song = scratch_.File("song.mid");
    WriteFile(song, std::string{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 96,  // format 1, two tracks, 96 a quarter
                                'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, char(0xFF), 0x2F, 0x00,  // the first: its end
                                'M', 'T', 'r', 'k', 0, 0, 0, char(track2.size())} +
                        track2);
    const std::string setup = scratch_.File("steps.setup");
    const std::string syx = scratch_.File("steps.syx");
    const std::string out = scratch_.File("out.mid");
    WriteFile(setup, c.setup);
    ASSERT_EQ(Zphost("setup " + setup + " --format syx -o " + syx).status, 0);
    const HostRun r = Zphost("setup " + setup + " --into " + song + " -o " + out);
    ASSERT_EQ(r.status, 0) << r.err;
    std::size_t taken = 0;
    for (const std::string& line : Lines(r.err)) taken += line.find(": taken out: ") != std::string::npos;
    EXPECT_EQ(taken, c.said.size()) << r.err;
    for (const std::string& line : c.said) EXPECT_NE(r.err.find(song + ": " + line + "\n"), std::string::npos) << line << "\nin:\n" << r.err;

    std::vector<std::string> kept;
    std::string placed;
    for (const std::string& e : MidoEvents(scratch_, out, 0, {}, syx)) {
        if (e.rfind("1 ", 0) == 0 && e.find("sysex") != std::string::npos) kept.push_back(e);
        if (e.rfind("setup ", 0) == 0) placed = e;
    }
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(placed, c.placed);
    EXPECT_EQ(Zphost("decode " + out).status, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SharedEvent, ::testing::ValuesIn(kSharedEvents),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ faults

struct FaultCase {
    const char* name;
    std::string song;      // Python for mido, or the bytes when it begins with "MThd"
    const char* setup;
    const char* command;   // SONG, OUT and STEPS stand for the files
    int status;
    const char* said;      // on standard error, SONG and OUT as above
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

std::string Bytes(std::initializer_list<int> bytes) { return std::string(bytes.begin(), bytes.end()); }

const FaultCase kFaults[] = {
    {"BrokenSong",
     Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,  // format 0, one track, 96 a quarter
            'M', 'T', 'r', 'k', 0, 0, 0, 100,                   // offset 14: claims 100 bytes
            0x00, 0xFF, 0x2F, 0x00}),                           // holds 4
     "\"XG System ON\"\n", "setup STEPS --into SONG -o OUT", 1,
     "zphost: SONG: offset 14: broken input: the chunk's length 100 runs past the end of the file"},
    {"FormatTwo",
     Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 2, 0, 1, 0, 96,  // format 2
            'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, 0xFF, 0x2F, 0x00}),
     "\"XG System ON\"\n", "setup STEPS --into SONG -o OUT", 1, "zphost: SONG: format 2"},
    {"SmpteTime",
     Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0xE7, 0x28,  // 25 frames a second, 40 ticks a frame
            'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, 0xFF, 0x2F, 0x00}),
     "\"XG System ON\"\n", "setup STEPS --into SONG -o OUT", 1, "zphost: SONG: timed in SMPTE frames"},
    {"BadStep", kSetupThenABar, "\"XG System ON\"\n'Master Volume' --bogus\n", "setup STEPS --into SONG -o OUT", 2,
     "zphost: STEPS:2: unknown option --bogus"},
    {"LeadInTooShort", kPlainWithAChunk, "'Master Volume'\n", "setup STEPS --into SONG -o OUT --lead-in 0", 2,
     "zphost: --lead-in 0 is too short: the setup needs 1 bar to end before SONG's first note"},
    {"NoRoomAfterTheSongsOwnReset", kOwnSetupAtTickZero, "'Master Volume'\n", "setup STEPS --into SONG -o OUT", 1,
     "zphost: SONG: no lead-in makes room for the setup: the song's first note comes too soon after its own "
     "reset at tick 0"},
    {"OutInAFolderThatDoesNotExist", kSetupThenABar, "\"XG System ON\"\n",
     "setup STEPS --into SONG -o /nonexistent/folder/out.mid", 1,
     "zphost: /nonexistent/folder/out.mid: cannot be written: the folder /nonexistent/folder does not exist"},
    {"OutIsTheSongAndAStepFails", kSetupThenABar, "\"XG System ON\"\n0x0200 --type 'HALL 9'\n",
     "setup STEPS --into SONG -o SONG", 2, "zphost: STEPS:2: generate: the dialog has no line \"HALL 9\""},
    // Reverb Time takes "3.0s", not "3": the plug-in refuses the text.
    {"GenerateRefusedIntoTheSong", kSetupThenABar, "",
     "generate 'Reverb Parameter' --text 'Reverb Time=3' --into SONG -o OUT", 1,
     "zphost: --text Reverb Time=3: Reverb Time takes"},
    {"GenerateRefusedOverTheSong", kSetupThenABar, "",
     "generate 'Reverb Parameter' --text 'Reverb Time=3' --into SONG -o SONG", 1,
     "zphost: --text Reverb Time=3: Reverb Time takes"},
    {"OutIsTheSongAndTheDiskFills",
     std::string(kSeveralTempi) + "p += [Message('note_on', note=60, velocity=1, time=1) for _ in range(2000)]\n",
     "\"XG System ON\"\n",
     "setup STEPS --into SONG -o SONG", 1, "zphost: SONG: write error"},
    {"IntoWithoutOut", kSetupThenABar, "\"XG System ON\"\n", "setup STEPS --into SONG", 2,
     "zphost: --into needs -o FILE, the file to write"},
    {"IntoAsSyx", kSetupThenABar, "\"XG System ON\"\n", "setup STEPS --into SONG -o OUT.bin --format syx", 2,
     "zphost: --into writes a song: --format is mid"},
    {"LeadInWithoutInto", kSetupThenABar, "\"XG System ON\"\n", "setup STEPS -o OUT --lead-in 1", 2,
     "zphost: --lead-in goes with --into"},
};

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
    return text;
}

class SetupIntoSongFault : public ::testing::TestWithParam<FaultCase> {
protected:
    const ScratchFolder scratch_;
};

TEST_P(SetupIntoSongFault, LeavesTheSongAsItWasAndWritesNothing) {
    const FaultCase& c = GetParam();
    std::string song = scratch_.File("song.mid");
    if (c.song.rfind("MThd", 0) == 0) {
        WriteFile(song, c.song);
    } else {
        song = MakeSong(scratch_, "song.mid", c.song);
    }
    const std::string before = Slurp(song);
    const std::string setup = scratch_.File("steps.setup");
    const std::string out = scratch_.File("out.mid");
    WriteFile(setup, c.setup);
    const auto files = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(scratch_.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> there = files();
    auto named = [&](const std::string& text) {
        return Replaced(Replaced(Replaced(text, "SONG", song), "OUT", out), "STEPS", setup);
    };
    std::string command = named(c.command);
    // A limit on the size of the files zphost writes stands in for a full
    // disk: the song is larger.
    if (std::string(c.name) == "OutIsTheSongAndTheDiskFills") {
        ASSERT_GT(before.size(), 2048u);
        command = "sh -c 'ulimit -f 2; " + std::string(ZPHOST_PATH) + " --plugin " + ZPXG_PLUGIN_PATH + " " + command +
                  "'";
    } else {
        command = std::string(ZPHOST_PATH) + " --plugin " + ZPXG_PLUGIN_PATH + " " + command;
    }
    const HostRun r = RunCommand(command);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(named(c.said)), std::string::npos) << named(c.said) << "\nin:\n" << r.err;
    EXPECT_EQ(Slurp(song), before) << "the song keeps every byte";
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(files(), there) << "no output, no temporary file";
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupIntoSongFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zpxg::testing

// zphost decode --format setup: a song's own setup as a setup file that
// zphost setup runs to the very same messages as the song sends in its start
// (an independent reader, mido, says which those are); the steps as the song
// sends them in a row; what is not carried over named with its offset; and
// the round trip through a song without a setup of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host_run.h"
#include "tests/mido_song.h"
#include "tests/song_fixtures.h"
#include "tests/syx_messages.h"

namespace zpxg::testing {
namespace {

// mido's reading of the messages a song sends in its start, from its last
// reset there on: every SysEx event up to the tick of its first note, the
// tracks merged by time, from the last that resets device 1 (XG System ON
// or All Parameter Reset for device 1, F0 43 10; GM System On or Off, GM2
// System On, GS Reset, which reset every device) on, whatever it is: XG or
// not, any device number, a bulk dump; less what a later reset clears (for an XG
// message of device n, a reset of device n or of every device; for SysEx of
// other makers, any reset).
std::vector<std::string> StartMessages(const ScratchFolder& scratch, const std::string& song) {
    const std::string script = scratch.File("start_changes.py");
    WriteFile(script, R"(import sys, mido
def xg_reset(d):  # the device number an XG reset is for, or None
    d = list(d)
    ok = len(d) == 7 and d[0] == 0x43 and d[1] & 0xF0 == 0x10 and d[2:4] == [0x4C, 0] and d[4:] in ([0, 0x7E, 0], [0, 0x7F, 0])
    return d[1] & 0x0F if ok else None
def every_reset(d):  # GM System On or Off, GM2 System On, GS Reset
    d = list(d)
    gm = len(d) == 4 and d[0] == 0x7E and d[2] == 0x09 and d[3] in (1, 2, 3)
    gs = len(d) == 9 and d[0] == 0x41 and d[2:] == [0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41]
    return gm or gs
def device(d):  # a Yamaha message's device number, or None
    d = list(d)
    return d[1] & 0x0F if len(d) >= 2 and d[0] == 0x43 else None
f = mido.MidiFile(sys.argv[1])
events = []
for n, track in enumerate(f.tracks):
    now = 0
    for i, m in enumerate(track):
        now += m.time
        events.append((now, n, i, m))
events.sort(key=lambda e: e[:3])
notes = [t for t, n, i, m in events if m.type == 'note_on' and m.velocity > 0]
start = [m for t, n, i, m in events if m.type == 'sysex' and (not notes or t <= min(notes))]
last_every = max([k for k, m in enumerate(start) if every_reset(m.data)], default=-1)
last_xg = {}
for k, m in enumerate(start):
    if xg_reset(m.data) is not None: last_xg[xg_reset(m.data)] = k
last_any = max([last_every] + list(last_xg.values()))
first = max(last_every, last_xg.get(0, -1))
for k, m in enumerate(start):
    n = device(m.data)
    clearing = last_any if n is None else max(last_every, last_xg.get(n, -1))
    if k >= first and k >= clearing:
        print(' '.join('%02x' % b for b in [0xF0] + list(m.data) + [0xF7]))
)");
    const HostRun r = RunCommand("/usr/bin/python3 " + script + " " + song);
    EXPECT_EQ(r.status, 0) << r.err;
    return Lines(r.out);
}

using Bytes = std::vector<int>;

std::string Chars(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The lines of a setup file that are steps.
std::vector<std::string> Steps(const std::string& setup) {
    std::vector<std::string> steps;
    for (const std::string& line : Lines(setup)) {
        if (!line.empty() && line[0] != '#') steps.push_back(line);
    }
    return steps;
}

struct RoundTripCase {
    const char* name;
    const char* song;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

// Songs whose start resets the device after some of its setup.
// XG System ON, Master Volume, Reverb ROOM 1, XG System ON again at tick 10,
// Reverb Time, a note; format 0 at 96 a quarter, each SysEx event 11 bytes
// but the Reverb type's 12, from offset 22 (MThd 14, MTrk 8).
const char* const kResetAgain = R"(f = MidiFile(type=0, ticks_per_beat=96)
t = MidiTrack(); f.tracks.append(t)
xg = lambda *d, time=0: Message('sysex', data=(0x43, 0x10, 0x4C) + d, time=time)
t += [xg(0, 0, 0x7E, 0), xg(0, 0, 4, 100), xg(2, 1, 0, 2, 0), xg(0, 0, 0x7E, 0, time=10), xg(2, 1, 2, 18),
      Message('note_on', note=60, velocity=90, time=10)]
)";

// XG System ON and Reverb ROOM 1, then GM System On and Master Volume and
// Dry Level of part 1 after it.
const char* const kGmOnLast = R"(f = MidiFile(type=0, ticks_per_beat=96)
t = MidiTrack(); f.tracks.append(t)
xg = lambda *d, time=0: Message('sysex', data=(0x43, 0x10, 0x4C) + d, time=time)
t += [xg(0, 0, 0x7E, 0), xg(2, 1, 0, 2, 0), Message('sysex', data=(0x7E, 0x7F, 0x09, 0x01), time=5),
      xg(0, 0, 4, 100, time=10), xg(8, 0, 0x11, 64), Message('note_on', note=60, velocity=90, time=10)]
)";

// Master Volume for device 1, then XG System ON for device 2 in a second
// track at the same tick, then Dry Level of part 1 for device 1.
const char* const kResetOfDeviceTwo = R"(f = MidiFile(type=1, ticks_per_beat=96)
a = MidiTrack(); f.tracks.append(a)
b = MidiTrack(); f.tracks.append(b)
a += [Message('sysex', data=(0x43, 0x10, 0x4C, 0, 0, 4, 90), time=10),
      Message('sysex', data=(0x43, 0x10, 0x4C, 8, 0, 0x11, 64), time=5), Message('note_on', note=60, velocity=90, time=5)]
b += [Message('sysex', data=(0x43, 0x11, 0x4C, 0, 0, 0x7E, 0), time=10)]
)";

// A GM System On, then what no group of the plug-in carries, between XG
// changes that it does: a GS message (Reverb Macro), another maker's SysEx
// (0x42), Master Volume for device number 2, an XG bulk dump of the Reverb
// type (two bytes at 02 01 00, its checksum 0x7A: 128 less 00+02+02+01+00+01+00),
// an address outside the lists; then Reverb Time and Dry Level of part 1.
const char* const kForeignSysex = R"(f = MidiFile(type=1, ticks_per_beat=480)
a = MidiTrack(); f.tracks.append(a)
b = MidiTrack(); f.tracks.append(b)
sx = lambda *d, time=0: Message('sysex', data=d, time=time)
a += [sx(0x7E, 0x7F, 0x09, 0x01), sx(0x43, 0x10, 0x4C, 2, 1, 2, 18, time=48),
      sx(0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x30, 0x04, 0x0B), sx(0x42, 0x30, 0x7F, 0x01),
      sx(0x43, 0x11, 0x4C, 0, 0, 4, 100, time=5),
      sx(0x43, 0x00, 0x4C, 0x00, 0x02, 0x02, 0x01, 0x00, 0x01, 0x00, 0x7A, time=5),
      sx(0x43, 0x10, 0x4C, 0x05, 0x00, 0x00, 0x00), sx(0x43, 0x10, 0x4C, 2, 1, 3, 10),
      Message('note_on', note=60, velocity=90, time=100)]
b += [sx(0x43, 0x10, 0x4C, 8, 0, 0x11, 64, time=60)]
)";

// XG System ON for device 1 and Master Volume 100 for device 1, then XG
// System ON for device 2 and Reverb Time for device 2, then Dry Level of
// part 1 for device 1: format 0 at 96 a quarter, each SysEx event 11 bytes
// from offset 22.
const char* const kResetOfDeviceTwoAfterOne = R"(f = MidiFile(type=0, ticks_per_beat=96)
t = MidiTrack(); f.tracks.append(t)
xg = lambda n, *d: Message('sysex', data=(0x43, 0x10 + n, 0x4C) + d, time=0)
t += [xg(0, 0, 0, 0x7E, 0), xg(0, 0, 0, 4, 100), xg(1, 0, 0, 0x7E, 0), xg(1, 2, 1, 2, 18), xg(0, 8, 0, 0x11, 64),
      Message('note_on', note=60, velocity=90, time=10)]
)";

// Device 2's Master Volume at tick 0, before device 1's XG System ON: the
// setup begins at that reset and leaves it out, and the song comes back
// whole, the message where it was.
const char* const kDeviceTwoBeforeDeviceOnesReset = R"(f = MidiFile(type=0, ticks_per_beat=96)
t = MidiTrack(); f.tracks.append(t)
xg = lambda n, *d: Message('sysex', data=(0x43, 0x10 + n, 0x4C) + d, time=0)
t += [xg(1, 0, 0, 4, 90), xg(0, 0, 0, 0x7E, 0), xg(0, 2, 1, 2, 18), Message('note_on', note=60, velocity=90, time=10)]
)";

// XG System ON for device 2 alone, then Reverb Time for device 2 and Dry
// Level of part 1 for device 1: the setup begins with that reset, its own
// device's last.
const char* const kOnlyDeviceTwosReset = R"(f = MidiFile(type=0, ticks_per_beat=96)
t = MidiTrack(); f.tracks.append(t)
xg = lambda n, *d: Message('sysex', data=(0x43, 0x10 + n, 0x4C) + d, time=0)
t += [xg(1, 0, 0, 0x7E, 0), xg(1, 2, 1, 2, 18), xg(0, 8, 0, 0x11, 64), Message('note_on', note=60, velocity=90, time=10)]
)";

// XG System ON, then what the XG map names and no plug-in group writes:
// part 1's voice GrandPno (Bank Select MSB 0, LSB 0, Program Number 0 at
// 08 00 01..03), Volume 100 (0b 64) and Pan L16 (0e 30); part 10's Part
// Mode DRUMS1 (08 09 07 02); Level 100 and Pan L44 of drum note 36 (30 24
// 02 64, 30 24 04 14); Master Tune +10.0 cents (00 00 00, nibbles 0 4 6 4:
// 1024 + 100) and Transpose +12 (00 00 06 4c); EQ Type ROCK and EQ Gain 1
// +6dB (02 40 00 03, 02 40 01 46); the display's letters "Hi there" (06 00
// 00); Volume of part 1 for device number 2 (F0 43 11), which stays bytes.
const char* const kXgMapStart = R"(f = MidiFile(type=0, ticks_per_beat=480)
t = MidiTrack(); f.tracks.append(t)
xg = lambda *d, n=0: Message('sysex', data=(0x43, 0x10 + n, 0x4C) + d, time=5)
t += [xg(0, 0, 0x7E, 0), xg(8, 0, 1, 0), xg(8, 0, 2, 0), xg(8, 0, 3, 0), xg(8, 0, 0x0B, 100), xg(8, 0, 0x0E, 0x30),
      xg(8, 9, 7, 2), xg(0x30, 36, 2, 100), xg(0x30, 36, 4, 0x14), xg(0, 0, 0, 0, 4, 6, 4), xg(0, 0, 6, 0x4C),
      xg(2, 0x40, 0, 3), xg(2, 0x40, 1, 0x46), xg(6, 0, 0, *b'Hi there'), xg(8, 0, 0x0B, 3, n=1),
      Message('note_on', note=60, velocity=90, time=100)]
)";

const RoundTripCase kRoundTrips[] = {
    {"XgMapMessagesAsMapSteps", kXgMapStart},
    {"GmOnXgOnAndAReverbAtTickZero", kOwnSetupAtTickZero},
    {"SetupThenABarThenMore", kSetupThenABar},
    {"TwoTracksInterleaved", kSetupInTwoTracks},
    {"XgSystemOnAgain", kResetAgain},
    {"GmSystemOnLast", kGmOnLast},
    {"XgSystemOnForDeviceTwoLast", kResetOfDeviceTwo},
    {"GmSystemOnAndSysexNoGroupCarries", kForeignSysex},
    {"XgSystemOnForDeviceTwoAfterDeviceOne", kResetOfDeviceTwoAfterOne},
};

class SetupOfSong : public ::testing::TestWithParam<RoundTripCase> {
protected:
    const ScratchFolder scratch_;
};

TEST_P(SetupOfSong, RunsToTheMessagesOfTheSongsStartAndBackThroughAnotherSong) {
    const RoundTripCase& c = GetParam();
    const std::string song = MakeSong(scratch_, "song.mid", c.song);
    const std::string setup = scratch_.File("decoded.setup");
    const std::string syx = scratch_.File("decoded.syx");
    const HostRun decoded = Zphost("decode " + song + " --format setup");
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    WriteFile(setup, decoded.out);
    const HostRun made = Zphost("setup " + setup + " --format syx -o " + syx);
    ASSERT_EQ(made.status, 0) << made.err << "\n" << decoded.out;
    EXPECT_EQ(MessagesOf(Slurp(syx)), StartMessages(scratch_, song)) << decoded.out;

    // Into a song without a setup, and out again: the same steps.
    const std::string plain = MakeSong(scratch_, "plain.mid", kPlainWithAChunk);
    const std::string out = scratch_.File("out.mid");
    ASSERT_EQ(Zphost("setup " + setup + " --into " + plain + " -o " + out).status, 0);
    const HostRun again = Zphost("decode " + out + " --format setup");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(Steps(again.out), Steps(decoded.out));
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupOfSong, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// The map's messages are map steps, one for each group and part or note in
// a row, each value a --text, the voice by its name; another device's stay
// bytes.
TEST(SetupOfSong, TheXgMapsMessagesAreMapSteps) {
    const ScratchFolder scratch;
    const HostRun decoded = Zphost("decode " + MakeSong(scratch, "song.mid", kXgMapStart) + " --format setup");
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    const std::vector<std::string> expected = {
        "\"XG System ON\"",
        "\"Multi Part\" --part 1 --text Voice=GrandPno --text Volume=100 --text Pan=L16",
        "\"Multi Part\" --part 10 --text \"Part Mode=DRUMS1\"",
        "\"Drum Setup 1\" --note 36 --text Level=100 --text Pan=L44",
        "System --text \"Master Tune=+10.0 cents\" --text \"Transpose=+12 semitones\"",
        "\"Multi EQ\" --text \"EQ Type=ROCK\" --text \"EQ Gain 1=+6dB\"",
        "Display --text \"Letters=Hi there\"",
        "SysEx f0 43 11 4c 08 00 0b 03 f7",
    };
    EXPECT_EQ(Steps(decoded.out), expected) << decoded.out;
}

// Out and back unchanged: the song's own setup put into it is found in its
// start and set where it stands, and the song comes back byte for byte.
// (A start whose messages decode does not all carry is the third test's.)
const RoundTripCase kCarriedWhole[] = {
    {"XgMapMessagesAsMapSteps", kXgMapStart},
    {"GmOnXgOnAndAReverbAtTickZero", kOwnSetupAtTickZero},
    {"SetupThenABarThenMore", kSetupThenABar},
    {"TwoTracksInterleaved", kSetupInTwoTracks},
    {"XgSystemOnAgain", kResetAgain},
    {"GmSystemOnLast", kGmOnLast},
    {"XgSystemOnForDeviceTwoLast", kResetOfDeviceTwo},
    {"DeviceTwoBeforeDeviceOnesReset", kDeviceTwoBeforeDeviceOnesReset},
    {"XgSystemOnForDeviceTwoOnly", kOnlyDeviceTwosReset},
};

class OwnSetupBack : public ::testing::TestWithParam<RoundTripCase> {
protected:
    const ScratchFolder scratch_;
};

TEST_P(OwnSetupBack, PutBackUnchangedGivesTheSongByteForByte) {
    const RoundTripCase& c = GetParam();
    const std::string song = MakeSong(scratch_, "song.mid", c.song);
    const std::string setup = scratch_.File("own.setup");
    const HostRun decoded = Zphost("decode " + song + " --format setup");
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    WriteFile(setup, decoded.out);
    const std::string out = scratch_.File("out.mid");
    const HostRun back = Zphost("setup " + setup + " --into " + song + " -o " + out);
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(Slurp(out), Slurp(song)) << back.err;
    EXPECT_NE(back.err.find(out + ": "), std::string::npos) << back.err;
    EXPECT_NE(back.err.find(" of the setup found in the song's start and set where "), std::string::npos) << back.err;
    EXPECT_EQ(back.err.find("taken out"), std::string::npos) << back.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, OwnSetupBack, ::testing::ValuesIn(kCarriedWhole),
                         [](const auto& info) { return std::string(info.param.name); });

// The README's song (docs/song.mid: GM System On, XG System ON and a
// Reverb type in its start) the same: it no longer moves a bar later or
// loses its GM System On.
TEST(SetupOfSong, TheReadmesSongComesBackByteForByte) {
    const ScratchFolder scratch;
    const std::string song = std::string(ZPXG_DOCS_PATH) + "/song.mid";
    const HostRun decoded = Zphost("decode " + song + " --format setup");
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    const std::string setup = scratch.File("own.setup");
    WriteFile(setup, decoded.out);
    const std::string out = scratch.File("out.mid");
    const HostRun back = Zphost("setup " + setup + " --into " + song + " -o " + out);
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(Slurp(out), Slurp(song)) << back.err;
}

// And with its Reverb type made HALL 2 (F0 43 10 4C 02 01 00 01 01 F7),
// only that message's last data byte changes.
TEST(SetupOfSong, TheReadmesSongWithOneValueChangedChangesOnlyItsByte) {
    const ScratchFolder scratch;
    const std::string song = std::string(ZPXG_DOCS_PATH) + "/song.mid";
    const HostRun decoded = Zphost("decode " + song + " --format setup");
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    std::string text;
    for (const std::string& line : Lines(decoded.out))
        text += (line.rfind("\"Reverb Parameter\"", 0) == 0 ? "\"Reverb Parameter\" --type \"HALL 2\" --only 0" : line) + "\n";
    ASSERT_NE(text, decoded.out + (decoded.out.back() == '\n' ? "" : "\n")) << decoded.out;
    const std::string setup = scratch.File("changed.setup");
    WriteFile(setup, text);
    const std::string out = scratch.File("out.mid");
    const HostRun r = Zphost("setup " + setup + " --into " + song + " -o " + out);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string expected = Slurp(song);
    const std::string type = Chars({0x43, 0x10, 0x4C, 0x02, 0x01, 0x00, 0x01, 0x00, 0xF7});
    ASSERT_EQ(expected.find(type), expected.rfind(type));
    ASSERT_NE(expected.find(type), std::string::npos);
    expected[expected.find(type) + 7] = 0x01;
    EXPECT_EQ(Slurp(out), expected) << r.err;
}

// With one value changed, only that message's bytes change: Reverb Time
// 3.5s (F0 43 10 4C 02 01 02 20 F7) becomes 2.1s (18, 0x12) where it stood.
TEST(SetupOfSong, OneValueChangedChangesOnlyItsMessagesBytes) {
    const ScratchFolder scratch;
    const std::string song = MakeSong(scratch, "song.mid", kSetupThenABar);
    const HostRun decoded = Zphost("decode " + song + " --format setup");
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    std::string text = decoded.out;
    const std::string was = "--text \"Reverb Time=3.5s\"";
    ASSERT_NE(text.find(was), std::string::npos) << text;
    text.replace(text.find(was), was.size(), "--text \"Reverb Time=2.1s\"");
    const std::string setup = scratch.File("changed.setup");
    WriteFile(setup, text);
    const std::string out = scratch.File("out.mid");
    const HostRun r = Zphost("setup " + setup + " --into " + song + " -o " + out);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string expected = Slurp(song);
    const std::string time = Chars({0x43, 0x10, 0x4C, 0x02, 0x01, 0x02, 0x20, 0xF7});
    ASSERT_EQ(expected.find(time), expected.rfind(time)) << "one Reverb Time in the song";
    expected.replace(expected.find(time), time.size(), Chars({0x43, 0x10, 0x4C, 0x02, 0x01, 0x02, 0x12, 0xF7}));
    EXPECT_EQ(Slurp(out), expected) << r.err;
    EXPECT_NE(r.err.find(out + ": 4 messages of the setup found in the song's start and set where they stood, 1 changed"),
              std::string::npos)
        << r.err;
}

// A whole setup set in place takes out the resets and XG changes after the
// reset that it does not set (here device 2's, whose steps of bytes the
// user took out of the song's own setup), names each, and says once how to
// keep them.
TEST(SetupOfSong, InPlaceAWholeSetupTakesOutWhatItDoesNotSetAndSaysHowToKeepIt) {
    const ScratchFolder scratch;
    const std::string song = MakeSong(scratch, "song.mid", kResetOfDeviceTwoAfterOne);
    const HostRun decoded = Zphost("decode " + song + " --format setup");
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    std::string edited;
    for (const std::string& line : Lines(decoded.out)) {
        if (line.rfind("SysEx f0 43 11 ", 0) != 0) edited += line + "\n";
    }
    ASSERT_NE(edited, decoded.out) << "device 2's messages are steps of their bytes";
    const std::string setup = scratch.File("own.setup");
    WriteFile(setup, edited);
    const std::string out = scratch.File("out.mid");
    const HostRun r = Zphost("setup " + setup + " --into " + song + " -o " + out);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const std::string& said :
         {song + ": offset 44: taken out: XG System ON, f0 43 11 4c 00 00 7e 00 f7",
          song + ": offset 55: taken out: f0 43 11 4c 02 01 02 12 f7",
          song + ": 2 messages of its start taken out that the setup does not set; to keep them, put them in the "
                 "song's own setup (zphost decode " + song + " --format setup) and give that",
          out + ": 3 messages of the setup found in the song's start and set where they stood, 0 changed"})
        EXPECT_NE(r.err.find(said + "\n"), std::string::npos) << said << "\nin:\n" << r.err;
    // Device 1's stay where they were.
    std::string expected = Slurp(song);
    for (const Bytes& gone : {Bytes{0x00, 0xF0, 0x08, 0x43, 0x11, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7},
                              Bytes{0x00, 0xF0, 0x08, 0x43, 0x11, 0x4C, 0x02, 0x01, 0x02, 0x12, 0xF7}})
        expected.erase(expected.find(Chars(gone)), gone.size());
    // The track is 22 bytes shorter: its length's low byte, at offset 21.
    expected[21] = static_cast<char>(static_cast<unsigned char>(expected[21]) - 22);
    EXPECT_EQ(Slurp(out), expected);
}

// The setup begins at the start's last reset that clears device 1; what
// came before it is named with the reset that clears it. A reset for
// another device number clears none of device 1's messages.
TEST(SetupOfSong, BeginsAtTheLastResetAndNamesWhatCameBefore) {
    struct Case {
        const char* name;
        const char* song;
        std::vector<std::string> steps;
        std::vector<std::string> said;     // after "SONG: offset "
        std::vector<std::string> notSaid;  // the same
        bool begins;                       // the setup says where it begins
    };
    const Case cases[] = {
        {"XgSystemOnAgain", kResetAgain,
         {"\"XG System ON\"", "\"Reverb Parameter\" --type \"HALL 1\" --text \"Reverb Time=2.1s\" --only 1"},
         {"22: not carried over: it comes before the last reset of the song's start, XG System ON at offset 56, "
          "which clears it",
          "33: not carried over: it comes before the last reset of the song's start, XG System ON at offset 56, "
          "which clears it",
          "44: not carried over: it comes before the last reset of the song's start, XG System ON at offset 56, "
          "which clears it"},
         {},
         true},
        // MThd 14, MTrk 8, XG System ON 11 bytes, Reverb type 12: GM System On at 45.
        {"GmSystemOnLast", kGmOnLast,
         {"SysEx f0 7e 7f 09 01 f7", "\"Master Volume\" --text M.Volume=100", "\"Dry Level\" --text DryLevel=64 --part 1"},
         {"22: not carried over: it comes before the last reset of the song's start, GM System On at offset 45, "
          "which clears it"},
         {},
         true},
        // The first track's events from offset 22 (two SysEx events of 11
        // bytes, a note of 4, its end of 4), the second track's from 60:
        // device 2's reset leaves device 1's Master Volume before it.
        {"XgSystemOnForDeviceTwoLast", kResetOfDeviceTwo,
         {"\"Master Volume\" --text M.Volume=90", "SysEx f0 43 11 4c 00 00 7e 00 f7",
          "\"Dry Level\" --text DryLevel=64 --part 1"},
         {},
         {"22: not carried over", "60: not carried over"},
         false},
        // Device 1's reset begins the setup; device 2's later one is a step
        // of its bytes, and clears none of device 1's.
        {"XgSystemOnForDeviceTwoAfterDeviceOne", kResetOfDeviceTwoAfterOne,
         {"\"XG System ON\"", "\"Master Volume\" --text M.Volume=100", "SysEx f0 43 11 4c 00 00 7e 00 f7",
          "SysEx f0 43 11 4c 02 01 02 12 f7", "\"Dry Level\" --text DryLevel=64 --part 1"},
         {},
         {"22: not carried over", "33: not carried over", "44: not carried over", "55: not carried over"},
         false},
    };
    for (const Case& c : cases) {
        const ScratchFolder scratch;
        const std::string song = MakeSong(scratch, "song.mid", c.song);
        const HostRun r = Zphost("decode " + song + " --format setup");
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(Steps(r.out), c.steps) << c.name << ":\n" << r.out;
        for (const std::string& said : c.said)
            EXPECT_NE(r.err.find(song + ": offset " + said), std::string::npos) << c.name << ": " << said << "\nin:\n" << r.err;
        for (const std::string& said : c.notSaid)
            EXPECT_EQ(r.err.find(song + ": offset " + said), std::string::npos) << c.name << ": " << said << "\nin:\n" << r.err;
        EXPECT_EQ(r.out.find("# It begins at the last reset there") != std::string::npos, c.begins) << c.name << ":\n" << r.out;
    }
}

TEST(SetupOfSong, ASyxFileIsAllStart) {
    const ScratchFolder scratch;
    const std::string documented = scratch.File("documented.setup");
    const std::string syx = scratch.File("documented.syx");
    const std::string setup = scratch.File("decoded.setup");
    const std::string back = scratch.File("back.syx");
    WriteFile(documented, kDocumentedSetup);
    ASSERT_EQ(Zphost("setup " + documented + " --format syx -o " + syx).status, 0);
    const HostRun decoded = Zphost("decode " + syx + " --format setup");
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    WriteFile(setup, decoded.out);
    ASSERT_EQ(Zphost("setup " + setup + " --format syx -o " + back).status, 0) << decoded.out;
    EXPECT_EQ(Slurp(back), Slurp(syx));
    // The whole lists are sent as they come: no --only.
    EXPECT_EQ(decoded.out.find("--only"), std::string::npos) << decoded.out;
}


TEST(SetupOfSong, AStepForEachGroupTypeAndPartInARowAndARecordThatComesAgain) {
    const ScratchFolder scratch;
    const std::string syx = scratch.File("steps.syx");
    WriteFile(syx, Chars({
        0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x02, 0x12, 0xF7,  // Reverb Time 18, of HALL 1 by default
        0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x03, 0x0A, 0xF7,  // Diffusion 10
        0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x02, 0x14, 0xF7,  // Reverb Time again: 20
        0xF0, 0x43, 0x10, 0x4C, 0x08, 0x00, 0x11, 0x40, 0xF7,  // Dry Level 64 of part 1
        0xF0, 0x43, 0x10, 0x4C, 0x08, 0x01, 0x11, 0x64, 0xF7,  // Dry Level 100 of part 2
        0xF0, 0x43, 0x10, 0x4C, 0x08, 0x01, 0x09, 0x07, 0x0B, 0xF7,  // Detune -0.5 Hz of part 2
        0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x20, 0x41, 0x02, 0xF7,  // Chorus type CHORUS 3
        0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x22, 0x02, 0xF7,        // its LFO Freq 2: 0.08 Hz, as 1 is
        0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x00, 0x02, 0x00, 0xF7,  // Reverb type ROOM 1
    }));
    const HostRun r = Zphost("decode " + syx + " --format setup");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Steps(r.out), (std::vector<std::string>{
                                // Each value as its text, where reading the text gives it back.
                                "\"Reverb Parameter\" --type \"HALL 1\" --text \"Reverb Time=2.1s\" --text Diffusion=10 --only 1,2",
                                "\"Reverb Parameter\" --type \"HALL 1\" --text \"Reverb Time=2.3s\" --only 1",
                                "\"Dry Level\" --text DryLevel=64 --part 1",
                                "\"Dry Level\" --text DryLevel=100 --part 2",
                                "Detune --text Detune=-0.5Hz --part 2",
                                // 0.08Hz reads as 1, so 2 goes as a number.
                                "\"Chorus Parameter\" --type \"CHORUS 3\" --text \"EffectType=CHORUS 3\" --set 1=2 --only 0,1",
                                "\"Reverb Parameter\" --type \"ROOM 1\" --text \"EffectType=ROOM 1\" --only 0",
                            }))
        << r.out;
    // Each step's comment names its records by index, label and value text.
    EXPECT_NE(r.out.find("#   1  XG:Rev Reverb Time  2.1s\n"), std::string::npos) << r.out;
}

// What no group of the plug-in writes back byte for byte is a step of its
// bytes, with a comment of why; only what comes before the last reset is
// named as not carried over.
TEST(SetupOfSong, CarriesAsBytesWhatNoGroupWritesBack) {
    const ScratchFolder scratch;
    const std::string syx = scratch.File("others.syx");
    WriteFile(syx, Chars({
        0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7,                    // offset 0: GM System On
        0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7,  // offset 6: XG System ON
        0xF0, 0x43, 0x10, 0x4C, 0x05, 0x00, 0x00, 0x00, 0xF7,  // offset 15: no such address
        0xF0, 0x43, 0x13, 0x4C, 0x00, 0x00, 0x04, 0x64, 0xF7,  // offset 24: Master Volume for device 4
        0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x02, 0x7F, 0xF7,  // offset 33: Reverb Time past its range
        0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x64, 0xF7,  // offset 42: Master Volume 100
    }));
    const HostRun r = Zphost("decode " + syx + " --format setup");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Steps(r.out), (std::vector<std::string>{"\"XG System ON\"", "SysEx f0 43 10 4c 05 00 00 00 f7",
                                                      "SysEx f0 43 13 4c 00 00 04 64 f7",
                                                      "SysEx f0 43 10 4c 02 01 02 7f f7",
                                                      "\"Master Volume\" --text M.Volume=100"}))
        << r.out;
    for (const char* comment : {"\n# unknown XG address 05 00 00\nSysEx f0 43 10 4c 05",
                                "\n# for device number 4, and the plug-in's steps are for device number 1\nSysEx",
                                "\n# the plug-in does not write it back byte for byte (Effect 1: Reverb Parameter 1)\nSysEx"}) {
        EXPECT_NE(r.out.find(comment), std::string::npos) << comment << "\nin:\n" << r.out;
    }
    EXPECT_EQ(r.err, syx + ": offset 0: not carried over: it comes before the last reset of the file, XG System ON at "
                           "offset 6, which clears it\n");

    // The setup runs to the file's messages from offset 6 on.
    const std::string setup = scratch.File("others.setup");
    const std::string back = scratch.File("back.syx");
    WriteFile(setup, r.out);
    ASSERT_EQ(Zphost("setup " + setup + " -o " + back).status, 0);
    EXPECT_EQ(Slurp(back), Slurp(syx).substr(6));
}

// A start of a GM System On alone is a setup of it; a start without SysEx
// gives none (exit status 1), saying so.
TEST(SetupOfSong, AGmSystemOnAloneIsASetupAndAStartWithoutSysexIsNone) {
    const ScratchFolder scratch;
    const std::string gm = MakeSong(scratch, "gm.mid", R"(f = MidiFile(type=0, ticks_per_beat=96)
t = MidiTrack(); f.tracks.append(t)
t += [Message('sysex', data=(0x7E, 0x7F, 0x09, 0x01)), Message('note_on', note=60, velocity=90, time=10)]
)");
    const HostRun r = Zphost("decode " + gm + " --format setup");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Steps(r.out), std::vector<std::string>{"SysEx f0 7e 7f 09 01 f7"}) << r.out;
    EXPECT_EQ(r.err, "");

    const std::string none = MakeSong(scratch, "none.mid", R"(f = MidiFile(type=0, ticks_per_beat=96)
t = MidiTrack(); f.tracks.append(t)
t += [Message('note_on', note=60, velocity=90, time=10), Message('sysex', data=(0x7E, 0x7F, 0x09, 0x01), time=10)]
)");
    const HostRun empty = Zphost("decode " + none + " --format setup");
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.out, "");
    EXPECT_NE(empty.err.find("zphost: " + none + ": the song's start holds no SysEx message"), std::string::npos)
        << empty.err;
}

// A SysEx event whose packet of continuation holds another message is
// joined by the reader into bytes that no step can hold: named, not carried.
TEST(SetupOfSong, BytesThatAreNoWholeMessageAreNamedNotCarried) {
    const ScratchFolder scratch;
    const std::string song = scratch.File("joined.mid");
    WriteFile(song, Chars({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,  // format 0, one track
                           'M', 'T', 'r', 'k', 0, 0, 0, 28,
                           0x00, 0xF0, 0x05, 0x5C, 0x01, 0x09, 0x00, 0xF0,                    // offset 22: no F7
                           0x01, 0xF7, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7,  // continued
                           0x00, 0xF0, 0x02, 0x7D, 0xF7,                                       // a whole one
                           0x00, 0xFF, 0x2F, 0x00}));
    const HostRun r = Zphost("decode " + song + " --format setup");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Steps(r.out), std::vector<std::string>{"SysEx f0 7d f7"}) << r.out;
    EXPECT_NE(r.err.find(": not carried over: a byte between its F0 and F7 is 80 or more"), std::string::npos) << r.err;
}

TEST(SetupOfSong, MessagesAfterTheStartAreNamedNotCarried) {
    const ScratchFolder scratch;
    const std::string song = MakeSong(scratch, "song.mid", kSetupInTwoTracks);
    const HostRun r = Zphost("decode " + song + " --format setup");
    ASSERT_EQ(r.status, 0) << r.err;
    // The Variation Connect at tick 384, after the first note at 254.
    EXPECT_NE(r.err.find("not carried over: it comes after the song's start"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("up to its first note at tick 254"), std::string::npos) << r.out;
}

TEST(SetupOfSong, FaultsWriteNoSetup) {
    const ScratchFolder scratch;
    const std::string cut = scratch.File("cut.mid");
    WriteFile(cut, Chars({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,  // one track, 96 a quarter
                          'M', 'T', 'r', 'k', 0, 0, 0, 40,                   // offset 14: claims 40 bytes
                          0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}));
    const HostRun broken = Zphost("decode " + cut + " --format setup");
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.out, "");
    EXPECT_NE(broken.err.find("zphost: " + cut + ": offset 14: broken input: the chunk's length 40 runs past"),
              std::string::npos)
        << broken.err;
    EXPECT_EQ(Zphost("decode " + cut + " " + cut + " --format setup").status, 2);
}

// A Detune message of 255 (+12.7 Hz) reads as 255, which the plug-in takes
// as it is, not as 1935 (15 << 7 | 15), which it clamps to the same bytes.
TEST(DecodeDetune, TheReadingTakenAsItIsWins) {
    const ScratchFolder scratch;
    const std::string syx = scratch.File("detune.syx");
    WriteFile(syx, Chars({0xF0, 0x43, 0x10, 0x4C, 0x08, 0x03, 0x09, 0x0F, 0x0F, 0xF7}));  // part 4
    const HostRun r = Zphost("decode " + syx + " --format tsv");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> rows = Lines(r.out);
    ASSERT_EQ(rows.size(), 1u) << r.out;
    EXPECT_EQ(Fields(rows[0])[4], "255");
    EXPECT_EQ(Fields(rows[0])[6], "4");
    EXPECT_EQ(r.err.find("outside the parameter's range"), std::string::npos) << r.err;
}


// ------------------------------------------------------ a full XG start

// A song with a start of every kind of message a real XG song sends, made
// with mido: GM System On, then XG System ON to device numbers 1 and 2 at
// tick 48, then at tick 96 every area of the XG map (System; Effect 1's
// Reverb, Chorus and Variation blocks with their returns, pans, sends,
// connection, part and controller depth; Multi EQ; Insertion 1's type,
// parameter and common part and depths; Multi Part for parts 1, 2 and 10
// with their banks and programs; Drum Setup 1 and 2), device 2's Master
// Volume and a part's volume, a bulk dump of Reverb Return and Pan, a GS
// message and the display's letters and bitmap. The second track sets its
// channels' programs at tick 0 and plays at 1920, a bar of 4/4.
const char* const kFullXgStart = R"(f = MidiFile(type=1, ticks_per_beat=480)
t = MidiTrack(); f.tracks.append(t)
xg = lambda *d, n=0: Message('sysex', data=(0x43, 0x10 + n, 0x4C) + d, time=0)
t += [MetaMessage('set_tempo', tempo=500000, time=0),
      Message('sysex', data=(0x7E, 0x7F, 0x09, 0x01), time=0)]
t += [xg(0, 0, 0x7E, 0), xg(0, 0, 0x7E, 0, n=1)]
t[-2].time = 48
start = [
    xg(0, 0, 0, 0, 4, 0, 0), xg(0, 0, 4, 0x70), xg(0, 0, 5, 0x08), xg(0, 0, 6, 0x3E),          # System
    xg(2, 1, 0, 1, 0), xg(2, 1, 2, 0x20), xg(2, 1, 0x0C, 0x50), xg(2, 1, 0x0D, 0x40),          # Reverb
    xg(2, 1, 0x20, 0x41, 0), xg(2, 1, 0x22, 0x0A), xg(2, 1, 0x2C, 0x48), xg(2, 1, 0x2E, 0x10),  # Chorus
    xg(2, 1, 0x40, 0x05, 0), xg(2, 1, 0x42, 0x0D, 0x48), xg(2, 1, 0x56, 0x40), xg(2, 1, 0x57, 0x40),
    xg(2, 1, 0x58, 0x20), xg(2, 1, 0x59, 0x00), xg(2, 1, 0x5A, 0x01), xg(2, 1, 0x5B, 0x01),
    xg(2, 1, 0x5C, 0x50),                                                                    # Variation
    xg(2, 0x40, 0, 1), xg(2, 0x40, 1, 0x44), xg(2, 0x40, 2, 0x0C),                            # Multi EQ
    xg(3, 0, 0, 0x49, 0), xg(3, 0, 2, 0x30), xg(3, 0, 0x0C, 0x02), xg(3, 0, 0x0D, 0x40),       # Insertion 1
    xg(8, 0, 1, 0), xg(8, 0, 2, 0), xg(8, 0, 3, 0x30), xg(8, 0, 0x0B, 0x64), xg(8, 0, 0x0E, 0x30),
    xg(8, 0, 0x13, 0x28), xg(8, 1, 1, 0), xg(8, 1, 2, 0x28), xg(8, 1, 3, 0x19), xg(8, 1, 4, 1),
    xg(8, 1, 8, 0x34), xg(8, 9, 1, 0x7F), xg(8, 9, 3, 0x19), xg(8, 9, 0x0B, 0x70),            # Multi Part
    xg(0x30, 0x24, 0, 0x44), xg(0x30, 0x26, 2, 0x70), xg(0x31, 0x2A, 3, 0x30),               # Drum Setup
    xg(0, 0, 4, 0x64, n=1), xg(8, 0, 0x0B, 0x50, n=1)]                                       # device 2
body = [0x00, 0x02, 0x02, 0x01, 0x0C, 0x40, 0x40]                                           # Reverb Return, Pan
start.append(Message('sysex', data=[0x43, 0x00, 0x4C] + body + [-sum(body) & 0x7F], time=0))
gs = [0x40, 0x01, 0x30, 0x04]                                                               # GS Reverb Macro
start.append(Message('sysex', data=[0x41, 0x10, 0x42, 0x12] + gs + [-sum(gs) & 0x7F], time=0))
start.append(xg(6, 0, 0, *b'Full XG start   with every area!'))
start.append(xg(7, 0, 0, *[(k * 5) & 0x7F for k in range(48)]))
start[0].time = 48
t += start
n = MidiTrack(); f.tracks.append(n)
n += [Message('program_change', channel=0, program=48, time=0), Message('control_change', channel=0, control=7, value=100, time=0),
      Message('note_on', channel=0, note=60, velocity=100, time=1920), Message('note_off', channel=0, note=60, time=480),
      Message('note_on', channel=9, note=36, velocity=100, time=0), Message('note_off', channel=9, note=36, time=240)]
)";

// The song's SysEx events, as mido reads them: their data, without F0 and F7.
std::vector<std::vector<int>> SysexOf(const ScratchFolder& scratch, const std::string& song) {
    std::vector<std::vector<int>> sysex;
    for (const std::string& line : MidoEvents(scratch, song)) {
        const std::size_t at = line.find(" sysex data=(");
        if (at == std::string::npos) continue;
        std::vector<int> data;
        std::stringstream fields(line.substr(at + 13, line.find(')', at) - at - 13));
        for (std::string v; std::getline(fields, v, ',');) data.push_back(std::stoi(v));
        sysex.push_back(data);
    }
    return sysex;
}

class FullXgStart : public ::testing::Test {
protected:
    void SetUp() override {
        song_ = MakeSong(scratch_, "song.mid", kFullXgStart);
        const HostRun decoded = Zphost("decode " + song_ + " --format setup");
        ASSERT_EQ(decoded.status, 0) << decoded.err;
        setup_ = decoded.out;
    }
    // SONG with the setup `text` put in, as its bytes.
    std::string Into(const std::string& text, HostRun& r) {
        const std::string setup = scratch_.File("steps.setup");
        WriteFile(setup, text);
        const std::string out = scratch_.File("out.mid");
        r = Zphost("setup " + setup + " --into " + song_ + " -o " + out);
        return Slurp(out);
    }
    const ScratchFolder scratch_;
    std::string song_, setup_;
};

// Every message of the start after device 1's reset is carried, and comes
// back where it stood: the song is its file byte for byte, GM System On
// before the reset included.
TEST_F(FullXgStart, ComesBackByteForByte) {
    const std::vector<std::vector<int>> sysex = SysexOf(scratch_, song_);
    ASSERT_EQ(sysex.size(), 54u) << "GM System On, two resets, 51 messages";
    HostRun r;
    EXPECT_EQ(Into(setup_, r), Slurp(song_)) << r.err << "\n" << setup_;
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find(": 53 messages of the setup found in the song's start and set where they stood, 0 changed\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("taken out"), std::string::npos) << r.err;
}

// Device 2's Master Volume 100 made 80 in the setup (a step of its bytes,
// as every message to another device number is): that byte alone changes.
TEST_F(FullXgStart, OneValueChangedChangesOnlyItsByte) {
    const std::string was = "f0 43 11 4c 00 00 04 64 f7";
    std::string text = setup_;
    ASSERT_EQ(text.find(was), text.rfind(was)) << text;
    ASSERT_NE(text.find(was), std::string::npos) << text;
    text.replace(text.find(was), was.size(), "f0 43 11 4c 00 00 04 50 f7");
    std::string expected = Slurp(song_);
    const std::string volume = Chars({0x43, 0x11, 0x4C, 0x00, 0x00, 0x04, 0x64, 0xF7});
    ASSERT_EQ(expected.find(volume), expected.rfind(volume));
    expected[expected.find(volume) + 6] = 0x50;
    HostRun r;
    EXPECT_EQ(Into(text, r), expected) << r.err;
    EXPECT_NE(r.err.find(": 53 messages of the setup found in the song's start and set where they stood, 1 changed\n"),
              std::string::npos)
        << r.err;
}

// A step added at the setup's end goes into the first track after the
// start's own messages: every event of the song stays where it was (mido's
// reading of it, the new message aside), and nothing moves. The start's 51
// messages at tick 96 are sent one after another, each its bytes at 320 us
// a byte in ticks of 500 ms / 480 rounded up; the new one follows them.
TEST_F(FullXgStart, AStepAddedGoesAfterTheStartsOwnAndNothingMoves) {
    // GM System On at tick 0, the resets at 48, the rest at 96.
    uint64_t sent = 0;
    const std::vector<std::vector<int>> sysex = SysexOf(scratch_, song_);
    for (std::size_t k = 0; k < sysex.size(); ++k) {
        const uint64_t tick = k == 0 ? 0 : k < 3 ? 48 : 96;
        const uint64_t bytes = sysex[k].size() + 2;  // F0 and F7
        sent = std::max(sent, tick) + (bytes * 320 * 480 + 499999) / 500000;
    }
    const uint64_t at = std::max<uint64_t>(sent, 48 + 48);  // and 50 ms after the last reset
    HostRun r;
    const std::string written = Into(setup_ + "SysEx f0 43 11 4c 08 01 0b 40 f7\n", r);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(": 53 messages of the setup found in the song's start and set where they stood, 0 changed; "
                         "1 new, put in the first track at tick " + std::to_string(at) + "\n"),
              std::string::npos)
        << r.err;
    const std::string out = scratch_.File("out.mid");
    const std::string added = "0 " + std::to_string(at) + " sysex data=(67,17,76,8,1,11,64) time=0";
    // Without the first track's end, which comes after the new message.
    const auto events = [&](const std::string& song) {
        std::vector<std::string> kept;
        for (const std::string& line : MidoEvents(scratch_, song)) {
            if (line.rfind("0 ", 0) == 0 && line.find("end_of_track") != std::string::npos) continue;
            if (line != added) kept.push_back(line);
        }
        return kept;
    };
    const std::vector<std::string> got = MidoEvents(scratch_, out);
    EXPECT_NE(std::find(got.begin(), got.end(), added), got.end()) << added;
    EXPECT_EQ(events(out), events(song_));
    // The second track is copied as it was.
    const std::string original = Slurp(song_);
    const std::string second = original.substr(original.find("MTrk", original.find("MTrk") + 1));
    ASSERT_GE(written.size(), second.size());
    EXPECT_EQ(written.substr(written.size() - second.size()), second);
}

}  // namespace
}  // namespace zpxg::testing

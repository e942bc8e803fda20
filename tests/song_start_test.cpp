// The rules of a song's start that --into and decode --format setup rest on:
// every reset there is known as one, XG System ON to any device number among
// them, and the setup's messages keep 50 ms after the last; a note-on of
// velocity 0 is no note; the start ends at the earliest first note of all
// the tracks. The songs are bytes written out here, and mido (a reader no
// one here wrote) reads what zphost writes.
//
// Every song runs at 480 ticks a quarter and 120 BPM (no tempo event): a
// tick is 1/480 of 500 ms, 50 ms are 48 ticks, and a bar of 4/4 is 1920
// ticks, 2000 ms. The first track's first event lies at offset 22 (MThd 14
// bytes, MTrk's header 8).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "host/xg/device_resets.h"
#include "host/xg/message_timing.h"
#include "tests/host_run.h"
#include "tests/mido_song.h"

namespace zpxg::testing {
namespace {

using Bytes = std::vector<int>;

std::string Chars(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string Chunk(const char* type, const std::string& data) {
    const std::size_t n = data.size();
    return std::string(type, 4) + Chars({int(n >> 24 & 0xFF), int(n >> 16 & 0xFF), int(n >> 8 & 0xFF), int(n & 0xFF)}) +
           data;
}

// A file of `tracks`, each its events (a delta time and an event apiece)
// without the end-of-track, which is added.
std::string Song(int format, const std::vector<Bytes>& tracks) {
    std::string file = Chunk("MThd", Chars({0, format,                  // format
                                            0, int(tracks.size()),      // tracks
                                            0x01, 0xE0}));              // 480 ticks a quarter
    for (const Bytes& events : tracks) file += Chunk("MTrk", Chars(events) + Chars({0x00, 0xFF, 0x2F, 0x00}));
    return file;
}

// The events mido reads in OUT that `keep` (a text of mido's event) picks.
std::vector<std::string> MidoLines(const ScratchFolder& scratch, const std::string& out, const std::string& keep) {
    std::vector<std::string> lines;
    for (const std::string& line : MidoEvents(scratch, out)) {
        if (line.find(keep) != std::string::npos) lines.push_back(line);
    }
    return lines;
}

bool Has(const std::string& text, const std::string& line) { return text.find(line + "\n") != std::string::npos; }

// A whole setup: XG System ON at tick 0, Master Volume 127 48 ticks later.
constexpr const char* kWholeSetup = "\"XG System ON\"\n\"Master Volume\"\n";
const std::vector<std::string> kWholeSetupPlaced = {"0 0 sysex data=(67,16,76,0,0,126,0) time=0",
                                                    "0 48 sysex data=(67,16,76,0,0,4,127) time=0"};
// An amendment: Master Volume 127, F0 43 10 4C 00 00 04 7F F7.
constexpr const char* kAmendment = "generate 'Master Volume'";
constexpr const char* kAmendmentAt = " sysex data=(67,16,76,0,0,4,127) time=0";
// An amendment that goes in as a new one into the songs below, which hold
// its Master Volume but not its Reverb Time: the new message comes before
// the one found, so it cannot go after the start's own (an XG device takes
// its messages in order). Reverb Time 18 (2.1s), then Master Volume 127 9
// bytes after it: 2.88 ms, 3 ticks.
constexpr const char* kNewAmendment = "\"Reverb Parameter\" --type \"HALL 1\" --text \"Reverb Time=2.1s\" --only 1\n\"Master Volume\"\n";
// The same the other way round: Master Volume is set where the song's
// stands, and Reverb Time, new, goes after the start's own messages.
constexpr const char* kAddedAmendment = "\"Master Volume\"\n\"Reverb Parameter\" --type \"HALL 1\" --text \"Reverb Time=2.1s\" --only 1\n";
constexpr const char* kReverbTimeAt = " sysex data=(67,16,76,2,1,2,18) time=0";

// ------------------------------------------- every reset is known as one

// The first track: the case's resets by tick 20, a note at tick 480.
struct ResetCase {
    const char* name;
    Bytes resets;                      // the events up to tick 20
    std::vector<std::string> sysex;    // their SysEx as mido lists them
    std::vector<std::string> named;    // what standard error says as each goes, after "SONG: "
};

void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

const Bytes kNoteAt480 = {0x83, 0x4C, 0x90, 0x3C, 0x64,  // 460 ticks on, at 480: note-on, key 60, velocity 100
                          0x83, 0x60, 0x80, 0x3C, 0x40}; // 480 ticks on: its note-off

const ResetCase kResetCases[] = {
    {"XgSystemOn",
     {0x14, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7},  // tick 20: F0, 8 bytes, XG System ON
     {"0 20 sysex data=(67,16,76,0,0,126,0) time=0"},
     {"offset 22: taken out: XG System ON, f0 43 10 4c 00 00 7e 00 f7"}},
    {"XgAllParameterReset",
     {0x14, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7F, 0x00, 0xF7},  // tick 20: XG All Parameter Reset
     {"0 20 sysex data=(67,16,76,0,0,127,0) time=0"},
     {"offset 22: taken out: XG All Parameter Reset, f0 43 10 4c 00 00 7f 00 f7"}},
    {"GmSystemOn",
     {0x14, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7},  // tick 20: F0, 5 bytes, GM System On to all devices
     {"0 20 sysex data=(126,127,9,1) time=0"},
     {"offset 22: taken out: GM System On, f0 7e 7f 09 01 f7"}},
    {"GmSystemOff",
     {0x14, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x02, 0xF7},  // tick 20: GM System Off
     {"0 20 sysex data=(126,127,9,2) time=0"},
     {"offset 22: taken out: GM System Off, f0 7e 7f 09 02 f7"}},
    {"Gm2SystemOn",
     {0x14, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x03, 0xF7},  // tick 20: GM2 System On
     {"0 20 sysex data=(126,127,9,3) time=0"},
     {"offset 22: taken out: GM2 System On, f0 7e 7f 09 03 f7"}},
    {"GsReset",
     {0x14, 0xF0, 0x0A, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7},  // tick 20: F0, 10 bytes, GS Reset
     {"0 20 sysex data=(65,16,66,18,64,0,127,0,65) time=0"},
     {"offset 22: taken out: GS Reset, f0 41 10 42 12 40 00 7f 00 41 f7"}},
    // Three in a row: the amendment waits for the last.
    {"SeveralTheLastCounts",
     {0x00, 0xF0, 0x0A, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7,  // tick 0, offset 22: GS Reset
      0x0A, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7,                                // tick 10, offset 35: GM System On
      0x0A, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7},             // tick 20, offset 43: XG System ON
     {"0 0 sysex data=(65,16,66,18,64,0,127,0,65) time=0", "0 10 sysex data=(126,127,9,1) time=0",
      "0 20 sysex data=(67,16,76,0,0,126,0) time=0"},
     {"offset 22: taken out: GS Reset, f0 41 10 42 12 40 00 7f 00 41 f7",
      "offset 35: taken out: GM System On, f0 7e 7f 09 01 f7",
      "offset 43: taken out: XG System ON, f0 43 10 4c 00 00 7e 00 f7"}},
};

class EveryReset : public ::testing::TestWithParam<ResetCase> {
protected:
    const ScratchFolder scratch_;
};

// A whole setup takes each out and names it, and makes its room before the
// note without a lead-in; an amendment leaves them and comes 50 ms after
// the last, at tick 20 + 48.
TEST_P(EveryReset, GoesBeforeAWholeSetupAndKeeps50MsBeforeAnAmendment) {
    const ResetCase& c = GetParam();
    Bytes events = c.resets;
    events.insert(events.end(), kNoteAt480.begin(), kNoteAt480.end());
    const std::string song = scratch_.File("song.mid");
    WriteFile(song, Song(0, {events}));
    const std::string steps = scratch_.File("whole.setup");
    WriteFile(steps, kWholeSetup);

    const std::string whole = scratch_.File("whole.mid");
    const HostRun w = Zphost("setup " + steps + " --into " + song + " -o " + whole);
    ASSERT_EQ(w.status, 0) << w.err;
    for (const std::string& line : c.named) EXPECT_TRUE(Has(w.err, song + ": " + line)) << line << "\nin:\n" << w.err;
    EXPECT_EQ(MidoLines(scratch_, whole, " sysex "), kWholeSetupPlaced);
    EXPECT_EQ(MidoLines(scratch_, whole, "note_on"), std::vector<std::string>{
        "0 480 note_on channel=0 note=60 velocity=100 time=0"}) << "no lead-in";

    const std::string amended = scratch_.File("amended.mid");
    const HostRun a = Zphost(std::string(kAmendment) + " --into " + song + " -o " + amended);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.err.find("taken out"), std::string::npos) << a.err;
    std::vector<std::string> sysex = c.sysex;
    sysex.push_back(std::string("0 68") + kAmendmentAt);
    EXPECT_EQ(MidoLines(scratch_, amended, " sysex "), sysex);
}

INSTANTIATE_TEST_SUITE_P(Cases, EveryReset, ::testing::ValuesIn(kResetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------- XG System ON to any device number resets

const char kHexDigits[] = "0123456789abcdef";

class XgSystemOnToDevice : public ::testing::TestWithParam<int> {
protected:
    const ScratchFolder scratch_;
};

// F0 43 1n 4C 00 00 7E 00 F7 at tick 20 of a song: a whole setup takes it
// out and names it; an amendment comes 50 ms after it.
TEST_P(XgSystemOnToDevice, IsTakenOutAndAnAmendmentComes50MsAfterIt) {
    const int n = GetParam();
    const std::string song = scratch_.File("song.mid");
    Bytes events = {0x14, 0xF0, 0x08, 0x43, 0x10 + n, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};  // tick 20, device n
    events.insert(events.end(), kNoteAt480.begin(), kNoteAt480.end());
    WriteFile(song, Song(0, {events}));
    const std::string steps = scratch_.File("whole.setup");
    WriteFile(steps, kWholeSetup);

    const std::string whole = scratch_.File("whole.mid");
    const HostRun w = Zphost("setup " + steps + " --into " + song + " -o " + whole);
    ASSERT_EQ(w.status, 0) << w.err;
    const std::string named = song + ": offset 22: taken out: XG System ON, f0 43 1" + kHexDigits[n] + " 4c 00 00 7e 00 f7";
    EXPECT_TRUE(Has(w.err, named)) << named << "\nin:\n" << w.err;
    EXPECT_EQ(MidoLines(scratch_, whole, " sysex "), kWholeSetupPlaced);

    const std::string amended = scratch_.File("amended.mid");
    const HostRun a = Zphost(std::string(kAmendment) + " --into " + song + " -o " + amended);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(MidoLines(scratch_, amended, " sysex "),
              (std::vector<std::string>{"0 20 sysex data=(67," + std::to_string(16 + n) + ",76,0,0,126,0) time=0",
                                        std::string("0 68") + kAmendmentAt}));
}

// The reset check knows it, and the device's 50 ms follow it wherever
// messages are timed after it, as --format mid times a setup: Master Volume
// 48 ticks after, not 3 (9 bytes, 2.88 ms).
TEST_P(XgSystemOnToDevice, IsFollowedByTheDevices50MsWhereverMessagesAreTimed) {
    const int n = GetParam();
    const std::vector<uint8_t> on = {0xF0, 0x43, uint8_t(0x10 + n), 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
    const std::vector<uint8_t> volume = {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x7F, 0xF7};
    const zphost::DeviceReset* reset = zphost::ResetOf(on.data(), on.size());
    ASSERT_NE(reset, nullptr);
    EXPECT_STREQ(reset->name, "XG System ON");
    EXPECT_TRUE(zphost::IsXgSystemOn(on));
    EXPECT_EQ(zphost::PlaceMessages({on, volume}, midi::SmfTiming{}), (std::vector<uint64_t>{0, 48}));
    // In a song, from its own reset at tick 20 on.
    const midi::TempoMap tempo(480, {{0, 500000}});
    EXPECT_EQ(zphost::ResetDone(tempo, 20), 68u);
    EXPECT_EQ(zphost::PlaceMessages({volume, on, volume}, tempo, 20).ticks, (std::vector<uint64_t>{20, 23, 71}));
}

INSTANTIATE_TEST_SUITE_P(Numbers, XgSystemOnToDevice, ::testing::Range(0, 16),
                         [](const auto& info) { return "Device" + std::to_string(info.param); });

// The same message as a dump request (2n) or parameter request (3n) resets
// nothing: it stays before a whole setup, and an amendment comes at tick 0.
TEST(XgSystemOnToDevice, ARequestOfTheSameAddressIsNoReset) {
    for (const int request : {0x20, 0x30}) {
        const ScratchFolder scratch;
        const std::string song = scratch.File("song.mid");
        Bytes events = {0x14, 0xF0, 0x08, 0x43, request, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};  // tick 20
        events.insert(events.end(), kNoteAt480.begin(), kNoteAt480.end());
        WriteFile(song, Song(0, {events}));
        const std::string amended = scratch.File("amended.mid");
        const HostRun a = Zphost(std::string(kAmendment) + " --into " + song + " -o " + amended);
        ASSERT_EQ(a.status, 0) << a.err;
        EXPECT_EQ(MidoLines(scratch, amended, " sysex "),
                  (std::vector<std::string>{std::string("0 0") + kAmendmentAt,
                                            "0 20 sysex data=(67," + std::to_string(request) + ",76,0,0,126,0) time=0"}))
            << request;
        const std::vector<uint8_t> m = {0xF0, 0x43, uint8_t(request), 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
        EXPECT_EQ(zphost::ResetOf(m.data(), m.size()), nullptr) << request;
        EXPECT_FALSE(zphost::IsXgSystemOn(m)) << request;
    }
}

// ---------------------------------- the device number is part of the address

// Master Volume 80 for device 1 at tick 0, 90 for device 2 at tick 20: an
// amendment of Master Volume (for device 1, as the plug-in writes it) sets
// device 1's where it stands, or where it goes in as a new one, takes out
// device 1's alone; a whole setup takes out both.
TEST(DeviceNumber, AnAmendmentTakesOutOnlyWhatGoesToItsOwnDevice) {
    const ScratchFolder scratch;
    const std::string song = scratch.File("song.mid");
    Bytes events = {0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x50, 0xF7,   // tick 0, offset 22: device 1
                    0x14, 0xF0, 0x08, 0x43, 0x11, 0x4C, 0x00, 0x00, 0x04, 0x5A, 0xF7};  // tick 20, offset 33: device 2
    events.insert(events.end(), kNoteAt480.begin(), kNoteAt480.end());
    WriteFile(song, Song(0, {events}));

    const std::string amended = scratch.File("amended.mid");
    const HostRun a = Zphost(std::string(kAmendment) + " --into " + song + " -o " + amended);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.err.find("taken out"), std::string::npos) << a.err;
    EXPECT_TRUE(Has(a.err, amended + ": 1 message of the setup found in the song's start and set where it stood, 1 changed"))
        << a.err;
    EXPECT_EQ(MidoLines(scratch, amended, " sysex "),
              (std::vector<std::string>{std::string("0 0") + kAmendmentAt,
                                        "0 20 sysex data=(67,17,76,0,0,4,90) time=0"}));

    const std::string steps = scratch.File("new.setup");
    WriteFile(steps, kNewAmendment);
    const std::string added = scratch.File("added.mid");
    const HostRun n = Zphost("setup " + steps + " --into " + song + " -o " + added);
    ASSERT_EQ(n.status, 0) << n.err;
    EXPECT_TRUE(Has(n.err, song + ": offset 22: taken out: f0 43 10 4c 00 00 04 50 f7")) << n.err;
    EXPECT_EQ(n.err.find("offset 33"), std::string::npos) << n.err;
    EXPECT_EQ(MidoLines(scratch, added, " sysex "),
              (std::vector<std::string>{std::string("0 0") + kReverbTimeAt, std::string("0 3") + kAmendmentAt,
                                        "0 20 sysex data=(67,17,76,0,0,4,90) time=0"}));

    const std::string wholeSteps = scratch.File("whole.setup");
    WriteFile(wholeSteps, kWholeSetup);
    const std::string whole = scratch.File("whole.mid");
    const HostRun w = Zphost("setup " + wholeSteps + " --into " + song + " -o " + whole);
    ASSERT_EQ(w.status, 0) << w.err;
    EXPECT_TRUE(Has(w.err, song + ": offset 22: taken out: f0 43 10 4c 00 00 04 50 f7")) << w.err;
    EXPECT_TRUE(Has(w.err, song + ": offset 33: taken out: f0 43 11 4c 00 00 04 5a f7")) << w.err;
    EXPECT_EQ(MidoLines(scratch, whole, " sysex "), kWholeSetupPlaced);
}

// ------------------------------- new messages after the start's own, in place

// A setup of which the song's start holds some messages, in order, the new
// ones after them: those found are set where they stand, the new ones go
// into the first track after the start's own messages (each after the one
// before has been sent, 9 bytes 3 ticks; 50 ms, 48 ticks, after a reset),
// and nothing moves. Where the new ones would not be sent by the first
// note, or a new one comes before one found, or the setup shares only its
// reset with the song, it goes in as a new one.
struct AddedCase {
    const char* name;
    Bytes tracks[2];                 // the second empty for a format-0 song
    const char* setup;
    std::vector<std::string> sysex;  // as mido lists OUT's
    std::vector<std::string> said;   // lines of standard error, after "OUT: " or "SONG: "
};

void PrintTo(const AddedCase& c, std::ostream* os) { *os << c.name; }

const AddedCase kAddedCases[] = {
    // Master Volume 80 for device 1 at tick 0, 90 for device 2 at tick 20
    // (sent by 23), a note at 480: Reverb Time goes at 23.
    {"AfterAnotherDevicesMessage",
     {{0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x50, 0xF7,   // tick 0: device 1
       0x14, 0xF0, 0x08, 0x43, 0x11, 0x4C, 0x00, 0x00, 0x04, 0x5A, 0xF7,   // tick 20: device 2
       0x83, 0x4C, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x40}, {}},   // 480: a note
     kAddedAmendment,
     {std::string("0 0") + kAmendmentAt, "0 20 sysex data=(67,17,76,0,0,4,90) time=0", std::string("0 23") + kReverbTimeAt},
     {"OUT: 1 message of the setup found in the song's start and set where it stood, 1 changed; 1 new, put in the "
      "first track at tick 23"}},
    // The song's Master Volume in its second track at tick 240, its first
    // note at 480: the new message goes into the first track, at 243.
    {"IntoTheFirstTrackAfterAnotherTracks",
     {{0x00, 0xFF, 0x03, 0x01, 'A', 0x83, 0x60, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x40},  // name, note at 480
      {0x81, 0x70, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x50, 0xF7}},                   // tick 240
     kAddedAmendment,
     {std::string("0 243") + kReverbTimeAt, "1 240" + std::string(kAmendmentAt)},
     {"OUT: 1 message of the setup found in the song's start and set where it stood, 1 changed; 1 new, put in the "
      "first track at tick 243"}},
    // XG System ON at tick 0 and Master Volume 80 at 48, a note at 480: a
    // whole setup of the three keeps the reset and the volume where they
    // stand and puts Reverb Time at 51, once the volume has been sent.
    {"AWholeSetupAfterTheSongsReset",
     {{0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7,   // tick 0: XG System ON
       0x30, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x50, 0xF7,   // tick 48: Master Volume 80
       0x83, 0x30, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x40}, {}},   // 480: a note
     "\"XG System ON\"\n\"Master Volume\"\n\"Reverb Parameter\" --type \"HALL 1\" --text \"Reverb Time=2.1s\" --only 1\n",
     {"0 0 sysex data=(67,16,76,0,0,126,0) time=0", std::string("0 48") + kAmendmentAt,
      std::string("0 51") + kReverbTimeAt},
     {"OUT: 2 messages of the setup found in the song's start and set where they stood, 1 changed; 1 new, put in "
      "the first track at tick 51"}},
    // 50 ms after the song's reset, though its message before is sent sooner.
    {"FiftyMillisecondsAfterTheSongsReset",
     {{0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7,   // tick 0: XG System ON
       0x01, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x50, 0xF7,   // tick 1: Master Volume 80
       0x83, 0x5F, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x40}, {}},   // 480: a note
     kAddedAmendment,
     {"0 0 sysex data=(67,16,76,0,0,126,0) time=0", std::string("0 1") + kAmendmentAt,
      std::string("0 48") + kReverbTimeAt},
     {"OUT: 1 message of the setup found in the song's start and set where it stood, 1 changed; 1 new, put in the "
      "first track at tick 48"}},
    // The first note at tick 24: Reverb Time at 23 would be sent at 26. The
    // setup goes in anew by the amendment rule, which takes the song's
    // Master Volume out and has room from tick 0 on.
    {"NoRoomBeforeTheFirstNote",
     {{0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x50, 0xF7,   // tick 0: device 1
       0x14, 0xF0, 0x08, 0x43, 0x11, 0x4C, 0x00, 0x00, 0x04, 0x5A, 0xF7,   // tick 20: device 2
       0x04, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x40}, {}},         // 24: a note
     kAddedAmendment,
     {std::string("0 0") + kAmendmentAt, std::string("0 3") + kReverbTimeAt,
      "0 20 sysex data=(67,17,76,0,0,4,90) time=0"},
     {"SONG: offset 22: taken out: f0 43 10 4c 00 00 04 50 f7", "OUT: 2 messages put in the first track at ticks 0 to 3"}},
    // A new reset would clear the start's messages to its device before it:
    // a whole setup with XG System ON to device number 2 after its own goes
    // in anew, in place of the song's reset and volume.
    {"ANewResetGoesInAnew",
     {{0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7,   // tick 0, offset 22: XG System ON
       0x30, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x50, 0xF7,   // tick 48, offset 33: Master Volume 80
       0x83, 0x30, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x40}, {}},   // 480: a note
     "\"XG System ON\"\n\"Master Volume\"\nSysEx f0 43 11 4c 00 00 7e 00 f7\n",
     {"0 0 sysex data=(67,16,76,0,0,126,0) time=0", std::string("0 48") + kAmendmentAt,
      "0 51 sysex data=(67,17,76,0,0,126,0) time=0"},
     {"SONG: offset 22: taken out: XG System ON, f0 43 10 4c 00 00 7e 00 f7",
      "SONG: offset 33: taken out: f0 43 10 4c 00 00 04 50 f7", "OUT: 3 messages put in the first track at ticks 0 to 51"}},
};

class AddedInPlace : public ::testing::TestWithParam<AddedCase> {
protected:
    const ScratchFolder scratch_;
};

TEST_P(AddedInPlace, GoesAfterTheStartsOwnWhereItFits) {
    const AddedCase& c = GetParam();
    const std::string song = scratch_.File("song.mid");
    WriteFile(song, c.tracks[1].empty() ? Song(0, {c.tracks[0]}) : Song(1, {c.tracks[0], c.tracks[1]}));
    const std::string steps = scratch_.File("steps.setup");
    WriteFile(steps, c.setup);
    const std::string out = scratch_.File("out.mid");
    const HostRun r = Zphost("setup " + steps + " --into " + song + " -o " + out);
    ASSERT_EQ(r.status, 0) << r.err;
    for (std::string line : c.said) {
        line = line.rfind("OUT: ", 0) == 0 ? out + line.substr(3) : song + line.substr(4);
        EXPECT_TRUE(Has(r.err, line)) << line << "\nin:\n" << r.err;
    }
    EXPECT_EQ(MidoLines(scratch_, out, " sysex "), c.sysex);
    EXPECT_EQ(MidoLines(scratch_, out, "note_on").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddedInPlace, ::testing::ValuesIn(kAddedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------- a whole setup comes first at its tick

// At tick 0: the track's name, the song's own XG System ON, an XG bulk dump
// after it (F0 43 0n: no parameter change, so it stays) and a tempo; a note
// at tick 480. The new reset goes after the name, before the bulk dump,
// which follows it as it followed the song's own; the tempo, after the dump
// in the song, stays after it.
TEST(WholeSetupAtTickZero, ComesBeforeTheSongsSysexThereAndAfterTheMetaEventsBeforeThem) {
    const ScratchFolder scratch;
    const std::string song = scratch.File("song.mid");
    Bytes events = {
        0x00, 0xFF, 0x03, 0x04, 'S', 'o', 'n', 'g',                 // offset 22: track name "Song"
        0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7,  // offset 30: XG System ON
        0x00, 0xF0, 0x0B, 0x43, 0x00, 0x4C,                         // offset 41: bulk dump, device 1
        0x00, 0x01,                                                 //   one byte
        0x02, 0x01, 0x00,                                           //   from 02 01 00
        0x01,                                                       //   the byte
        0x7B, 0xF7,                                                 //   checksum: 128 - (1 + 2 + 1 + 1)
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};                  // offset 55: 500,000 us a quarter
    events.insert(events.end(), kNoteAt480.begin(), kNoteAt480.end());
    WriteFile(song, Song(0, {events}));
    const std::string steps = scratch.File("whole.setup");
    WriteFile(steps, kWholeSetup);
    const std::string whole = scratch.File("whole.mid");
    const HostRun w = Zphost("setup " + steps + " --into " + song + " -o " + whole);
    ASSERT_EQ(w.status, 0) << w.err;
    EXPECT_TRUE(Has(w.err, song + ": offset 30: taken out: XG System ON, f0 43 10 4c 00 00 7e 00 f7")) << w.err;
    std::vector<std::string> atZero;
    for (const std::string& line : MidoEvents(scratch, whole)) {
        if (line.rfind("0 0 ", 0) == 0) atZero.push_back(line);
    }
    EXPECT_EQ(atZero, (std::vector<std::string>{
                          "0 0 MetaMessage('track_name', name='Song', time=0)",
                          "0 0 sysex data=(67,16,76,0,0,126,0) time=0",
                          "0 0 sysex data=(67,0,76,0,1,2,1,0,1,123) time=0",
                          "0 0 MetaMessage('set_tempo', tempo=500000, time=0)",
                      }));
    EXPECT_EQ(MidoLines(scratch, whole, "0 48 "), (std::vector<std::string>{"0 48 sysex data=(67,16,76,0,0,4,127) time=0"}));

    // An amendment still comes after every event at its tick.
    const std::string amended = scratch.File("amended.mid");
    const HostRun a = Zphost(std::string(kAmendment) + " --into " + song + " -o " + amended);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(MidoLines(scratch, amended, " sysex "),
              (std::vector<std::string>{"0 0 sysex data=(67,16,76,0,0,126,0) time=0",
                                        "0 0 sysex data=(67,0,76,0,1,2,1,0,1,123) time=0",
                                        std::string("0 48") + kAmendmentAt}));
}

// --------------------------------------- a note-on of velocity 0 is no note

// The first track begins with a note-off written as a note-on of velocity 0
// and plays its first note at tick 480, in running status; the second sends
// Master Volume 80 at tick 240, inside the start, and 90 at tick 481, past it.
const std::string kVelocityZeroFirst = Song(1, {
    {0x00, 0x90, 0x3C, 0x00,          // tick 0, offset 22: note-on, key 60, velocity 0
     0x83, 0x60, 0x3C, 0x64,          // tick 480: running status, key 60, velocity 100: the first note
     0x83, 0x60, 0x3C, 0x00},         // tick 960: velocity 0
    {0x81, 0x70, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x50, 0xF7,    // tick 240, offset 46: Master Volume 80
     0x81, 0x71, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x5A, 0xF7}});  // tick 481, offset 58: 90

TEST(VelocityZero, IsNoNoteTheStartRunsToTheFirstRealNote) {
    const ScratchFolder scratch;
    const std::string song = scratch.File("song.mid");
    WriteFile(song, kVelocityZeroFirst);

    // An amendment of Master Volume finds the song's inside the start and
    // sets it there, and leaves the later one.
    const std::string amended = scratch.File("amended.mid");
    const HostRun a = Zphost(std::string(kAmendment) + " --into " + song + " -o " + amended);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.err.find("taken out"), std::string::npos) << a.err;
    EXPECT_EQ(MidoLines(scratch, amended, " sysex "),
              (std::vector<std::string>{"1 240" + std::string(kAmendmentAt),
                                        "1 481 sysex data=(67,16,76,0,0,4,90) time=0"}));
    // One whose new message comes before the one found goes in anew: it
    // has the room up to tick 480, so none is needed. It takes the song's Master Volume inside the
    // start out, and leaves the later one.
    const std::string newSteps = scratch.File("new.setup");
    WriteFile(newSteps, kNewAmendment);
    const std::string added = scratch.File("added.mid");
    const HostRun n = Zphost("setup " + newSteps + " --into " + song + " -o " + added);
    ASSERT_EQ(n.status, 0) << n.err;
    EXPECT_TRUE(Has(n.err, song + ": offset 46: taken out: f0 43 10 4c 00 00 04 50 f7")) << n.err;
    EXPECT_EQ(n.err.find("later to make room"), std::string::npos) << n.err;
    EXPECT_EQ(MidoLines(scratch, added, " sysex "),
              (std::vector<std::string>{std::string("0 0") + kReverbTimeAt, std::string("0 3") + kAmendmentAt,
                                        "1 481 sysex data=(67,16,76,0,0,4,90) time=0"}));

    // decode --format setup carries over what the start sends.
    const HostRun d = Zphost("decode " + song + " --format setup");
    ASSERT_EQ(d.status, 0) << d.err;
    EXPECT_NE(d.out.find("its start, up to its first note at tick 480."), std::string::npos) << d.out;
    EXPECT_TRUE(Has(d.out, "\"Master Volume\" --text M.Volume=80")) << d.out;
    EXPECT_TRUE(Has(d.err, song + ": offset 58: not carried over: it comes after the song's start")) << d.err;

    // A whole setup's room still ends at the first channel message of any
    // kind, the note-off at tick 0: the song moves a bar; the start it takes
    // out still runs to tick 480.
    const std::string steps = scratch.File("whole.setup");
    WriteFile(steps, kWholeSetup);
    const std::string whole = scratch.File("whole.mid");
    const HostRun w = Zphost("setup " + steps + " --into " + song + " -o " + whole);
    ASSERT_EQ(w.status, 0) << w.err;
    EXPECT_TRUE(Has(w.err, song + ": offset 46: taken out: f0 43 10 4c 00 00 04 50 f7")) << w.err;
    EXPECT_TRUE(Has(w.err, song + ": moved 1 bar later to make room for the setup: 1920 ticks, 2000.0 ms")) << w.err;
    EXPECT_EQ(MidoLines(scratch, whole, "note_on"),
              (std::vector<std::string>{"0 1920 note_on channel=0 note=60 velocity=0 time=0",
                                        "0 2400 note_on channel=0 note=60 velocity=100 time=0",
                                        "0 2880 note_on channel=0 note=60 velocity=0 time=0"}));
}

// ---------------------------- the start ends at the earliest first note

// A first track with Master Volume 80 at tick 0 and 90 at tick 1, then three
// tracks whose first notes come at ticks 960, 0 and 480, in the case's order.
struct OrderCase {
    const char* name;
    std::vector<Bytes> firstNoteDeltas;  // of each note track, in file order
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

const Bytes k0 = {0x00}, k480 = {0x83, 0x60}, k960 = {0x87, 0x40};

const OrderCase kOrders[] = {
    {"Ticks960_0_480", {k960, k0, k480}},
    {"Ticks0_960_480", {k0, k960, k480}},
    {"Ticks960_480_0", {k960, k480, k0}},
    {"Ticks480_960_0", {k480, k960, k0}},
    {"Ticks0_480_960", {k0, k480, k960}},
    {"Ticks480_0_960", {k480, k0, k960}},
};

class EarliestFirstNote : public ::testing::TestWithParam<OrderCase> {
protected:
    const ScratchFolder scratch_;
};

TEST_P(EarliestFirstNote, EndsTheStartWhicheverTrackComesFirst) {
    std::vector<Bytes> tracks = {
        {0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x50, 0xF7,    // tick 0, offset 22: Master Volume 80
         0x01, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x5A, 0xF7}};  // tick 1, offset 33: 90
    for (const Bytes& delta : GetParam().firstNoteDeltas) {
        Bytes notes = delta;
        const Bytes note = {0x90, 0x3C, 0x64,         // note-on, key 60, velocity 100
                            0x60, 0x80, 0x3C, 0x40};  // 96 ticks on: its note-off
        notes.insert(notes.end(), note.begin(), note.end());
        tracks.push_back(notes);
    }
    const std::string song = scratch_.File("song.mid");
    WriteFile(song, Song(1, tracks));

    // What tick 0 sends is the start's; tick 1 lies past it.
    const HostRun d = Zphost("decode " + song + " --format setup");
    ASSERT_EQ(d.status, 0) << d.err;
    EXPECT_NE(d.out.find("its start, up to its first note at tick 0."), std::string::npos) << d.out;
    EXPECT_TRUE(Has(d.out, "\"Master Volume\" --text M.Volume=80")) << d.out;
    EXPECT_EQ(d.out.find("0=90"), std::string::npos) << d.out;
    EXPECT_TRUE(Has(d.err, song + ": offset 33: not carried over: it comes after the song's start")) << d.err;

    // A new amendment must end before the note at tick 0: a bar of
    // lead-in. Master Volume 80, in the start, goes; 90, past it, stays.
    const std::string steps = scratch_.File("new.setup");
    WriteFile(steps, kNewAmendment);
    const std::string amended = scratch_.File("amended.mid");
    const HostRun a = Zphost("setup " + steps + " --into " + song + " -o " + amended);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_TRUE(Has(a.err, song + ": offset 22: taken out: f0 43 10 4c 00 00 04 50 f7")) << a.err;
    EXPECT_TRUE(Has(a.err, song + ": moved 1 bar later to make room for the setup: 1920 ticks, 2000.0 ms")) << a.err;
    EXPECT_EQ(MidoLines(scratch_, amended, " sysex "),
              (std::vector<std::string>{std::string("0 0") + kReverbTimeAt, std::string("0 3") + kAmendmentAt,
                                        "0 1921 sysex data=(67,16,76,0,0,4,90) time=0"}));
    // Master Volume alone is set where the start's stood, at tick 0: nothing moves.
    const std::string inPlace = scratch_.File("in-place.mid");
    const HostRun p = Zphost(std::string(kAmendment) + " --into " + song + " -o " + inPlace);
    ASSERT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(p.err.find("later to make room"), std::string::npos) << p.err;
    EXPECT_EQ(MidoLines(scratch_, inPlace, " sysex "),
              (std::vector<std::string>{std::string("0 0") + kAmendmentAt,
                                        "0 1 sysex data=(67,16,76,0,0,4,90) time=0"}));
}

INSTANTIATE_TEST_SUITE_P(Orders, EarliestFirstNote, ::testing::ValuesIn(kOrders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zpxg::testing

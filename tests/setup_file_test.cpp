// zphost setup: a file of generation steps made into one table, SysEx
// stream or Standard MIDI File, read back here by an independent MIDI file
// reader; and every fault named by file and line, with nothing written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host_run.h"

namespace zpxg::testing {
namespace {

// mido, a MIDI file reader no one here wrote, prints each event of the file:
// delta ticks, type, and the SysEx bytes between F0 and F7.
const char* const kMidoDump = R"(import sys, mido
f = mido.MidiFile(sys.argv[1])
print('type', f.type, 'tracks', len(f.tracks), 'ppq', f.ticks_per_beat)
for m in f.tracks[0]:
    if m.type == 'sysex':
        print(m.time, 'sysex', ' '.join('%02x' % b for b in m.data))
    elif m.type == 'set_tempo':
        print(m.time, 'set_tempo', m.tempo)
    else:
        print(m.time, m.type)
)";

struct MidiCase {
    const char* name;
    const char* setup;
    const char* options;
    std::vector<std::string> events;  // worked out by hand from the timing rules
};

// 120 BPM, 480 ticks: a tick is 1.0417 ms, 50 ms are 48 ticks, a 9-byte
// message (2.88 ms at 31,250 baud) 3 ticks. 100 BPM, 96 ticks: a tick is
// 6.25 ms, 50 ms are 8 ticks, 9 bytes 1 tick. 60 BPM, 1000 ticks: a tick is
// 1 ms, 9 bytes 3 ticks, 10 bytes (3.2 ms) 4 ticks.
const MidiCase kMidiCases[] = {
    {"Defaults",
     "\"XG System ON\"\n'Master Volume' --set 0=100\nDetune --part 2\n",
     "",
     {"type 0 tracks 1 ppq 480", "0 set_tempo 500000",
      "0 sysex 43 10 4c 00 00 7e 00",     // XG System ON
      "48 sysex 43 10 4c 00 00 04 64",    // 50 ms later
      "3 sysex 43 10 4c 08 01 09 08 00",  // Detune 128 as two nibbles, part 2
      "0 end_of_track"}},
    {"SlowTempoFewTicks",
     "# comment line\n\n\"XG System ON\"   # reset first\nMaster\\ Volume --set 0=100\nDetune --part 2\n",
     "--tempo 100 --ppq 96",
     {"type 0 tracks 1 ppq 96", "0 set_tempo 600000", "0 sysex 43 10 4c 00 00 7e 00",
      "8 sysex 43 10 4c 00 00 04 64", "1 sysex 43 10 4c 08 01 09 08 00", "0 end_of_track"}},
    {"NoReset",
     "'Master Volume' --set 0=100\n0x0409 --part 32\n'Master Volume'\n",
     "--tempo 60 --ppq 1000",
     {"type 0 tracks 1 ppq 1000", "0 set_tempo 1000000", "0 sysex 43 10 4c 00 00 04 64",
      "3 sysex 43 10 4c 08 1f 09 08 00", "4 sysex 43 10 4c 00 00 04 7f", "0 end_of_track"}},
    // HALL 1's Initial Delay is 8, its Reverb Time 18 (2.1 s).
    {"OnlyTheRecordsNamedInTheirOrder",
     "0x0200 --only 3,1\nDetune --part 2 --only 0\n",
     "",
     {"type 0 tracks 1 ppq 480", "0 set_tempo 500000",
      "0 sysex 43 10 4c 02 01 04 08",     // record 3, Initial Delay
      "3 sysex 43 10 4c 02 01 02 12",     // record 1, Reverb Time
      "3 sysex 43 10 4c 08 01 09 08 00",  // Detune's one record
      "0 end_of_track"}},
    {"OnlyTheRecordsNamedByTheirParameters",
     "0x0200 --only 'init delay,Reverb Time' --text 'Reverb Time=1.0'\n",
     "",
     {"type 0 tracks 1 ppq 480", "0 set_tempo 500000",
      "0 sysex 43 10 4c 02 01 04 08",     // Initial Delay
      "3 sysex 43 10 4c 02 01 02 07",     // Reverb Time 1.0 s, entry 7 of its table
      "0 end_of_track"}},
    // A step of bytes is written as it stands, and any reset gives the
    // device its 50 ms: a 6-byte GM System On 2 ticks (1.92 ms), an 11-byte
    // GS message 4 (3.52 ms).
    {"BytesStepsAfterAGmReset",
     "SysEx f0 7e 7f 09 01 f7\n'Master Volume' --set 0=100\nSysEx F0 41 10 42 12 40 01 30 04 0B F7  # GS\n"
     "SysEx f0 43 11 4c 00 00 04 64 f7\n",
     "",
     {"type 0 tracks 1 ppq 480", "0 set_tempo 500000",
      "0 sysex 7e 7f 09 01",                      // GM System On
      "48 sysex 43 10 4c 00 00 04 64",            // 50 ms later
      "3 sysex 41 10 42 12 40 01 30 04 0b",       // GS Reverb Macro
      "4 sysex 43 11 4c 00 00 04 64",             // Master Volume for device number 2
      "0 end_of_track"}},
    // XG System ON resets its own device number alone: device 2's message
    // may come before it, and XG System ON may follow a GM System On.
    {"ResetsForTheirDeviceNumbers",
     "SysEx f0 7e 7f 09 01 f7\nSysEx f0 43 11 4c 00 00 7e 00 f7\nSysEx f0 43 11 4c 00 00 04 64 f7\n\"XG System ON\"\n",
     "",
     {"type 0 tracks 1 ppq 480", "0 set_tempo 500000", "0 sysex 7e 7f 09 01", "48 sysex 43 11 4c 00 00 7e 00",
      "48 sysex 43 11 4c 00 00 04 64", "3 sysex 43 10 4c 00 00 7e 00", "0 end_of_track"}},
};

class SetupAsMidiFile : public ::testing::TestWithParam<MidiCase> {
protected:
    const ScratchFolder scratch_;
};

TEST_P(SetupAsMidiFile, IndependentReaderSeesTheEventsAndTimes) {
    const MidiCase& c = GetParam();
    const std::string setup = scratch_.File("steps.setup");
    const std::string mid = scratch_.File("steps.mid");
    const std::string script = scratch_.File("mido_dump.py");
    WriteFile(setup, c.setup);
    WriteFile(script, kMidoDump);
    const HostRun made = Zphost("setup " + setup + " --format mid -o " + mid + " " + c.options);
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "");
    const HostRun read = RunCommand("/usr/bin/python3 " + script + " " + mid);
    ASSERT_EQ(read.status, 0) << "python3-mido is needed (scripts/install-deps.sh): " << read.err;
    EXPECT_EQ(Lines(read.out), c.events);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupAsMidiFile, ::testing::ValuesIn(kMidiCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetupAsMidiFile, GenerateWritesOneListAlike) {
    const ScratchFolder scratch;
    const std::string mid = scratch.File("generate.mid");
    const std::string script = scratch.File("mido_dump.py");
    WriteFile(script, kMidoDump);
    const HostRun made = Zphost("generate 0x0409 --text 0=-0.5 --part 3 --format mid -o " + mid);
    ASSERT_EQ(made.status, 0) << made.err;
    const HostRun read = RunCommand("/usr/bin/python3 " + script + " " + mid);
    ASSERT_EQ(read.status, 0) << read.err;
    // -0.5 Hz is 128 - 5 = 123 = 0x7B.
    EXPECT_EQ(Lines(read.out), (std::vector<std::string>{"type 0 tracks 1 ppq 480", "0 set_tempo 500000",
                                                         "0 sysex 43 10 4c 08 02 09 07 0b", "0 end_of_track"}));
}

TEST(SetupFile, StepsShareOnePluginAndPrintTheirLists) {
    // The tempo typed into the delay calculator in one step is what the next
    // step's numeric dialog shows.
    const ScratchFolder scratch;
    const std::string setup = scratch.File("tempo.setup");
    WriteFile(setup,
              "0x0210 --type \"DELAY LCR\" --edit 3=tempo=100,note=L8\n"
              "0x0220 --type 'DELAY LCR' --edit 2\n");
    const HostRun r = Zphost("setup " + setup + " --show");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::size_t second = r.err.find(setup + ":1: edit 3: Lch Delay 300.0ms (DELAY LCR)\n");
    ASSERT_NE(second, std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Edit2 edit \"120\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Edit2 edit \"100\"", second), std::string::npos) << r.err;

    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], setup + ":1: 0x0210");
    EXPECT_NE(r.out.find("\n\n" + setup + ":2: 0x0220\n"), std::string::npos) << r.out;
    // L8 at 100 BPM is 300.0 ms.
    EXPECT_NE(r.out.find("XG:Var Lch Delay        3000  300.0ms"), std::string::npos) << r.out;
}

// At 60,000,000 BPM a quarter lasts 1 us: with 32,767 ticks to it, the
// 50 ms after XG System ON are 1,638,350,000 ticks, more than a delta time
// of a MIDI file can say (0x0FFFFFFF, 268,435,455); with 5,000 ticks they
// are 250,000,000, which it can.
TEST(SetupAsMidiFile, RefusesATimingThatNoMidiFileCanSay) {
    const ScratchFolder scratch;
    const std::string setup = scratch.File("fast.setup");
    const std::string mid = scratch.File("fast.mid");
    WriteFile(setup, "\"XG System ON\"\n'Master Volume'\n");
    const HostRun refused = Zphost("setup " + setup + " --format mid --tempo 60000000 --ppq 32767 -o " + mid);
    EXPECT_EQ(refused.status, 1) << refused.err;
    EXPECT_NE(refused.err.find("zphost: " + setup + ":2: not written as a MIDI file: message 1 comes 1638350000 ticks"),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(FileExists(mid));

    const HostRun written = Zphost("setup " + setup + " --format mid --tempo 60000000 --ppq 5000 -o " + mid);
    ASSERT_EQ(written.status, 0) << written.err;
    const HostRun decoded = Zphost("decode " + mid + " --format tsv");
    EXPECT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_EQ(Lines(decoded.out).size(), 2u) << decoded.out;
}

struct FaultCase {
    const char* name;
    const char* setup;
    int status;
    const char* said;  // on standard error, after "zphost: FILE:"
};

const FaultCase kFaultCases[] = {
    {"UnknownOption", "'Master Volume'\n'Master Volume' --bogus\n", 2, "2: unknown option --bogus"},
    {"OpenQuote", "'Master Volume\n", 2, "1: a ' is not closed"},
    {"OpenDoubleQuote", "\n\"Master Volume\n", 2, "2: a \" is not closed"},
    {"UnknownGroup", "# nothing yet\nReverb\n", 2, "2: no group is named \"Reverb\""},
    {"RunOptionInStep", "'Master Volume' --format syx\n", 2, "1: --format belongs on the command line"},
    {"NoSuchRecord", "'Master Volume' --set 1=3\n", 2, "1: --set: there is no record 1"},
    {"PluginRefusesText", "'Master Volume'\n'Master Volume' --text 0=loud\n", 1,
     "2: this step was refused: nothing is written"},
    {"DialogCancelled", "0x0200 --cancel\n", 1,
     "1: --cancel cancelled the effect type dialog, so Reverb Parameter has no list: nothing is written"},
    {"UnknownType", "0x0200 --type 'HALL 9'\n", 2, "1: generate: the dialog has no line \"HALL 9\""},
    {"ResetNotFirst", "'Master Volume'\n\"XG System ON\"\n", 2, "2: XG System ON resets the device"},
    {"XgResetAfterItsDevicesBytes", "SysEx f0 43 10 4c 00 00 04 64 f7\n\"XG System ON\"\n", 2,
     "2: XG System ON resets the device: it must be the first step"},
    {"ResetOfDeviceTwoAfterItsMessage", "SysEx f0 43 11 4c 00 00 04 64 f7\nSysEx f0 43 11 4c 00 00 7e 00 f7\n", 2,
     "2: XG System ON resets device number 2: it must come before every other message of the setup for it"},
    {"GmResetAfterAMessage", "SysEx f0 41 10 42 12 40 01 30 04 0b f7\nSysEx f0 7e 7f 09 01 f7\n", 2,
     "2: GM System On resets every device: it must be the first step"},
    {"BytesOfNoMessage", "\"XG System ON\"\nSysEx f0 43 10 4c 00 00 04 64\n", 2,
     "2: it ends with 64, not f7: a SysEx step holds one whole message as hex bytes"},
    {"BytesOfTwoMessages", "SysEx f0 7e 7f 09 01 f7 f0 7e 7f 09 01 f7\n", 2,
     "1: byte 6, f7, is not below 80 (one message a step"},
    {"NoStep", "# only a comment\n\n", 2, " holds no step"},
    {"OnlyPastTheList", "'Master Volume' --only 0\n0x0200 --only 11,12\n", 2, "2: --only: there is no record 12"},
};

class SetupFault : public ::testing::TestWithParam<FaultCase> {
protected:
    const ScratchFolder scratch_;
};

TEST_P(SetupFault, NamesFileAndLineAndWritesNothing) {
    const FaultCase& c = GetParam();
    const std::string setup = scratch_.File("steps.setup");
    WriteFile(setup, c.setup);
    for (const char* format : {"syx", "mid", "table"}) {
        const std::string out = scratch_.File(std::string("out.") + format);
        const HostRun r = Zphost("setup " + setup + " --format " + format + " -o " + out);
        EXPECT_EQ(r.status, c.status) << format << ": " << r.err;
        EXPECT_NE(r.err.find("zphost: " + setup + ":" + c.said), std::string::npos) << format << ": " << r.err;
        EXPECT_FALSE(FileExists(out)) << format;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupFault, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetupFault, UsageOfTheCommand) {
    EXPECT_EQ(Zphost("setup").status, 2);
    EXPECT_EQ(Zphost("setup /nonexistent/steps.txt").status, 2);
    const ScratchFolder scratch;
    const std::string setup = scratch.File("usage.setup");
    WriteFile(setup, "'Master Volume'\n");
    for (const char* bad : {"--tempo 0", "--tempo x", "--ppq 0", "--ppq 40000", "--format tsv"}) {
        EXPECT_EQ(Zphost("setup " + setup + " " + bad).status, 2) << bad;
    }
}

}  // namespace
}  // namespace zpxg::testing

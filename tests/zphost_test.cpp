// zphost as people and scripts use it: its commands, output formats, and
// exit statuses, run as a separate program against the built plug-in.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/host_run.h"

namespace {

using zpxg::testing::HostRun;
using zpxg::testing::Lines;
using zpxg::testing::ScratchFolder;
using zpxg::testing::Slurp;
using zpxg::testing::WriteFile;
using zpxg::testing::Zphost;

std::string HexBytes(const std::vector<int>& bytes) {
    std::string s;
    char two[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(two, sizeof two, "%02x", bytes[i]);
        s += (i ? " " : "") + std::string(two);
    }
    return s;
}

// The Master Volume list written out by hand from the record layout.
std::string MasterVolumeHexLine() {
    std::vector<int> b = {0x4d, 0x00,              // recordSize 77
                          0x01, 0x00, 0x00, 0x00,  // tag, reserved
                          0x04, 0x00, 0x00, 0x00,  // groupId
                          0x00, 0x00, 0x00, 0x00,  // ItemKey
                          0x7f, 0x00, 0x00, 0x00}; // value 127
    const std::string label = "XG: M.Volume";
    for (std::size_t i = 0; i < 32; ++i) b.push_back(i < label.size() ? label[i] : i == label.size() ? 0 : 0xcd);
    const std::string text = "127";
    for (std::size_t i = 0; i < 16; ++i) b.push_back(i < text.size() ? text[i] : 0);
    for (int x : {0x09, 0x00, 0xf0, 0x43, 0x10, 0x4c, 0x00, 0x00, 0x04, 0x7f, 0xf7, 0x00, 0x00}) b.push_back(x);
    return HexBytes(b);
}

TEST(Zphost, InfoListsIdentityAndGroups) {
    const HostRun r = Zphost("info");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u + 15u);
    EXPECT_EQ(lines[0], "name: Zorvik Plugin for XG beta 2");
    EXPECT_EQ(lines[0 + 2], "id: 1 0");
    EXPECT_EQ(lines[3], " 0 0x0004 Master Volume");
    EXPECT_EQ(lines[5], " 2 0x0200 Reverb Parameter");
    EXPECT_EQ(lines[17], "14 0x0422 MW LFO Amp. Mod. Depth");
}

TEST(Zphost, HexFormatIsTheBufferByteForByte) {
    for (const char* group : {"0x0004", "'Master Volume'"}) {
        SCOPED_TRACE(group);
        const HostRun r = Zphost(std::string("generate ") + group + " --format hex");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, MasterVolumeHexLine() + "\n00 00\n");
        EXPECT_EQ(r.err, "");
    }
}

TEST(Zphost, ExitStatuses) {
    struct Case { const char* name; const char* args; int status; };
    const Case cases[] = {
        {"UnknownGroupId", "generate 0x0001", 1},
        {"CancelledTypeDialog", "generate 0x0200 --cancel", 1},
        {"UnknownCommand", "frobnicate", 2},
        {"UnknownOption", "generate 0x0004 --bogus", 2},
        {"UnknownGroupName", "generate 'No Such Group'", 2},
        {"GroupIdTooWide", "generate 0x10000", 2},
        {"BadFormat", "generate 0x0004 --format xml", 2},
        {"PartOutOfRange", "generate 0x0409 --format syx --part 33", 2},
        {"RecordIndexPastList", "generate 0x0004 --set 1=5", 2},
        {"NegativeSetValue", "generate 0x0004 --set 0=-1", 2},
        {"SetValueTooWide", "generate 0x0004 --set 0=0x100000000", 2},
        {"TypeNotInDialog", "generate 0x0200 --type 'NO SUCH TYPE'", 2},
        {"MissingPlugin", "--plugin /nonexistent/zpxg.so info", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun r = Zphost(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status != 0) {
            EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
            EXPECT_EQ(r.out, "");
        }
    }
}

TEST(Zphost, SetsReportEachResultAndKeepGoing) {
    const HostRun r = Zphost("generate 'Dry Level' --set 0=200 --text 0=abc --text 0=' 64' --format hex");
    EXPECT_EQ(r.status, 1) << "one set answered 0";
    EXPECT_EQ(r.err,
              "set 0: DryLevel: 200 is past 0 to 127; set to 127\n"
              "zphost: --text 0=abc: DryLevel takes a number from 0 to 127, in steps of 1\n"
              "set 0: DryLevel 64\n");
    EXPECT_EQ(r.out, "") << "a refused set prints no list";
    const HostRun taken = Zphost("generate 'Dry Level' --set 0=200 --text 0=' 64' --format hex");
    ASSERT_EQ(taken.status, 0) << taken.err;
    const std::vector<std::string> lines = Lines(taken.out);
    ASSERT_EQ(lines.size(), 2u);
    // value 64 at bytes 14..17 of the line's bytes, data byte 0x40 near the end.
    EXPECT_EQ(lines[0].substr(14 * 3, 11), "40 00 00 00");
    EXPECT_EQ(lines[0].substr(lines[0].size() - 11), "40 f7 00 00");
}

// Reverb Time takes texts such as "3.0s", not the bare "3": the plug-in
// refuses it, and then nothing is written anywhere, in any format, whether
// to standard output or over a file that was there.
TEST(Zphost, ARefusedStepWritesNothing) {
    const ScratchFolder scratch;
    const std::string kept = scratch.File("keep.out");
    for (const char* format : {"table", "hex", "syx", "mid"}) {
        SCOPED_TRACE(format);
        const std::string refused =
            std::string("generate 'Reverb Parameter' --text 'Reverb Time=3' --format ") + format;
        const HostRun printed = Zphost(refused);
        EXPECT_EQ(printed.status, 1) << printed.err;
        EXPECT_EQ(printed.out, "");
        WriteFile(kept, "the old bytes");
        const HostRun written = Zphost(refused + " -o " + kept);
        EXPECT_EQ(written.status, 1) << written.err;
        EXPECT_EQ(Slurp(kept), "the old bytes");
    }
    // A set taken, then one refused: still nothing.
    WriteFile(kept, "the old bytes");
    const HostRun later = Zphost("generate 'Dry Level' --set 0=100 --text 0=abc --format syx -o " + kept);
    EXPECT_EQ(later.status, 1) << later.err;
    EXPECT_EQ(Slurp(kept), "the old bytes");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()), {}), 1) << "no temporary file";
}

TEST(Zphost, TypeAndTableFormat) {
    const HostRun r = Zphost("generate 0x0201 --type 'VOICE CANCEL'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;  // heading and three records
    EXPECT_NE(lines[1].find("XG:Crs EffectType"), std::string::npos);
    EXPECT_NE(lines[1].find("VOICE CANCEL"), std::string::npos);
    EXPECT_NE(lines[1].find("f0 43 10 4c 02 01 20 55 00 f7"), std::string::npos);
    EXPECT_NE(lines[2].find("f0 43 10 4c 02 01 2b 08 f7"), std::string::npos);
    EXPECT_NE(lines[3].find("f0 43 10 4c 02 01 30 19 f7"), std::string::npos);
    // Columns line up: every message starts in the same column.
    const std::size_t column = lines[1].find("f0 43");
    for (std::size_t i = 2; i < lines.size(); ++i) EXPECT_EQ(lines[i].find("f0 43"), column);
}

TEST(Zphost, SyxWritesMessagesWithThePart) {
    const ScratchFolder scratch;
    const std::string file = scratch.File("detune.syx");
    const HostRun r = Zphost("generate Detune --format syx --part 3 -o " + file);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string bytes = Slurp(file);
    EXPECT_EQ(bytes, std::string("\xF0\x43\x10\x4C\x08\x02\x09\x08\x00\xF7", 10));

    const HostRun block = Zphost("generate 0x0200 --format syx");
    ASSERT_EQ(block.status, 0) << block.err;
    EXPECT_EQ(block.out.size(), 10u + 11u * 9u) << "HALL 1: the type and eleven one-byte parameters";
}

// A multi-part group written as bytes without --part is written for part 1,
// and zphost says so; with --part, or as a table, it has nothing to say.
TEST(Zphost, PartOneIsSaidWhereNoPartWasGiven) {
    const ScratchFolder scratch;
    const std::string warning =
        "zphost: warning: Detune's messages are for one part, and no --part names it: they are written for part 1 "
        "(--part N, 1 to 32, chooses the part)\n";
    const HostRun taken = Zphost("generate Detune --format syx -o " + scratch.File("one.syx"));
    ASSERT_EQ(taken.status, 0) << taken.err;
    EXPECT_EQ(taken.err, warning);
    EXPECT_EQ(Slurp(scratch.File("one.syx")), std::string("\xF0\x43\x10\x4C\x08\x00\x09\x08\x00\xF7", 10));
    for (const char* quiet : {"generate Detune --format syx --part 1", "generate Detune", "generate 0x0200 --format syx"}) {
        SCOPED_TRACE(quiet);
        const HostRun r = Zphost(quiet);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
    }
}

// A change line names the effect type in force: after an action that set the
// type record, the new type, not the one the list was made for.
TEST(Zphost, ChangeLinesNameTheTypeNowInForce) {
    const HostRun r = Zphost("generate 0x0200 --text 'Reverb Time=1.0' --text 'EffectType=ROOM 1' "
                             "--text 'Reverb Time=1.0' --set 0=0x0202 --set 1=7");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err,
              "set 1: Reverb Time 1.0s (HALL 1)\n"
              "set 0: EffectType ROOM 1\n"
              "set 1: Reverb Time 1.0s (ROOM 1)\n"
              "set 0: EffectType ROOM 3\n"
              "set 1: Reverb Time 1.0s (ROOM 3)\n");
}

// With --part, the table shows each message as syx and mid send it, the
// part byte in place of the placeholder 0xC2; hex keeps the record's bytes.
// Detune at its default: F0 43 10 4C 08 part 09, 128 as the nibbles 08 00.
TEST(Zphost, TableShowsTheMessageForThePart) {
    struct Case { const char* name; std::string args; const char* message; };
    const ScratchFolder scratch;
    const std::string setup = scratch.File("part.setup");
    WriteFile(setup, "Detune --part 5\nDetune\n");
    const Case cases[] = {
        {"PartGiven", "generate Detune --part 3", "f0 43 10 4c 08 02 09 08 00 f7"},
        {"NoPart", "generate Detune", "f0 43 10 4c 08 c2 09 08 00 f7"},
        {"HexKeepsTheRecord", "generate Detune --part 3 --format hex", " f0 43 10 4c 08 c2 09 08 00 f7 "},
        {"SetupStepsPart", "setup " + setup, "f0 43 10 4c 08 04 09 08 00 f7\n"},
        {"SetupStepWithoutPart", "setup " + setup, "f0 43 10 4c 08 c2 09 08 00 f7\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun r = Zphost(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

// A value the plug-in refuses (it answers 0) is followed by what the
// parameter takes: the texts of a table parameter by their ends, with an
// example near the number typed or a suggestion near the text; a number's
// range, unit and step. The texts come from the catalogue's value tables.
TEST(Zphost, RefusedValuesSayWhatTheParameterTakes) {
    struct Case { const char* name; std::string args; std::string note; };
    const ScratchFolder scratch;
    const std::string setup = scratch.File("refused.setup");
    WriteFile(setup, "\"XG System ON\"\n\"Reverb Parameter\" --text 1=1s\n");
    const Case cases[] = {
        {"TableTextWithAnotherUnit", "generate 0x0200 --text 1=1s",
         "zphost: --text 1=1s: Reverb Time takes one of 0.3s ... 30.0s, e.g. 1.0"},
        {"TableTextNearOne", "generate 0x0200 --text 'Reverb Time=2.15'",
         "zphost: --text Reverb Time=2.15: Reverb Time takes one of 0.3s ... 30.0s; did you mean \"2.1s\"?"},
        {"KiloHertzText", "generate 0x0200 --text 'LPF Cutoff=7k'",
         "zphost: --text LPF Cutoff=7k: LPF Cutoff takes one of 1.0kHz ... THRUHz, e.g. 7.0k"},
        {"NumberPastWhat64BitsHold", "generate 0x0200 --text 1=99999999999999999999999.9s",
         "zphost: --text 1=99999999999999999999999.9s: Reverb Time takes one of 0.3s ... 30.0s, e.g. 30.0"},
        {"DecimalsPastWhat64BitsHold", "generate 0x0200 --text 1=0.00000000000000000000000001s",
         "zphost: --text 1=0.00000000000000000000000001s: Reverb Time takes one of 0.3s ... 30.0s, e.g. 0.3"},
        {"NoNumberAtAll", "generate 0x0200 --text 3=short",
         "zphost: --text 3=short: Init Delay takes one of 0.1ms ... 99.3ms, e.g. 12.7"},
        {"FewTexts", "generate 0x0210 --text Connect=xyz",
         "zphost: --text Connect=xyz: Connect takes one of Insertion, System"},
        {"TextBegunSuggestsIt", "generate 0x0210 --text Connect=sys",
         "zphost: --text Connect=sys: Connect takes one of Insertion, System; did you mean \"System\"?"},
        {"NumberWithoutDigits", "generate 0x0210 --type 'DELAY LCR' --text 'Lch Delay=long'",
         "zphost: --text Lch Delay=long: Lch Delay takes a number from 0.1 to 1486.0 ms, in steps of 0.1"},
        {"TypeNameMisspelt", "generate 0x0200 --text 0=HALL3",
         "zphost: --text 0=HALL3: EffectType takes an effect type's name, one of HALL 1 ... Ensemble Detune; "
         "did you mean \"HALL 1\" or \"HALL 2\"?"},
        {"TypeValueNoTypeHas", "generate 0x0200 --set 0=5",
         "zphost: --set 0=5: EffectType takes the value of an effect type (MSB * 256 + LSB, 256 to 24833), or "
         "its name with --text"},
        {"InASetupStep", "setup " + setup,
         "zphost: " + setup + ":2: --text 1=1s: Reverb Time takes one of 0.3s ... 30.0s, e.g. 1.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun r = Zphost(c.args);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.note + "\n"), std::string::npos) << r.err;
    }
}

TEST(Zphost, EditingAnswersEachDialog) {
    struct Case { const char* name; const char* args; const char* err; std::string field; };
    // `field`: the value text expected in the hex line of record 0 or 2.
    // A cancelled edit is answered with 0 and is no fault.
    const Case cases[] = {
        {"NumericValue", "generate 'Dry Level' --edit 0=100", "edit 0: DryLevel 100\n", "100"},
        {"NumericCancel", "generate 'Dry Level' --edit-cancel 0", "edit 0: DryLevel: cancelled; stays 0\n", "0"},
        {"ListLine", "generate 0x0200 --edit 1=0.3", "edit 1: Reverb Time 0.3s (HALL 1)\n", "0.3s"},
        {"TypeName", "generate 0x0200 --edit '0=ROOM 1'", "edit 0: EffectType ROOM 1\n", "ROOM 1"},
        {"Calculator", "generate 0x0220 --type 'DELAY LCR' --edit 2=tempo=120,note=L4", "edit 2: Lch Delay 500.0ms (DELAY LCR)\n", "500.0ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun r = Zphost(std::string(c.args));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_NE(r.out.find("  " + c.field + " "), std::string::npos) << r.out;
    }
}

TEST(Zphost, ShowPrintsWhatTheDialogShowed) {
    const HostRun r = Zphost("generate 0x0200 --show --format hex");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.err);
    ASSERT_GE(lines.size(), 1u + 1u + 63u + 2u);
    EXPECT_EQ(lines[0], "dialog: Effecter");
    EXPECT_EQ(lines[1], "  ListBox1 listbox \"\" lines=63 selected=0");
    EXPECT_EQ(lines[2], "    0: HALL 1");
    EXPECT_EQ(lines[64], "    62: Ensemble Detune");
    EXPECT_EQ(lines[65], "  OK button \"OK\"");
}

}  // namespace

namespace {

// --quiet keeps standard error to errors and warnings, whatever the command:
// each case says something there without it, and under it only what is kept.
struct QuietCase {
    const char* name;
    const char* args;  // in a folder holding song.mid (docs/song.mid) and steps.setup; --quiet follows
    int status;
    const char* err;   // standard error under --quiet
};

const QuietCase kQuiet[] = {
    // name                 args                                                  status  standard error under --quiet
    {"ChangeLines",         "generate 0x0200 --text 'Reverb Time=1.0' -o list.txt", 0, ""},
    {"SetupSteps",          "setup steps.setup -o setup.mid",                     0, ""},
    {"SetupIntoASong",      "setup steps.setup --into song.mid -o song.mid",      0, ""},
    {"Decode",              "decode song.mid",                                    0, ""},
    {"DecodeAsSetup",       "decode song.mid --format setup",                     0, ""},
    {"WarningStays",        "generate Detune --text 0=1 -o detune.syx",            0,
     "zphost: warning: Detune's messages are for one part, and no --part names it: they are "
     "written for part 1 (--part N, 1 to 32, chooses the part)\n"},
    {"ErrorStays",          "generate 0x0200 --text Diffusion=5 --text 'Reverb Time=1'", 1,
     "zphost: --text Reverb Time=1: Reverb Time takes one of 0.3s ... 30.0s, e.g. 1.0\n"},
};

class Quiet : public ::testing::TestWithParam<QuietCase> {};

TEST_P(Quiet, KeepsErrorsAndWarnings) {
    const QuietCase& c = GetParam();
    const ScratchFolder scratch;
    std::filesystem::copy_file(ZPXG_DOCS_PATH "/song.mid", scratch.File("song.mid"));
    WriteFile(scratch.File("steps.setup"), "\"XG System ON\"\n"
                                           "\"Reverb Parameter\" --type \"ROOM 1\" --text \"Reverb Time=1.0\"\n"
                                           "Detune --text 0=-0.5 --part 3\n");
    const std::string in = "(cd '" + scratch.Path().string() + "' && " + ZPHOST_PATH + " --plugin " +
                           ZPXG_PLUGIN_PATH + " " + c.args;
    const HostRun loud = zpxg::testing::RunCommand(in + ")");
    ASSERT_EQ(loud.status, c.status) << loud.err;
    std::filesystem::copy_file(ZPXG_DOCS_PATH "/song.mid", scratch.File("song.mid"),
                               std::filesystem::copy_options::overwrite_existing);
    const HostRun quiet = zpxg::testing::RunCommand(in + " --quiet)");
    EXPECT_EQ(quiet.status, c.status);
    EXPECT_EQ(quiet.err, c.err);
    EXPECT_NE(loud.err, quiet.err) << "without --quiet the case says more";
    EXPECT_EQ(quiet.out, loud.out) << "--quiet leaves standard output alone";
}

INSTANTIATE_TEST_SUITE_P(Zphost, Quiet, ::testing::ValuesIn(kQuiet),
                         [](const ::testing::TestParamInfo<QuietCase>& info) { return std::string(info.param.name); });

}  // namespace

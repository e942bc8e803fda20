// Each XG effect block as zphost treats it: without --type the scripted
// user picks the block's own XG default type; a name of another type's
// parameter says which types have it; a type that an XG device does not
// take in the block is written with a warning, and decode notes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host_run.h"

namespace {

using zpxg::testing::HostRun;
using zpxg::testing::Lines;
using zpxg::testing::ScratchFolder;
using zpxg::testing::WriteFile;
using zpxg::testing::Zphost;

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (unsigned char c : bytes) {
        if (!s.empty()) s += ' ';
        s += digits[c >> 4];
        s += digits[c & 15];
    }
    return s;
}

// The XG default types, as XG's parameter change tables give each block's
// type message (MSB, LSB) at power-on.
struct DefaultCase {
    const char* name;
    const char* group;
    const char* typeMessage;
    const char* typeName;
    const char* firstParameter;  // record 1 of that type's list
};
const DefaultCase kDefaults[] = {
    // name         group                   type message                     type         record 1
    {"Reverb",     "Reverb Parameter",     "f0 43 10 4c 02 01 00 01 00 f7", "HALL 1",     "Reverb Time"},
    {"Chorus",     "Chorus Parameter",     "f0 43 10 4c 02 01 20 41 00 f7", "CHORUS 1",   "LFO Freq"},
    {"Variation",  "Variation Parameter",  "f0 43 10 4c 02 01 40 05 00 f7", "DELAY LCR",  "Connect"},
    {"Insertion1", "Insertion1 Parameter", "f0 43 10 4c 03 00 00 49 00 f7", "DISTORTION", "Part"},
    {"Insertion2", "Insertion2 Parameter", "f0 43 10 4c 03 01 00 49 00 f7", "DISTORTION", "Part"},
};

class BlockDefault : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(BlockDefault, GenerateSetupAndParamsStartFromTheBlocksOwnType) {
    const DefaultCase& c = GetParam();
    const std::string group = std::string("'") + c.group + "'";
    const HostRun generated = Zphost("generate " + group + " --only 0 --format syx");
    ASSERT_EQ(generated.status, 0) << generated.err;
    EXPECT_EQ(Hex(generated.out), c.typeMessage);

    const HostRun params = Zphost("params " + group + " --format tsv");
    ASSERT_EQ(params.status, 0) << params.err;
    const std::vector<std::string> rows = Lines(params.out);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_NE(rows[0].find(std::string("\t") + c.typeName + "\t"), std::string::npos) << rows[0];
    EXPECT_EQ(rows[1].rfind(std::string("1\t") + c.firstParameter + "\t", 0), 0u) << rows[1];

    // A stored step that names records by index means the default type's records.
    const ScratchFolder scratch;
    WriteFile(scratch.File("steps.txt"), std::string("\"") + c.group + "\" --only 0,1\n");
    const HostRun setup = Zphost("setup '" + scratch.File("steps.txt") + "' --format hex");
    ASSERT_EQ(setup.status, 0) << setup.err;
    EXPECT_NE(setup.out.find(c.typeMessage), std::string::npos) << setup.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockDefault, ::testing::ValuesIn(kDefaults),
                         [](const ::testing::TestParamInfo<DefaultCase>& i) { return std::string(i.param.name); });

TEST(BlockDefault, NamedRecordsOfTheDefaultTypeAreFound) {
    // Lch Delay is DELAY LCR's, the Variation block's own type.
    const HostRun r = Zphost("generate 'Variation Parameter' --edit 'Lch Delay=tempo=120,note=L4' --only 'Lch Delay'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("500.0ms"), std::string::npos) << r.out;
}

}  // namespace

namespace {

// A name that the list's type lacks: the types that have it, found in the
// plug-in's own lists, and what to add.
TEST(BlockNames, AnotherTypesParameterNamesTheTypesThatHaveIt) {
    struct Case {
        const char* name;
        const char* args;
        const char* said;
    };
    const Case cases[] = {
        {"LchDelayOnReverb", "generate 'Reverb Parameter' --text 'Lch Delay=100'",
         "zphost: --text: no record of HALL 1 is named \"Lch Delay\"; DELAY LCR, DELAY LR, DIST+DELAY and "
         "ODRV+DELAY have one: add --type \"DELAY LCR\"\n"},
        {"InAnOnlyList", "generate 'Chorus Parameter' --only 'Room Size'",
         "zphost: --only: no record of CHORUS 1 is named \"Room Size\"; Gate Reverb, Reverse Gate, Early "
         "Reflection 1 and Early Reflection 2 have one: add --type \"Gate Reverb\"\n"},
        {"NoTypeHasItStillSuggests", "generate 'Reverb Parameter' --text 'Reverb Tme=1.0'",
         "zphost: --text: no record is named \"Reverb Tme\"; did you mean \"Reverb Time\"?\n"},
        {"IndexPastTheList", "generate 'Reverb Parameter' --set 12=5",
         "zphost: --set: there is no record 12: records are 0 to 11\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun r = Zphost(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.said);
        EXPECT_EQ(r.out, "");
    }
}

// Reverb and Chorus take their own types on an XG device (QXGEdit's tables);
// Variation and Insertion take all of them.
constexpr const char* kReverbTypes =
    "HALL 1, HALL 2, ROOM 1, ROOM 2, ROOM 3, STAGE 1, STAGE 2, PLATE, WHITE ROOM, TUNNEL, BASEMENT";
constexpr const char* kChorusTypes =
    "CHORUS 1, CHORUS 2, CHORUS 3, CHORUS 4, CELESTE 1, CELESTE 2, CELESTE 3, CELESTE 4, Flanger 1, Flanger 2, "
    "Flanger 3";

TEST(BlockTypes, AStepWithATypeTheBlockDoesNotTakeIsWrittenWithAWarning) {
    struct Case {
        const char* name;
        const char* args;
        std::string warning;  // empty: none
    };
    const Case cases[] = {
        {"DelayInReverb", "generate 0x0200 --type 'DELAY LCR'",
         std::string("zphost: warning: DELAY LCR is no type of the Reverb block on an XG device, which takes ") +
             kReverbTypes + "; it is written as chosen\n"},
        {"CanyonInReverb", "generate 0x0200 --type CANYON",
         std::string("zphost: warning: CANYON is no type of the Reverb block on an XG device, which takes ") +
             kReverbTypes + "; it is written as chosen\n"},
        {"VoiceCancelInChorus", "generate 0x0201 --type 'VOICE CANCEL'",
         std::string("zphost: warning: VOICE CANCEL is no type of the Chorus block on an XG device, which takes ") +
             kChorusTypes + "; it is written as chosen\n"},
        {"TypeChangedByText", "generate 0x0201 --text '0=HALL 1'",
         "set 0: EffectType HALL 1\nzphost: warning: HALL 1 is no type of the Chorus block on an XG device, which "
         "takes " + std::string(kChorusTypes) + "; it is written as chosen\n"},
        {"FlangerInChorus", "generate 0x0201 --type 'Flanger 3'", ""},
        {"BasementInReverb", "generate 0x0200 --type BASEMENT", ""},
        {"HallInVariation", "generate 0x0210 --type 'HALL 1'", ""},
        {"ReverbTypeInInsertion", "generate 0x0221 --type 'WHITE ROOM'", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun r = Zphost(std::string(c.args) + " --only 0 --format syx");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, c.warning);
        EXPECT_EQ(r.out.size(), 10u) << "the type message is written all the same";
    }
}

TEST(BlockTypes, DecodeNotesATypeMessageTheBlockDoesNotTake) {
    const ScratchFolder scratch;
    // Chorus 55/00 (VOICE CANCEL) at offset 0, then Chorus CHORUS 2 (41/01), then Variation 55/00.
    WriteFile(scratch.File("types.syx"), std::string("\xF0\x43\x10\x4C\x02\x01\x20\x55\x00\xF7"
                                                     "\xF0\x43\x10\x4C\x02\x01\x20\x41\x01\xF7"
                                                     "\xF0\x43\x10\x4C\x02\x01\x40\x55\x00\xF7",
                                                     30));
    const HostRun r = Zphost("decode '" + scratch.File("types.syx") + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out).size(), 4u) << "a heading and the three changes: " << r.out;
    EXPECT_EQ(r.err, scratch.File("types.syx") +
                         ": offset 0: Chorus Parameter: VOICE CANCEL is no type of the Chorus block on an XG device, "
                         "which takes " + kChorusTypes + "\n" + scratch.File("types.syx") +
                         ": 3 XG parameter changes read\n");
}

}  // namespace

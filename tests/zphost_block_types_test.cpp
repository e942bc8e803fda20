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

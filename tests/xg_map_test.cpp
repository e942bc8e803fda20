// The XG map's API as a setup step uses it: a record found by group and
// name or index, a value read from its text in the forms people type, and
// the message written, each held to the bytes of the public XG tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/xg/xg_map.h"

namespace zphost {
namespace {

struct TextCase {
    const char* name;
    const char* group;
    const char* record;
    const char* text;
    int value;  // -1: refused
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

const TextCase kTexts[] = {
    {"SemitonesWithUnit", "System", "Transpose", "-12 semitones", 52},
    {"SemitonesWithoutUnit", "System", "Transpose", "-12", 52},
    {"PositiveWithoutSign", "Multi Part", "Note Shift", "12", 76},
    {"PositiveWithSign", "Multi Part", "Note Shift", "+12", 76},
    {"PastTheRange", "Multi Part", "Note Shift", "+25", -1},
    {"PanCaseIgnored", "Multi Part", "Pan", "l12", 52},
    {"PanCentre", "Multi Part", "Pan", "C", 64},
    {"PanRandom", "Multi Part", "Pan", "random", 0},
    {"EffectPanHasNoRandom", "Effect 1", "Reverb Pan", "Random", -1},
    {"NoteName", "Multi Part", "Note Limit Low", "C#3", 61},
    {"LowestNote", "Multi Part", "Note Limit Low", "C-2", 0},
    {"ProgramFromOne", "Multi Part", "Program Number", "128", 127},
    {"ProgramZeroIsNone", "Multi Part", "Program Number", "0", -1},
    {"ChannelOff", "Multi Part", "Rcv Channel", "OFF", 127},
    {"PartOfAnAdPart", "Effect 1", "Variation Part", "AD2", 65},
    {"Words", "Multi Part", "Part Mode", "drums1", 2},
    {"EqFrequencyInKilohertz", "Multi EQ", "EQ Frequency 4", "4.0kHz", 46},
    {"EqFrequencyWithoutUnit", "Multi EQ", "EQ Frequency 2", "500", 28},
    {"EqGain", "Multi EQ", "EQ Gain 3", "-6dB", 58},
    {"Detune", "Multi Part", "Detune", "-0.5Hz", 123},
    {"MasterTune", "System", "Master Tune", "+102.3 cents", 2047},
    {"EffectType", "Effect 1", "Variation Type", "5/0", 0x0500},
    {"Trigger", "System", "XG System ON", "on", 0},
};

class MapText : public ::testing::TestWithParam<TextCase> {};

TEST_P(MapText, ReadsAsPeopleTypeIt) {
    const TextCase& c = GetParam();
    const XgMapRecord* r = XgRecordNamed(c.group, c.record);
    ASSERT_NE(r, nullptr) << c.record;
    const std::optional<uint32_t> v = XgReadValue(*r, c.text);
    if (c.value < 0) {
        EXPECT_FALSE(v) << *v;
    } else {
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(*v, static_cast<uint32_t>(c.value));
    }
}

INSTANTIATE_TEST_SUITE_P(Map, MapText, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<uint8_t> Bytes(std::initializer_list<int> b) { return std::vector<uint8_t>(b.begin(), b.end()); }

// The messages of the tables' layout: Detune and Master Tune in nibbles, an
// effect type as MSB and LSB, the part, the note and the A/D part where the
// address puts them.
TEST(MapMessageBytes, AsTheTablesLayThemOut) {
    EXPECT_EQ(XgParameterChange(*XgRecordNamed("Multi Part", "Detune"), 3, -1, 123),
              Bytes({0xF0, 0x43, 0x10, 0x4C, 0x08, 0x02, 0x09, 0x07, 0x0B, 0xF7}));
    EXPECT_EQ(XgParameterChange(*XgRecordNamed("System", "Master Tune"), 0, -1, 0x0400),
              Bytes({0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0xF7}));
    EXPECT_EQ(XgParameterChange(*XgRecordNamed("Effect 1", "Variation Type"), 0, -1, 0x4A00, 2),
              Bytes({0xF0, 0x43, 0x12, 0x4C, 0x02, 0x01, 0x40, 0x4A, 0x00, 0xF7}));
    EXPECT_EQ(XgParameterChange(*XgRecordNamed("Drum Setup 2", "Level"), 0, 38, 100),
              Bytes({0xF0, 0x43, 0x10, 0x4C, 0x31, 0x26, 0x02, 0x64, 0xF7}));
    EXPECT_EQ(XgParameterChange(*XgRecordNamed("A/D Setup", "A/D Setup"), 2, -1, 1),
              Bytes({0xF0, 0x43, 0x10, 0x4C, 0x11, 0x00, 0x01, 0x01, 0xF7}));
    const uint8_t letters[] = {'O', 'K'};
    EXPECT_EQ(XgParameterChangeOfBytes(*XgRecordAt("Display", 0), 0, -1, 0, 30, letters),
              Bytes({0xF0, 0x43, 0x10, 0x4C, 0x06, 0x00, 0x1E, 'O', 'K', 0xF7}));
    EXPECT_EQ(XgRecordAt("Display", 1), XgRecordNamed("display", "BITMAP"));
    EXPECT_EQ(XgRecordAt("Multi Part", 0x0B), XgRecordNamed("Multi Part", "Volume"));
    EXPECT_EQ(XgRecordAt("Multi Part", 0x0A), nullptr);  // Detune's second byte
}

// Defaults by part: part 10 is the drum part; each part receives its own channel.
TEST(MapDefaults, DependOnThePartWhereTheTablesSaySo) {
    const XgMapRecord& reserve = *XgRecordNamed("Multi Part", "Element Reserve");
    const XgMapRecord& msb = *XgRecordNamed("Multi Part", "Bank Select MSB");
    const XgMapRecord& mode = *XgRecordNamed("Multi Part", "Part Mode");
    const XgMapRecord& channel = *XgRecordNamed("Multi Part", "Rcv Channel");
    EXPECT_EQ(XgDefault(reserve, 10), 0u);
    EXPECT_EQ(XgDefault(reserve, 1), 2u);
    EXPECT_EQ(XgDefault(msb, 10), 127u);
    EXPECT_EQ(XgDefault(msb, 9), 0u);
    EXPECT_EQ(XgDefault(mode, 10), 2u);
    EXPECT_EQ(XgDefault(mode, 11), 0u);
    EXPECT_EQ(XgDefault(channel, 5), 4u);
    EXPECT_FALSE(XgDefault(*XgRecordNamed("Multi Part", "EQ Bass Gain"), 1));
}

}  // namespace
}  // namespace zphost

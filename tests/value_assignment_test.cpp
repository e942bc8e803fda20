// Setting a record's value from a number or a text: what reaches the value,
// the value text and the message's data bytes, and what stays untouched.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "catalogue/effect_types.h"
#include "plugin/abi.h"
#include "tests/record_fixture.h"

namespace zpxg {
namespace {

using testing::RecordFixture;

// Records as generation writes them: group, ItemKey (MSB, LSB, size, slot), message length.
struct Rec { uint32_t group; uint32_t key; uint16_t length; };
// Length 9 goes with one data byte and length 10 with two. Outside the effect groups the group
// alone decides what the value means, so these records can do with an ItemKey of 0.
constexpr Rec kDryLevel{0x0411, 0, 9};
constexpr Rec kMwPitch{0x041D, 0, 9};
constexpr Rec kMasterVolume{0x0004, 0, 9};
constexpr Rec kSystemOn{0x007E, 0, 9};
constexpr Rec kDetune{0x0409, 0, 10};
// The key packs four bytes, highest first: 0x05000210 is MSB 5, LSB 0, size 2, slot 0x10.
// Parameter n has slot 0x0F + n, so parameter 6 is at 0x15 and parameter 13 at 0x1C.
constexpr Rec kLchDelay{0x0220, 0x05000210, 10};        // DELAY LCR parameter 1, two bytes
constexpr Rec kLoFiResonance{0x0200, 0x5E000115, 9};    // LO-FI parameter 6
constexpr Rec kThreshold{0x0220, 0x53000112, 9};        // COMPRESSOR parameter 3
constexpr Rec kReverbTime{0x0200, 0x01000110, 9};       // HALL 1 parameter 1
// The key still says size 1, but the message has room for two data bytes. The length decides how
// many are sent: 18 goes out as 0x00 0x12 here and as a single 0x12 in kReverbTime.
constexpr Rec kVarReverbTime{0x0210, 0x01000110, 10};   // the same in Variation: two bytes
constexpr Rec kDryWet{0x0200, 0x01000119, 9};           // HALL 1 parameter 10
constexpr Rec kErRev{0x0200, 0x0100011C, 9};            // HALL 1 parameter 13
constexpr Rec kPart{0x0210, 0x01000102, 9};
// Slot 0 holds the effect type itself. Its value repeats the upper half of the key, MSB * 256 +
// LSB, so both have to change together when another type is set.
constexpr Rec kHall1Type{0x0200, 0x01000200, 10};
constexpr Rec kAuralType{0x0200, 0x51000200, 10};
constexpr Rec kChorus1Type{0x0201, 0x41000200, 10};
constexpr Rec kEarly1Type{0x0210, 0x09000200, 10};      // Early Reflection 1, 9/0
constexpr Rec kEarly2Type{0x0210, 0x09010200, 10};      // Early Reflection 2, 9/1: the same cut name

// What an accepted call leaves behind. The size of data matters as well as its content: the test
// allows changes in exactly that many data bytes and compares the ones after them with the old
// record.
struct Expect {
    uint32_t value;
    const char* text;
    std::vector<uint8_t> data;
    uint32_t itemKey = 0xFFFFFFFF;  // unchanged unless given
};

struct SetCase {
    const char* name;
    Rec rec;
    uint32_t start;
    // Unsigned, as zpSetValue takes it: 0xFFFFFFFF is a very large number and not -1, which is why
    // it is clamped to the maximum of 127 instead of the minimum.
    std::optional<uint32_t> number;  // zpSetValue, else zpSetString with `text`
    const char* text;
    std::optional<Expect> expect;    // none: the call answers 0 and nothing changes
};

// Numbers are clamped to the range, and texts are read first and clamped afterwards: "-70" gives
// -70 + 64 = -6, which rises to 40. Two data bytes are split in one of three ways. Most parameters
// use 7 bits each, 3333 = 26 * 128 + 5 giving 0x1A 0x05. Detune uses 4 bits each, 123 = 7 * 16 +
// 11 giving 0x07 0x0B. Effect types use whole bytes, 0x4108 giving 0x41 0x08. Types are not
// clamped: a number or name that matches no type is refused.
const SetCase kCases[] = {
    {"DryLevelClampsHigh", kDryLevel, 0, 200, nullptr, Expect{127, "127", {0x7F}}},
    {"DryLevelMinusOneIsHigh", kDryLevel, 0, 0xFFFFFFFF, nullptr, Expect{127, "127", {0x7F}}},
    {"MwPitchClampsLow", kMwPitch, 64, 0, nullptr, Expect{40, "-24", {0x28}}},
    {"MasterVolumeTop", kMasterVolume, 0, 300, nullptr, Expect{127, "127", {0x7F}}},
    {"SystemOnIsAlwaysZero", kSystemOn, 0, 99, nullptr, Expect{0, "0.00", {0x00}}},
    {"LchDelay3333", kLchDelay, 1, 3333, nullptr, Expect{3333, "333.3ms", {0x1A, 0x05}}},
    {"LchDelayTop", kLchDelay, 1, 14860, nullptr, Expect{14860, "1486.0ms", {0x74, 0x0C}}},
    {"LchDelayAboveTop", kLchDelay, 1, 20000, nullptr, Expect{14860, "1486.0ms", {0x74, 0x0C}}},
    {"DefaultBelowMinimumRises", kLoFiResonance, 0, 0, nullptr, Expect{10, "1.0", {0x0A}}},
    {"DetuneBelowCentre", kDetune, 128, 123, nullptr, Expect{123, "-0.5Hz", {0x07, 0x0B}}},
    {"DetuneTop", kDetune, 128, 300, nullptr, Expect{255, "12.7Hz", {0x0F, 0x0F}}},
    {"DetuneBottom", kDetune, 128, 0, nullptr, Expect{0, "-12.8Hz", {0x00, 0x00}}},
    {"VariationOneByteParamSendsTwo", kVarReverbTime, 0, 18, nullptr, Expect{18, "2.1s", {0x00, 0x12}}},
    {"PartShowsOneHigher", kPart, 0, 31, nullptr, Expect{31, "32", {0x1F}}},
    {"Chorus1TypeBytes", kChorus1Type, 0x4100, 0x4100, nullptr, Expect{0x4100, "CHORUS 1", {0x41, 0x00}}},
    {"AuralExciterNameIsCut", kAuralType, 0x5100, 0x5100, nullptr, Expect{0x5100, "AURAL EXCITER(R", {0x51, 0x00}}},
    // A number that names another type switches the ItemKey with it.
    {"TypeNumberSwitchesType", kHall1Type, 0x0100, 0x0200, nullptr, Expect{0x0200, "ROOM 1", {0x02, 0x00}, 0x02000200}},
    {"TypeNumberNamingNothing", kHall1Type, 0x0100, 0xFFFF, nullptr, std::nullopt},
    {"TypeNumberZero", kHall1Type, 0x0100, 0, nullptr, std::nullopt},

    {"MwPitchFromText", kMwPitch, 64, std::nullopt, "-30", Expect{40, "-24", {0x28}}},
    {"NegativeReadingClampsLow", kMwPitch, 64, std::nullopt, "-70", Expect{40, "-24", {0x28}}},
    {"HighReadingClampsHigh", kMwPitch, 64, std::nullopt, "+50", Expect{87, "23", {0x57}}},
    {"ThresholdFarBelow", kThreshold, 100, std::nullopt, "-200", Expect{79, "-48dB", {0x4F}}},
    {"TenthsTruncate", kLchDelay, 1, std::nullopt, "12.34", Expect{123, "12.3ms", {0x00, 0x7B}}},
    {"TenthsWithUnit", kLchDelay, 1, std::nullopt, "333.3ms", Expect{3333, "333.3ms", {0x1A, 0x05}}},
    {"TableChoiceWithUnit", kReverbTime, 0, std::nullopt, "2.1s", Expect{18, "2.1s", {0x12}}},
    {"TableChoiceWithoutUnit", kReverbTime, 0, std::nullopt, "30.0", Expect{69, "30.0s", {0x45}}},
    {"PartChoice", kPart, 0, std::nullopt, "32", Expect{31, "32", {0x1F}}},
    {"DryWetShownForm", kDryWet, 64, std::nullopt, "D10>W", Expect{54, "D10>W", {0x36}}},
    {"DryWetSignedNumber", kDryWet, 64, std::nullopt, "10", Expect{74, "D<W10", {0x4A}}},
    {"ErRevShownForm", kErRev, 50, std::nullopt, "E=R", Expect{64, "E=R", {0x40}}},
    {"ErRevSignedNumber", kErRev, 50, std::nullopt, "-10", Expect{54, "E10>R", {0x36}}},
    {"PlainWithBlanks", kDryLevel, 0, std::nullopt, "  100 ", Expect{100, "100", {0x64}}},
    {"DetuneFromText", kDetune, 128, std::nullopt, "-0.5Hz", Expect{123, "-0.5Hz", {0x07, 0x0B}}},
    {"TypeByName", kHall1Type, 0x0100, std::nullopt, "room 1", Expect{0x0200, "ROOM 1", {0x02, 0x00}, 0x02000200}},
    {"TypeByNumber", kHall1Type, 0x0100, std::nullopt, "65/8", Expect{0x4108, "CHORUS 4", {0x41, 0x08}, 0x41080200}},
    {"TypeByCutName", kHall1Type, 0x0100, std::nullopt, "AURAL EXCITER(R", Expect{0x5100, "AURAL EXCITER(R", {0x51, 0x00}, 0x51000200}},
    // "Early Reflectio" is the shown text of both Early Reflection types:
    // the record's own type wins, otherwise the first of them.
    {"CutNameOfTheShownType", kEarly2Type, 0x0901, std::nullopt, "Early Reflectio", Expect{0x0901, "Early Reflectio", {0x09, 0x01}, 0x09010200}},
    {"CutNameOfTheFirstShown", kEarly1Type, 0x0900, std::nullopt, "early reflectio", Expect{0x0900, "Early Reflectio", {0x09, 0x00}, 0x09000200}},
    {"CutNameFromAnotherType", kHall1Type, 0x0100, std::nullopt, "Early Reflectio", Expect{0x0900, "Early Reflectio", {0x09, 0x00}, 0x09000200}},
    {"FullNameOverTheShownType", kEarly2Type, 0x0901, std::nullopt, "Early Reflection 1", Expect{0x0900, "Early Reflectio", {0x09, 0x00}, 0x09000200}},
    {"TypeNameUnknown", kHall1Type, 0x0100, std::nullopt, "HALL 9", std::nullopt},
    {"TextWithoutNumber", kDryLevel, 5, std::nullopt, "abc", std::nullopt},
    {"EmptyText", kDryLevel, 5, std::nullopt, "", std::nullopt},
    {"TrailingJunk", kMwPitch, 64, std::nullopt, "7x", Expect{71, "7", {0x47}}},
    {"NoSuchChoice", kReverbTime, 0, std::nullopt, "2.15", std::nullopt},
};

// Runs once for each entry of kCases; the entry decides whether the number or the text call is
// made.
class SetValueCases : public ::testing::TestWithParam<SetCase> {};

// Takes a copy of the record before the call and compares it afterwards, so that a write to a
// place nobody thought of is found as well as a wrong value.
TEST_P(SetValueCases, WritesValueTextAndDataBytesOnly) {
    const SetCase& c = GetParam();
    RecordFixture r(c.rec.group, c.rec.key, c.start, c.rec.length);
    const std::vector<uint8_t> before = r.all();
    // 77 is an arbitrary result code. It must not be 0, since 0 is the answer of a refused call
    // and the two outcomes could not be told apart.
    const int32_t result = c.number ? zpSetValue(r.record(), 77, *c.number) : zpSetString(r.record(), 77, c.text);
    // Checked first and with ASSERT: once something has been written outside the record, the
    // comparisons below say little.
    ASSERT_TRUE(r.GuardsIntact());
    if (!c.expect) {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(r.all(), before) << "a refused call changed the record";
        return;
    }
    EXPECT_EQ(result, 77);
    EXPECT_EQ(r.value(), c.expect->value);
    EXPECT_EQ(r.valueText(), c.expect->text);
    const std::vector<uint8_t> field = r.valueTextField();
    // The rest of the text field has to be zero, so that a short text does not leave the tail of a
    // longer one behind it.
    for (std::size_t i = std::string(c.expect->text).size(); i < field.size(); ++i) EXPECT_EQ(field[i], 0) << i;
    for (std::size_t i = 0; i < c.expect->data.size(); ++i) EXPECT_EQ(r.data(static_cast<int>(i)), c.expect->data[i]) << "data byte " << i;
    EXPECT_EQ(r.itemKey(), c.expect->itemKey == 0xFFFFFFFF ? c.rec.key : c.expect->itemKey);
    // Everything but value, ItemKey, value text and data bytes stays.
    std::vector<uint8_t> after = r.all();
    // Offsets count from the start of the record, which follows the leading guard bytes. Bytes 8
    // to 15 are value and ItemKey, 48 to 63 the value text, and the data bytes start at 73. With
    // one data byte only 73 is blanked, so a stray second byte at 74 still shows up as a
    // difference.
    auto blank = [&](std::vector<uint8_t>& v) {
        const std::size_t g = RecordFixture::kGuard;
        for (std::size_t i = 8; i < 16; ++i) v[g + i] = 0;
        for (std::size_t i = 48; i < 64; ++i) v[g + i] = 0;
        for (std::size_t i = 0; i < c.expect->data.size(); ++i) v[g + 73 + i] = 0;
    };
    std::vector<uint8_t> expected = before;
    blank(expected);
    blank(after);
    EXPECT_EQ(after, expected);
}

// The case name becomes part of the test name, so it must be unique in the table and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Records, SetValueCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetValue, RecordsThatNothingGovernsStayUntouched) {
    struct Case { const char* name; Rec rec; };
    // Each key is wrong in one respect. Slot 15 lies just below parameter 1 at slot 16, and slot
    // 32 would be a parameter 17. The last record has a valid type and slot, but that type leaves
    // the slot empty.
    const Case cases[] = {
        {"UnknownGroup", {0x0005, 0, 9}},
        {"UnknownBlock", {0x0202, 0x01000110, 9}},
        {"NoSuchType", {0x0200, 0x00000110, 9}},
        {"Slot3", {0x0200, 0x01000103, 9}},
        {"Slot15", {0x0200, 0x0100010F, 9}},
        {"Slot32", {0x0200, 0x01000120, 9}},
        {"EmptyParameterSlot", {0x0201, 0x55000110, 9}},  // VOICE CANCEL has no parameter 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record starts at 5 while both calls offer 10, so a value written in spite of the
        // refusal would be seen.
        RecordFixture r(c.rec.group, c.rec.key, 5, c.rec.length);
        const std::vector<uint8_t> before = r.all();
        EXPECT_EQ(zpSetValue(r.record(), 9, 10), 0);
        EXPECT_EQ(zpSetString(r.record(), 9, "10"), 0);
        EXPECT_EQ(zpEditPluginData(nullptr, r.record(), 9), 0);
        EXPECT_EQ(r.all(), before);
    }
}

// Code 0 looks the same as a refusal, so the returned code alone proves nothing there. The value
// is therefore checked too: 6 shows that the second call has really written.
TEST(SetValue, ResultCodeComesBackUnchanged) {
    for (int32_t code : {0, 1, -1, 123456, INT32_MIN}) {
        SCOPED_TRACE(code);
        RecordFixture r(kDryLevel.group, 0, 0);
        EXPECT_EQ(zpSetValue(r.record(), code, 5), code);
        EXPECT_EQ(zpSetString(r.record(), code, "6"), code);
        EXPECT_EQ(r.value(), 6u);
    }
}

// The key matches no effect type, yet the call succeeds and leaves it alone: only the effect
// groups look at their ItemKey.
TEST(SetValue, OtherGroupsIgnoreTheirItemKey) {
    RecordFixture r(kDryLevel.group, 0xDEADBEEF, 0);
    EXPECT_EQ(zpSetValue(r.record(), 1, 100), 1);
    EXPECT_EQ(r.valueText(), "100");
    EXPECT_EQ(r.itemKey(), 0xDEADBEEF);
}

// A length of 12 is neither of the two lengths that have a known place for data bytes. The call
// still counts as done, with value and text updated, but the message is left as it was.
TEST(SetValue, UnusualMessageLengthGetsNoDataBytes) {
    RecordFixture r(kDryLevel.group, 0, 0, 12);
    const std::vector<uint8_t> before = r.all();
    EXPECT_EQ(zpSetValue(r.record(), 1, 100), 1);
    EXPECT_EQ(r.value(), 100u);
    EXPECT_EQ(r.valueText(), "100");
    // Compares from the start of the message to the end of the copy, which takes in the trailing
    // guard bytes.
    EXPECT_TRUE(std::equal(before.begin() + RecordFixture::kGuard + ZP_RECORD_SYSEX, before.end(),
                           r.all().begin() + RecordFixture::kGuard + ZP_RECORD_SYSEX));
}

// The second call starts from 777 instead of 1, so equal records show that the result does not
// depend on the value that was there before.
TEST(SetValue, SettingTwiceIsLikeSettingOnce) {
    RecordFixture once(kLchDelay.group, kLchDelay.key, 1, 10), twice(kLchDelay.group, kLchDelay.key, 1, 10);
    zpSetValue(once.record(), 1, 777);
    zpSetValue(twice.record(), 1, 777);
    zpSetValue(twice.record(), 1, 777);
    EXPECT_EQ(once.all(), twice.all());
}

// Whatever type a record shows, its own value text reads back as that type,
// though two long names are cut to the same text.
TEST(SetString, AnEffectTypeRecordsOwnTextReadsBackAsItsType) {
    for (int t = 0; t < kEffectTypeCount; ++t) {
        const EffectTypeEntry& type = EffectTypeTable[t];
        // For CHORUS 4, 65/8, the number is 65 * 256 + 8 = 0x4108 and the key 0x41080200.
        const uint32_t number = type.typeMsb * 256u + type.typeLsb;
        const uint32_t key = number << 16 | 0x0200;  // data size 2, slot 0
        RecordFixture r(0x0210, key, number, 10, 0x02, 0x01, 0x40);
        // Setting the number the record already has makes the plug-in write its own text, which is
        // then fed back below.
        ASSERT_EQ(zpSetValue(r.record(), 1, number), 1) << type.name;
        const std::string shown = r.valueText();
        // For Early Reflection 2 the text is "Early Reflectio", which also fits type 9/0. It comes
        // back as 0x0901 only because the record still shows that type when the text is read.
        EXPECT_EQ(zpSetString(r.record(), 1, shown.c_str()), 1) << type.name;
        EXPECT_EQ(r.value(), number) << type.name << " shown as " << shown;
        EXPECT_EQ(r.itemKey(), key) << type.name << " shown as " << shown;
    }
}

// A null record and a null text are both refused with 0. The text call must not take null for an
// empty number and set the value to 0, hence the start value of 3.
TEST(SetValue, NullPointersWriteNothing) {
    EXPECT_EQ(zpSetValue(nullptr, 1, 5), 0);
    EXPECT_EQ(zpSetString(nullptr, 1, "5"), 0);
    RecordFixture r(kDryLevel.group, 0, 3);
    const std::vector<uint8_t> before = r.all();
    EXPECT_EQ(zpSetString(r.record(), 1, nullptr), 0);
    EXPECT_EQ(r.all(), before);
}

}  // namespace
}  // namespace zpxg

// Showing numeric values as text and reading values back from text.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "catalogue/param_descriptor.h"
#include "catalogue/value_reading.h"
#include "catalogue/value_text.h"

namespace zpxg {
namespace {

// The ends of int32 serve two purposes here: the longest texts come from them, and readings that
// are too large must stop at them instead of wrapping round.
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();

// Descriptors as the catalogue holds them.
//                                     size  min    max  default  displayType                unit  shortName
constexpr ParamDescriptor kLchDelay   {2,    1, 14860,   3333,   DisplayType::Tenths,       "ms", "Lch Delay"};
// Shown as value - 64, so the range 40 to 87 reads as -24 to 23.
constexpr ParamDescriptor kMwPitch    {1,   40,    87,     64,   DisplayType::Offset64,     "",   "MW Pitch"};
constexpr ParamDescriptor kEqLowGain  {1,   52,    76,     64,   DisplayType::Offset64,     "dB", "EQ Low Gain"};
constexpr ParamDescriptor kDryLevel   {1,    0,   127,      0,   DisplayType::Plain,        "",   "DryLevel"};
// Shown as (value - 128) / 10, so 0 to 255 covers -12.8 to 12.7 and 128 is the centre.
constexpr ParamDescriptor kDetune     {2,    0,   255,    128,   DisplayType::DetuneHz,     "Hz", "Detune"};
// The distance from 64 is shown together with the side that is stronger: 1 is D63>W, 64 is D=W and
// 127 is D<W63. Starting at 1 keeps both sides equally long.
constexpr ParamDescriptor kDryWet     {1,    1,   127,     64,   DisplayType::DryWet,       "",   "Dry/Wet"};
constexpr ParamDescriptor kErRevBal   {1,    1,   127,     64,   DisplayType::ErRevBalance, "",   "ER/Rev Bal."};
// Shown as value - 127, so 79 to 121 reads as -48 to -6.
constexpr ParamDescriptor kThreshold  {1,   79,   121,    100,   DisplayType::Offset127,    "dB", "Threshold"};
// The value is a type number, MSB * 256 + LSB, so the range is that of two bytes and does not mean
// that every number in it names a type.
constexpr ParamDescriptor kEffectType {2,    0, 65535,      0,   DisplayType::EffectType,   "",   "EffectType"};
// A small number as display type selects a value table, and the value is then the index of a
// choice in it, not a quantity.
constexpr ParamDescriptor kLfoFreq    {1,    0,   127,      6,   0,                         "Hz", "LFO Freq"};
constexpr ParamDescriptor kReverbTime {1,    0,    69,     18,   3,                         "s",  "Reverb Time"};
// The maximum is below the end of the table: "200.0" stands at index 127 and must not be offered
// by this parameter, which ends at index 63.
constexpr ParamDescriptor kInitDelay  {1,    0,    63,      8,   4,                         "ms", "Init Delay"};
constexpr ParamDescriptor kHpfCutoff  {1,    0,    52,     13,   11,                        "Hz", "HPF Cutoff"};
constexpr ParamDescriptor kConnect    {1,    0,     1,      0,   13,                        "",   "Connect"};
// No descriptor of the catalogue has code 107.
constexpr ParamDescriptor kUnknown    {1,    0,   127,      0,   107,                       "",   "Unknown"};

// ---------------------------------------------------------------------------
// FormatValueText

struct FormatCase {
    const char* name;
    // A pointer keeps the table entries short and literal. The descriptors are constants at
    // namespace scope, so they outlive the tests.
    const ParamDescriptor* descriptor;
    int32_t value;
    // Without the unit, which is not part of this text: 3333 is expected as "333.3" although the
    // descriptor has "ms".
    const char* expected;
};
// GoogleTest prints the parameter of a failed case through this operator. Without it, it would
// fall back on dumping the bytes of the struct. It has to stand in the namespace of the type to be
// found.
std::ostream& operator<<(std::ostream& os, const FormatCase& c) { return os << c.name; }

// Largest texts: every reading of an int32 must fit the 15 characters whole.
//  Offset127 of INT32_MIN: -2147483648 - 127 = -2147483775.
//  DryWet of INT32_MAX: 2147483647 - 64 = 2147483583 after "D<W".
//  Tenths of INT32_MIN: -214748364 tenths and 8.
constexpr FormatCase kFormatCases[] = {
    // name                      descriptor    value       expected
    {"Tenths_0",                 &kLchDelay,   0,          "0.0"},
    {"Tenths_5",                 &kLchDelay,   5,          "0.5"},
    {"Tenths_9",                 &kLchDelay,   9,          "0.9"},
    {"Tenths_10",                &kLchDelay,   10,         "1.0"},
    {"Tenths_3333",              &kLchDelay,   3333,       "333.3"},
    {"Tenths_14860",             &kLchDelay,   14860,      "1486.0"},
    {"Tenths_Int32Min",          &kLchDelay,   kInt32Min,  "-214748364.8"},
    {"Offset64_64",              &kMwPitch,    64,         "0"},
    {"Offset64_40",              &kMwPitch,    40,         "-24"},
    {"Offset64_87_NoPlusSign",   &kMwPitch,    87,         "23"},
    {"Offset64_52",              &kEqLowGain,  52,         "-12"},
    {"Plain_0",                  &kDryLevel,   0,          "0"},
    {"Plain_127",                &kDryLevel,   127,        "127"},
    {"Plain_Int32Min",           &kDryLevel,   kInt32Min,  "-2147483648"},
    {"Detune_0",                 &kDetune,     0,          "-12.8"},
    {"Detune_123",               &kDetune,     123,        "-0.5"},
    {"Detune_128",               &kDetune,     128,        "0.0"},
    {"Detune_133",               &kDetune,     133,        "0.5"},
    {"Detune_255",               &kDetune,     255,        "12.7"},
    {"DryWet_1",                 &kDryWet,     1,          "D63>W"},
    {"DryWet_63",                &kDryWet,     63,         "D1>W"},
    {"DryWet_64",                &kDryWet,     64,         "D=W"},
    {"DryWet_65",                &kDryWet,     65,         "D<W1"},
    {"DryWet_127",               &kDryWet,     127,        "D<W63"},
    {"DryWet_Int32Max",          &kDryWet,     kInt32Max,  "D<W2147483583"},
    {"ErRevBalance_1",           &kErRevBal,   1,          "E63>R"},
    {"ErRevBalance_54",          &kErRevBal,   54,         "E10>R"},
    {"ErRevBalance_64",          &kErRevBal,   64,         "E=R"},
    {"ErRevBalance_74",          &kErRevBal,   74,         "E<R10"},
    {"ErRevBalance_127",         &kErRevBal,   127,        "E<R63"},
    {"Offset127_79",             &kThreshold,  79,         "-48"},
    {"Offset127_121",            &kThreshold,  121,        "-6"},
    {"Offset127_127",            &kThreshold,  127,        "0"},
    {"Offset127_Int32Min",       &kThreshold,  kInt32Min,  "-2147483775"},
    {"TableCode_Empty",          &kReverbTime, 18,         ""},
    {"EffectType_Empty",         &kEffectType, 0x0100,     ""},
    {"UnknownCode_Empty",        &kUnknown,    5,          ""},
};

// Values are formatted without clamping, hence the cases outside a descriptor's range. Table
// codes, effect types and unknown codes give an empty text, which tells the caller that the text
// has to come from somewhere else.
class FormatValueTextTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatValueTextTest, ShowsTheValue) {
    const FormatCase& c = GetParam();
    // The string is built within the same expression, while the object returned by FormatValueText
    // still exists, so the view cannot outlive what it looks at.
    EXPECT_EQ(std::string(FormatValueText(*c.descriptor, c.value).view()), c.expected);
}

// Test names are taken from the table, so names must be unique there and have no characters but
// letters, digits and underscores; a minus sign is spelled out as in Offset64_Minus24.
INSTANTIATE_TEST_SUITE_P(Cases, FormatValueTextTest, testing::ValuesIn(kFormatCases),
                         [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// ParseValueText

struct ParseCase {
    const char* name;
    const ParamDescriptor* descriptor;
    const char* text;  // may be null
    // There is no way to report a failure here. A text without a number counts as 0 and then gets
    // the offset of its display type, so "abc" gives 0 for Tenths, 64 for Offset64 and 128 for
    // Detune. The result is not clamped: "-200" gives -200 + 127 = -73 for Threshold.
    int32_t expected;
};
std::ostream& operator<<(std::ostream& os, const ParseCase& c) { return os << c.name; }

// Readings near the int32 ends, worked out by hand:
//  Offset64 "-2147483700": -2147483700 + 64 = -2147483636, inside the range,
//  so the offset is added before the cut to 32 bits.
//  Detune "-214748377": -2147483770 tenths + 128 = -2147483642, likewise.
constexpr ParseCase kParseCases[] = {
    // name                            descriptor    text                        expected
    {"Tenths_1486",                    &kLchDelay,   "1486",                     14860},
    {"Tenths_1486_09_Truncates",       &kLchDelay,   "1486.09",                  14860},
    {"Tenths_LeadingBlank",            &kLchDelay,   " 0.5",                     5},
    {"Tenths_12_34",                   &kLchDelay,   "12.34",                    123},
    {"Tenths_0_05",                    &kLchDelay,   "0.05",                     0},
    {"Tenths_Minus1",                  &kLchDelay,   "-1",                       -10},
    {"Tenths_0_7_Exact",               &kLchDelay,   "0.7",                      7},
    {"Tenths_83_3_Exact",              &kLchDelay,   "83.3",                     833},
    {"Tenths_Exponent",                &kLchDelay,   "1.5e2",                    1500},
    {"Tenths_TrailingText",            &kLchDelay,   "333.3ms",                  3333},
    {"Tenths_NoNumber",                &kLchDelay,   "abc",                      0},
    {"Tenths_Null",                    &kLchDelay,   nullptr,                    0},
    {"Offset64_Minus24",               &kMwPitch,    "-24",                      40},
    {"Offset64_Plus23",                &kMwPitch,    "+23",                      87},
    {"Offset64_NoNumber",              &kMwPitch,    "abc",                      64},
    {"Offset64_7x",                    &kMwPitch,    "7x",                       71},
    {"Offset64_StopsAtPoint",          &kMwPitch,    "7.9",                      71},
    {"Plain_TwoBlanks",                &kDryLevel,   "  12",                     12},
    {"Plain_Empty",                    &kDryLevel,   "",                         0},
    {"Plain_Null",                     &kDryLevel,   nullptr,                    0},
    {"ErRevBalance_10",                &kErRevBal,   "10",                       74},
    {"ErRevBalance_Minus10",           &kErRevBal,   "-10",                      54},
    {"ErRevBalance_ShownFormNotRead",  &kErRevBal,   "E<R10",                    64},
    {"DryWet_10",                      &kDryWet,     "10",                       74},
    {"DryWet_ShownFormNotRead",        &kDryWet,     "D10>W",                    64},
    {"Offset127_Minus48",              &kThreshold,  "-48",                      79},
    {"Offset127_Minus200",             &kThreshold,  "-200",                     -73},
    {"Detune_Minus0_5",                &kDetune,     "-0.5",                     123},
    {"Detune_12_7",                    &kDetune,     "12.7",                     255},
    {"Detune_Minus12_8",               &kDetune,     "-12.8",                    0},
    {"Detune_0",                       &kDetune,     "0",                        128},
    {"Detune_NoNumber",                &kDetune,     "abc",                      128},
    {"Detune_Null",                    &kDetune,     nullptr,                    128},
    {"TableCode_ReadsZero",            &kReverbTime, "2.1",                      0},
    {"EffectType_ReadsZero",           &kEffectType, "256",                      0},
    {"UnknownCode_ReadsZero",          &kUnknown,    "12",                       0},
    {"Plain_HugeSaturates",            &kDryLevel,   "99999999999999999999",     kInt32Max},
    {"Plain_HugeNegativeSaturates",    &kDryLevel,   "-99999999999999999999",    kInt32Min},
    {"Offset64_SaturatesAfterOffset",  &kMwPitch,    "2147483647",               kInt32Max},
    {"Offset64_OffsetBeforeCut",       &kMwPitch,    "-2147483700",              -2147483636},
    {"Tenths_HugeSaturates",           &kLchDelay,   "99999999999999999999",     kInt32Max},
    {"Tenths_BeyondDoubleSaturates",   &kLchDelay,   "1e400",                    kInt32Max},
    {"Tenths_BeyondDoubleNegative",    &kLchDelay,   "-1e400",                   kInt32Min},
    {"Tenths_BelowDoubleIsZero",       &kLchDelay,   "1e-400",                   0},
    {"Tenths_1e308Saturates",          &kLchDelay,   "1e308",                    kInt32Max},
    {"Tenths_LargestDoubleSaturates",  &kLchDelay,   "1.7976931348623157e308",   kInt32Max},
    {"Tenths_SubnormalIsZero",         &kLchDelay,   "1e-320",                   0},
    {"Detune_1e308Saturates",          &kDetune,     "1e308",                    kInt32Max},
    {"Detune_Minus1e308Saturates",     &kDetune,     "-1e308",                   kInt32Min},
    {"Detune_TinyIsCentre",            &kDetune,     "0.0000001",                128},
    {"Tenths_InfIsNoNumber",           &kLchDelay,   "inf",                      0},
    {"Tenths_NanIsNoNumber",           &kLchDelay,   "nan",                      0},
    {"Detune_OffsetBeforeCut",         &kDetune,     "-214748377",               -2147483642},
};

// The lenient reader: it takes the number at the start of a text, ignores what follows and knows
// neither the shown form "D10>W" nor table choices. ReadValueText further down is the strict
// counterpart.
class ParseValueTextTest : public testing::TestWithParam<ParseCase> {};

// Tenths are cut, not rounded, which makes exactness matter. The double nearest to 0.7 lies
// slightly below it, so cutting its exact tenfold would give 6, where 7 is expected. Numbers
// beyond the range of a double, such as 1e400, must end at the int32 limit, and so must
// 1.7976931348623157e308, whose tenfold no longer fits a double.
TEST_P(ParseValueTextTest, ReadsTheText) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(ParseValueText(*c.descriptor, c.text), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseValueTextTest, testing::ValuesIn(kParseCases),
                         [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// A host may switch the C library to a locale that writes a decimal comma;
// the point must still be read as the decimal point.
TEST(ParseValueTextLocale, ReadsThePointUnderACommaLocale) {
    // Copied into a string, since the next call of setlocale may overwrite the text that the
    // returned pointer refers to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    // Locale names differ between systems, so several spellings are tried. A failed setlocale
    // returns null and leaves the current locale as it is, so the loop can simply go on to the
    // next name.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "German"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = name;
            break;
        }
    }
    // The skip leaves the test at once. Nothing has to be restored, as no locale has been switched
    // by then.
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
    SCOPED_TRACE(comma);
    // A reader that follows the locale would stop at the point and see only 12, which gives 120
    // instead of 123.
    EXPECT_EQ(ParseValueText(kLchDelay, "12.34"), 123);
    EXPECT_EQ(ReadValueText(kLchDelay, "333.3ms"), std::optional<int32_t>(3333));
    // The locale belongs to the whole process, so later tests would inherit it. The checks above
    // are EXPECTs for that reason: a failed one does not leave the test before this line.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// ---------------------------------------------------------------------------
// ReadValueText

struct ReadCase {
    const char* name;
    const ParamDescriptor* descriptor;
    const char* text;
    // Empty when the text cannot be read. This keeps "abc" apart from a true "0", which
    // ParseValueText above cannot do.
    std::optional<int32_t> expected;
};
std::ostream& operator<<(std::ostream& os, const ReadCase& c) { return os << c.name; }

// Shortens the table below, where a refusal is as much a result as a number.
constexpr std::optional<int32_t> kNothing = std::nullopt;

// Choice positions from the value tables: Reverb Time counts 0.3, 0.4, ... so
// "2.1" is index 18; the HPF table has "THRU" at 0 and "1.0k" at 34; the LFO
// table shows "0.08" at 1 and 2; the Init Delay table shows "99.3" at 63 and
// "200.0" at 127, beyond the descriptor's range.
const ReadCase kReadCases[] = {
    // name                             descriptor    text              expected
    {"Choice_ThruWithoutCase",          &kHpfCutoff,  "thru",           0},
    {"Choice_WithUnit",                 &kReverbTime, "2.1s",           18},
    {"Choice_WithBlankAndUnitCase",     &kReverbTime, " 2.1 S ",        18},
    {"Choice_KiloWithUnit",             &kHpfCutoff,  "1.0kHz",         34},
    {"Choice_DuplicateGivesLower",      &kLfoFreq,    "0.08Hz",         1},
    {"Choice_Connect_Insertion",        &kConnect,    "Insertion",      0},
    {"Choice_Connect_SystemUpper",      &kConnect,    "SYSTEM",         1},
    {"Choice_LastInRange",              &kInitDelay,  "99.3",           63},
    {"Choice_BeyondRange",              &kInitDelay,  "200.0",          kNothing},
    {"Choice_NumberIsNoChoice",         &kReverbTime, "2.10",           kNothing},
    {"Choice_NoMatch",                  &kConnect,    "abc",            kNothing},
    {"Choice_UnitAlone",                &kReverbTime, "s",              kNothing},
    {"DryWet_Left",                     &kDryWet,     "D10>W",          54},
    {"DryWet_RightLowerCase",           &kDryWet,     "d<w10",          74},
    {"DryWet_Middle",                   &kDryWet,     "D=W",            64},
    {"DryWet_ZeroDistance",             &kDryWet,     "D0>W",           64},
    {"DryWet_SignedNumber",             &kDryWet,     "-10",            54},
    {"DryWet_OtherLetters",             &kDryWet,     "E10>R",          kNothing},
    {"DryWet_NoDistance",               &kDryWet,     "D>W",            kNothing},
    {"DryWet_SignedDistance",           &kDryWet,     "D-1>W",          kNothing},
    {"DryWet_Trailing",                 &kDryWet,     "D10>Wx",         kNothing},
    {"ErRevBalance_Middle",             &kErRevBal,   "E=R",            64},
    {"ErRevBalance_Left",               &kErRevBal,   "e10>r",          54},
    {"ErRevBalance_Right",              &kErRevBal,   "E<R63",          127},
    {"ErRevBalance_BlankedNumber",      &kErRevBal,   " -10 ",          54},
    {"ErRevBalance_OtherLetters",       &kErRevBal,   "D=W",            kNothing},
    {"Tenths_WithUnit",                 &kLchDelay,   "333.3ms",        3333},
    {"Tenths_BlankAndUnitCase",         &kLchDelay,   "333.3 MS",       3333},
    {"Tenths_Truncates",                &kLchDelay,   "12.34",          123},
    {"Tenths_NoIntegerPart",            &kLchDelay,   ".5",             5},
    {"Tenths_NoFraction",               &kLchDelay,   "5.",             50},
    {"Tenths_PointAlone",               &kLchDelay,   ".",              kNothing},
    {"Tenths_TrailingAfterUnit",        &kLchDelay,   "5ms x",          50},
    {"Tenths_UnitAlone",                &kLchDelay,   "ms",             kNothing},
    {"Offset64_7x",                     &kMwPitch,    "7x",             71},
    {"Offset64_Plus23",                 &kMwPitch,    "+23",            87},
    {"Offset64_TabAndBlank",            &kMwPitch,    "\t-24 ",         40},
    {"Offset64_WithUnit",               &kEqLowGain,  "-12dB",          52},
    {"Offset64_BlankAfterSign",         &kMwPitch,    "- 5",            kNothing},
    {"Offset64_Fraction",               &kMwPitch,    "12.0",           76},
    {"Plain_Number",                    &kDryLevel,   "12",             12},
    {"Plain_NotClamped",                &kDryLevel,   "200",            200},
    {"Plain_Letters",                   &kDryLevel,   "abc",            kNothing},
    {"Plain_Empty",                     &kDryLevel,   "",               kNothing},
    {"Plain_BlanksOnly",                &kDryLevel,   "   ",            kNothing},
    {"Plain_Fraction",                  &kDryLevel,   "12.34",          12},
    {"Plain_OtherUnit",                 &kDryLevel,   "12ms",           12},
    {"Plain_HexPrefix",                 &kDryLevel,   "0x10",           0},
    {"Plain_LeadingLineFeed",           &kDryLevel,   "\n12",           12},
    {"Plain_TrailingLineEnd",           &kDryLevel,   "12\r\n",         12},
    {"Plain_LeadingWhiteSpaceKinds",    &kDryLevel,   "\v\f\r 12",      12},
    {"Plain_HugeSaturates",             &kDryLevel,   "99999999999999999999",  kInt32Max},
    {"Detune_Negative",                 &kDetune,     "-0.5",           123},
    {"Detune_WithUnit",                 &kDetune,     "12.7Hz",         255},
    {"Detune_Zero",                     &kDetune,     "0",              128},
    {"Offset127_WithUnit",              &kThreshold,  "-48dB",          79},
    {"Offset127_NotClamped",            &kThreshold,  "-200",           -73},
    {"EffectType_NotReadHere",          &kEffectType, "HALL 1",         kNothing},
    {"UnknownCode",                     &kUnknown,    "12",             kNothing},
};

// Covers three kinds of text: a choice from a table, the balance forms of Dry/Wet and ER/Rev, and
// numbers with or without a unit. Choices and balance forms must match as a whole, apart from
// case, surrounding blanks and a choice's unit, while a number may be followed by anything.
class ReadValueTextTest : public testing::TestWithParam<ReadCase> {};

// Choices are compared as text and not as numbers, so "2.10" is refused where "2.1" gives 18. If
// two choices show the same text, the lower index wins. In a balance form the distance is taken
// from 64 or added to it: "D10>W" is 64 - 10 = 54 and "d<w10" is 74. A plain signed number works
// there too, "-10" being 54.
TEST_P(ReadValueTextTest, ReadsWhatThePlugInShows) {
    const ReadCase& c = GetParam();
    // The expected numbers are not limited to the descriptor's range, "200" for DryLevel staying
    // 200, so the caller has to clamp them. Only choices are held to the range, because an index
    // beyond it is no choice of that parameter.
    EXPECT_EQ(ReadValueText(*c.descriptor, c.text), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadValueTextTest, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A text is not NUL-terminated where it ends: the reading stops at its end.
TEST(ReadValueTextView, StopsAtTheEndOfTheView) {
    // The view covers just "12", but ".34" follows directly in memory. A reader that relied on a
    // terminating NUL would run on into it.
    const std::string_view text("12.34", 2);
    // This check is the telling one: 12 becomes 120 tenths, while reading past the end would give
    // 123. The plain value below is 12 either way, as its fraction is dropped.
    EXPECT_EQ(ReadValueText(kLchDelay, text), std::optional<int32_t>(120));
    EXPECT_EQ(ReadValueText(kDryLevel, text), std::optional<int32_t>(12));
}

// ---------------------------------------------------------------------------
// ReadEffectTypeText

struct TypeCase {
    const char* name;
    const char* text;
    // Empty when the text names no type. 0 could not serve for that purpose as clearly, since
    // "0/0" is itself a text that has to be refused.
    std::optional<int32_t> expected;
    // Matters only for a cut name that fits more than one type. The default of 0 is no type's
    // number, so such a name then goes to the first match in the table.
    uint32_t shown = 0;  // the type the record shows, MSB * 256 + LSB; 0 for none
};
std::ostream& operator<<(std::ostream& os, const TypeCase& c) { return os << c.name; }

// Type numbers as MSB * 256 + LSB: HALL 1 1/0, AURAL EXCITER(R) 81/0,
// Early Reflection 1 9/0 and 2 9/1, CHORUS 4 65/8 = 16648.
const TypeCase kTypeCases[] = {
    // name                         text                  expected
    {"NameWithoutCase",             "hall 1",             0x0100},
    {"NameWithBlanks",              " HALL 1\t",          0x0100},
    {"CutNameAsStored",             "AURAL EXCITER(R",    81 * 256},
    {"FullLongName",                "aural exciter(r)",   81 * 256},
    {"CutNameFirstOfTwo",           "Early Reflectio",    9 * 256 + 0},
    {"FullNameSecondOfTwo",         "Early Reflection 2", 9 * 256 + 1},
    {"Number",                      "65/8",               16648},
    {"NumberWithBlanks",            " 65/8 ",             16648},
    {"NumberOfNoType",              "1/7",                kNothing},
    {"ZeroNumber",                  "0/0",                kNothing},
    {"NumberWithoutLsb",            "65/",                kNothing},
    {"NumberWithoutMsb",            "/8",                 kNothing},
    {"SignedNumber",                "+65/8",              kNothing},
    {"UnknownName",                 "NOPE",               kNothing},
    {"ShortCut",                    "HALL",               kNothing},
    {"TrailingText",                "HALL 1x",            kNothing},
    {"Empty",                       "",                   kNothing},
    // name                         text                  expected      shown
    {"CutNameOfTheShownSecond",     "Early Reflectio",    9 * 256 + 1,  9 * 256 + 1},
    {"CutNameOfTheShownFirst",      "Early Reflectio",    9 * 256 + 0,  9 * 256 + 0},
    {"CutNameWhileOtherTypeShown",  "Early Reflectio",    9 * 256 + 0,  0x0100},
    {"CutNameWhileNoTypeShown",     "Early Reflectio",    9 * 256 + 0,  0xFFFF},
    {"FullNameOverTheShown",        "Early Reflection 1", 9 * 256 + 0,  9 * 256 + 1},
    {"OtherNameOverTheShown",       "HALL 1",             0x0100,       9 * 256 + 1},
    {"NumberOverTheShown",          "9/1",                9 * 256 + 1,  9 * 256 + 0},
};

// A type can be given by its full name, by the name cut to 15 characters, or as MSB/LSB in plain
// digits. Unlike with numbers, nothing may follow: "HALL 1x" is refused, and so is "HALL", because
// a shorter beginning is not the stored cut.
class ReadEffectTypeTextTest : public testing::TestWithParam<TypeCase> {};

// What the text says exactly goes before the shown type: "Early Reflection 1" gives 9/0 and "9/1"
// gives 9/1 whatever the record shows. Only "Early Reflectio" leaves a choice, and there the shown
// type wins if it is one of the two; with HALL 1 or the unknown 0xFFFF shown, the answer is 9/0.
TEST_P(ReadEffectTypeTextTest, ReadsTheType) {
    const TypeCase& c = GetParam();
    // The shown number is only a hint and is not checked: one that names no type must not make the
    // reading fail.
    EXPECT_EQ(ReadEffectTypeText(c.text, c.shown), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadEffectTypeTextTest, testing::ValuesIn(kTypeCases),
                         [](const testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zpxg

// The one reader of numbers: white space, signs, where a number ends, and
// what a number too large to hold becomes.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "base/text_scan.h"

namespace zpxg {
namespace {

// One row of the integer table: the text handed to ScanInteger and the three results expected from
// it. When found is false, the rows expect length and value to be 0 as well.
struct IntegerCase {
    const char* name;
    std::string_view text;
    bool found;
    // Counted from the start of the text, so leading white space and the sign are included: six
    // blanks and "12" give 8, "-24" gives 3.
    std::size_t length;
    int64_t value;
};

// A number too large still has its digits consumed: twenty nines give length 20 although the value
// stops at 2^40. The NUL row passes its size, 4, because a view built from a plain literal would
// end at the NUL. Its literal is split because "\03" would be read as a single octal escape.
const IntegerCase kIntegers[] = {
    // name                    text                          found length value
    {"Digits",                 "12",                         true,  2,  12},
    {"EveryWhiteSpaceFirst",   " \t\n\v\f\r12",              true,  8,  12},
    {"Plus",                   "+23",                        true,  3,  23},
    {"Minus",                  "-24",                        true,  3,  -24},
    {"StopsAtALetter",         "7x",                         true,  1,  7},
    {"StopsAtThePoint",        "12.34",                      true,  2,  12},
    {"HexPrefixReadsZero",     "0x10",                       true,  1,  0},
    {"TrailingLineEnd",        "12\r\n",                     true,  2,  12},
    {"BlankAfterSign",         "- 5",                        false, 0,  0},
    {"SignAlone",              "+",                          false, 0,  0},
    {"Letters",                "abc",                        false, 0,  0},
    {"Empty",                  "",                           false, 0,  0},
    {"WhiteSpaceOnly",         " \n",                        false, 0,  0},
    // 2^40 = 1099511627776: the magnitude saturates there, either sign.
    {"SaturatesHigh",          "99999999999999999999",       true,  20, int64_t{1} << 40},
    {"SaturatesLow",           "-99999999999999999999",      true,  21, -(int64_t{1} << 40)},
    {"JustBelowTheLimit",      "1099511627775",              true,  13, 1099511627775},
    {"NulEndsTheView",         std::string_view("12\0" "3", 4), true, 2, 12},
};

class IntegerScanTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerScanTest, Reads) {
    const IntegerCase& c = GetParam();
    const IntegerScan scan = ScanInteger(c.text);
    EXPECT_EQ(scan.found, c.found);
    EXPECT_EQ(scan.length, c.length);
    EXPECT_EQ(scan.value, c.value);
}

// The row's name becomes the test's suffix, so within a table names must be unique and made of
// characters GoogleTest accepts, with no spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Cases, IntegerScanTest, ::testing::ValuesIn(kIntegers),
                         [](const auto& info) { return std::string(info.param.name); });

// Finite, so a row expecting it fails if the reader returns infinity.
constexpr double kLargest = std::numeric_limits<double>::max();

struct DecimalCase {
    const char* name;
    std::string_view text;
    bool found;
    // An exponent counts only when digits follow it: "1.5e2x" gives 5, while "3e" and "3e+" give 1
    // and leave the "e" unread.
    std::size_t length;
    double value;
};

const DecimalCase kDecimals[] = {
    // name                    text          found length value
    {"Fraction",               "83.3ms",     true,  4,  83.3},
    {"BlanksFirst",            "\n\t 0.5",   true,  6,  0.5},
    {"NoIntegerPart",          ".5",         true,  2,  0.5},
    {"NoFraction",             "5.",         true,  2,  5.0},
    {"Exponent",               "1.5e2x",     true,  5,  150.0},
    {"SignedExponent",         "-25E-1",     true,  6,  -2.5},
    {"ExponentWithoutDigits",  "3e",         true,  1,  3.0},
    {"ExponentSignAlone",      "3e+",        true,  1,  3.0},
    {"PointAlone",             ".",          false, 0,  0.0},
    {"SignAndPoint",           "-.",         false, 0,  0.0},
    {"CommaIsNotAPoint",       "0,5",        true,  1,  0.0},
    // Beyond the largest double, 1.7976931348623157e308, the largest double;
    // below the smallest, 4.9e-324, zero.
    {"BeyondTheLargest",       "1e309",      true,  5,  kLargest},
    {"BeyondTheLargestBelow",  "-1e309",     true,  6,  -kLargest},
    {"HugeExponent",           "1e99999999999", true, 13, kLargest},
    {"Subnormal",              "1e-320",     true,  6,  1e-320},
    {"BelowTheSmallest",       "2e-324",     true,  6,  0.0},
    {"TinyExponent",           "1e-99999999999", true, 14, 0.0},
    {"Tiny",                   "0.0000001",  true,  9,  1e-7},
};

class DecimalScanTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalScanTest, Reads) {
    const DecimalCase& c = GetParam();
    const DecimalScan scan = ScanDecimal(c.text);
    EXPECT_EQ(scan.found, c.found);
    EXPECT_EQ(scan.length, c.length);
    // Exact comparison, with no tolerance: the reader must arrive at the same double as the
    // compiler does for the literal in the table.
    EXPECT_EQ(scan.value, c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecimalScanTest, ::testing::ValuesIn(kDecimals),
                         [](const auto& info) { return std::string(info.param.name); });

// No step of reading a number, nor of taking ten times it, overflows,
// divides by zero or meets an invalid operand: the answer never depends on
// infinity, and a host that unmasks those exceptions sees no trap.
TEST(DecimalScanFlags, NoOverflowZeroDivideOrInvalid) {
    // The texts sit on both sides of the limits. 1.797693134862316e308 is just above the largest
    // double, and the 22 digits before e300 make about 1e322, too large although the written
    // exponent alone would fit.
    for (const char* text : {"1e308", "-1e308", "1.7976931348623157e308", "1.797693134862316e308", "1e309",
                             "9999999999999999999999e300", "1e99999999999", "1e-320", "-1e-320", "1e-99999999999",
                             "0.0000001", "2.2250738585072014e-308"}) {
        SCOPED_TRACE(text);
        // The flags are sticky, so they are cleared for each text; otherwise one text's exception
        // would be reported against those after it.
        std::feclearexcept(FE_ALL_EXCEPT);
        const DecimalScan decimal = ScanDecimal(text);
        // 1e308 fits in a double but ten times it does not, so this call can overflow where the
        // one above need not.
        const IntegerScan tenths = ScanTenths(text);
        // Inexact and underflow are not checked: rounding a decimal fraction or reaching a
        // subnormal such as 1e-320 may raise them.
        EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW)) << "overflow";
        EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO)) << "zero divide";
        EXPECT_FALSE(std::fetestexcept(FE_INVALID)) << "invalid operation";
        // Shows that the flags stayed clear while a number was read, not because the text was
        // refused.
        EXPECT_TRUE(decimal.found && tenths.found);
    }
}

TEST(WhiteSpace, TrimmedFromBothEndsOnly) {
    // The blank between "12" and "ms" stays.
    EXPECT_EQ(TrimWhiteSpace("\r\n 12 ms\t\v\f"), "12 ms");
    EXPECT_EQ(TrimWhiteSpace(" \n "), "");
    EXPECT_EQ(SkipWhiteSpace("\f12 "), "12 ");
}

// Stricter than ScanInteger, which takes leading white space and a sign and stops at the first
// character that doesn't belong: here any of these refuses the whole text.
TEST(WholeDigits, NothingButDigits) {
    struct Case { const char* text; bool ok; int64_t value; };
    for (const Case& c : {Case{"10", true, 10}, Case{"+10", false, 0}, Case{" 10", false, 0},
                          Case{"10 ", false, 0}, Case{"", false, 0}, Case{"1a", false, 0}}) {
        SCOPED_TRACE(c.text);
        int64_t value = 0;
        EXPECT_EQ(ReadWholeDigits(c.text, &value), c.ok);
        // Checked after a refusal too: "1a" must leave 0, not the 1 read before the letter.
        EXPECT_EQ(value, c.value);
    }
}

}  // namespace
}  // namespace zpxg

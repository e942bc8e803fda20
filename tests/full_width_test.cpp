// Full-width digits and signs read as their ASCII forms.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/full_width.h"

namespace zpxg {
namespace {

// UTF-8 of the full-width forms: '０' EF BC 90 ... '９' EF BC 99, '＋' EF BC 8B,
// '－' EF BC 8D; and neighbours that are not digits or signs: '，' EF BC 8C,
// '．' EF BC 8E, '：' EF BC 9A, 'Ａ' EF BC A1.
#define FW_0 "\xEF\xBC\x90"
#define FW_1 "\xEF\xBC\x91"
#define FW_2 "\xEF\xBC\x92"
#define FW_4 "\xEF\xBC\x94"
#define FW_9 "\xEF\xBC\x99"
#define FW_PLUS "\xEF\xBC\x8B"
#define FW_MINUS "\xEF\xBC\x8D"
#define FW_COMMA "\xEF\xBC\x8C"
#define FW_STOP "\xEF\xBC\x8E"
#define FW_COLON "\xEF\xBC\x9A"
#define FW_A "\xEF\xBC\xA1"

struct FoldCase {
    const char* name;
    std::string_view text;
    std::string_view folded;
};

const FoldCase kFolds[] = {
    {"Digits",              FW_1 FW_4 FW_0,            "140"},
    {"AllTenDigits",        FW_0 FW_1 FW_2 FW_9,       "0129"},
    {"Signs",               FW_PLUS FW_9 FW_MINUS,     "+9-"},
    {"MixedWithAscii",      " 1" FW_2 "0bpm",          " 120bpm"},
    {"AsciiUnchanged",      "-120",                    "-120"},
    {"Empty",               "",                        ""},
    {"NeighboursUnchanged", FW_COMMA FW_STOP FW_COLON FW_A, FW_COMMA FW_STOP FW_COLON FW_A},
    {"OtherScriptUnchanged", "\xE3\x83\x86" FW_1,      "\xE3\x83\x86" "1"},  // katakana TE
    {"CutSequenceAtEnd",    FW_1 "\xEF\xBC",           "1\xEF\xBC"},
    {"LeadBytesAlone",      "\xEF" FW_2,               "\xEF" "2"},
};

class Fold : public ::testing::TestWithParam<FoldCase> {};

TEST_P(Fold, ReadsAsAscii) {
    const FoldCase& c = GetParam();
    char out[64];
    EXPECT_EQ(FoldFullWidth(c.text, out), c.folded);
}

INSTANTIATE_TEST_SUITE_P(FullWidth, Fold, ::testing::ValuesIn(kFolds),
                         [](const ::testing::TestParamInfo<FoldCase>& info) { return std::string(info.param.name); });

// A buffer too small keeps the folded text's beginning and writes no further.
TEST(FullWidth, StopsAtTheEndOfTheBuffer) {
    char out[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(FoldFullWidth(FW_1 FW_2 "34", std::span<char>(out, 3)), "123");
    EXPECT_EQ(out[3], 'x');
}

}  // namespace
}  // namespace zpxg

// The web page's rewrites of a setup text: a word quoted by the page reads
// back through the setup file's own splitting as the very word, whatever it
// holds, and a line joined from words splits into them again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/cli/setup_file.h"
#include "web/setup_lines.h"

namespace zpxg::testing {
namespace {

struct QuoteCase {
    const char* name;
    std::string word;
};

//                                 name            word
const QuoteCase kQuoteCases[] = {
    {"Plain",          "Detune"},
    {"Blank",          "Reverb Time=1.0"},
    {"Empty",          ""},
    {"DoubleQuote",    "say \"hi\""},
    {"Backslash",      "a\\b"},
    {"DollarBacktick", "$HOME `x`"},
    {"SingleQuote",    "it's"},
    {"CommentSign",    "#1"},
    {"HashInside",     "a#b"},
    {"Tab",            "a\tb"},
    {"Utf8",           "Hall \xE2\x99\xAA"},
};

class QuoteWord : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteWord, ReadsBackAsTheWord) {
    const std::string& word = GetParam().word;
    std::vector<std::string> words;
    std::string error;
    const std::string line = "Detune --text " + web::QuoteWord(word) + " --part 3";
    ASSERT_TRUE(zphost::SplitWords(line, words, error)) << line << ": " << error;
    EXPECT_EQ(words, (std::vector<std::string>{"Detune", "--text", word, "--part", "3"})) << line;
}

INSTANTIATE_TEST_SUITE_P(Cases, QuoteWord, ::testing::ValuesIn(kQuoteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetupLines, KeepsEveryLineAndEndsEachWithANewline) {
    web::SetupLines lines("# a comment\n\"XG System ON\"\r\n\nDetune --part 3");
    ASSERT_TRUE(lines.Has(4));
    EXPECT_FALSE(lines.Has(5));
    lines.Replace(4, web::JoinWords({"Detune", "--part", "4"}));
    lines.Remove(3);
    lines.Append(web::JoinWords({"Dry Level"}));
    EXPECT_EQ(lines.Text(), "# a comment\n\"XG System ON\"\r\nDetune --part 4\n\"Dry Level\"\n");
}

}  // namespace
}  // namespace zpxg::testing

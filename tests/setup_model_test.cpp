// The setup file as data (host/cli/setup_file.h): a text read and written
// back is the very text, comments, quoting and line ends kept; an edited step
// keeps its line's comment; a word quoted by the writer reads back as the
// very word; a step of bytes holds one whole message or is refused, saying
// what it must hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/cli/setup_file.h"
#include "tests/song_fixtures.h"

namespace zpxg::testing {
namespace {

// Drives the setup file's reader and writer with tables of cases run through parameterized
// fixtures, and with plain tests that edit a parsed text. Quoting is checked against word
// splitting, whole texts against their written form, and byte steps through the reader that
// returns either steps or a line number and an error. The cases share no state. A row's name
// becomes the suffix of its gtest test name, so names in one table must be unique and hold only
// letters, digits and underscores.
struct QuoteCase {
    const char* name;
    // The raw word before quoting, with the C++ escapes already resolved: "a\\b" is three
    // characters.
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
    // The quoted word stands between plain words, so a quote that closes too early or runs on
    // changes the neighbours or the count. Unquoted, "Reverb Time=1.0" would give six words
    // instead of five, and the empty word only four.
    const std::string line = "Detune --text " + zphost::QuotedWord(word) + " --part 3";
    ASSERT_TRUE(zphost::SplitWords(line, words, error)) << line << ": " << error;
    EXPECT_EQ(words, (std::vector<std::string>{"Detune", "--text", word, "--part", "3"})) << line;
}

INSTANTIATE_TEST_SUITE_P(Cases, QuoteWord, ::testing::ValuesIn(kQuoteCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    // Rows may hold lines that do not parse, such as an unclosed quote or a SysEx without f7;
    // these must survive reading too.
    std::string text;
};

//                                        name                 text
const TextCase kTexts[] = {
    {"DocumentedSetup",         kDocumentedSetup},
    {"CommentsAndBlankLines",   "# a setup\n\n\"XG System ON\"   # reset first\n  # indented\n\t\n"},
    {"CrLfLineEnds",            "\"XG System ON\"\r\nDetune --part 3 # third\r\n\r\n"},
    {"ByteOrderMark",           "\xEF\xBB\xBF\"XG System ON\"\n"},
    {"NoNewlineAtTheEnd",       "\"XG System ON\"\n'Master Volume' --set 0=100"},
    {"QuotedAsAShellQuotes",    "'Reverb Parameter' --text Reverb\\ Time=1.0 --text \"HPF Cutoff\"=160\n"},
    {"BytesAsWritten",          "SysEx F0 7E 7F 09 01 F7\nSysEx  f0 43 10 4c 00 00 04 64 f7  # volume\n"},
    {"LinesThatAreNoSteps",     "'Master Volume\nSysEx f0 43\n\"XG System ON\"\n"},
    {"Empty",                   ""},
};

class SetupTextRoundTrip : public ::testing::TestWithParam<TextCase> {};

TEST_P(SetupTextRoundTrip, WritesBackTheVeryTextRead) {
    // Nothing is edited here, so even spelling that a freshly written step would not have must
    // come back, such as uppercase hex or two blanks after SysEx.
    EXPECT_EQ(zphost::SetupText(GetParam().text).Text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupTextRoundTrip, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetupText, ReadsEachStepAsWhatItAddressesAndItsOptions) {
    const zphost::SetupText text(
        "# reverb\n\"Reverb Parameter\" --type \"ROOM 1\" --text 'Reverb Time=1.0' --only 1 # short\n"
        "SysEx f0 7e 7f 09 01 f7\nDetune --part\n");
    const std::vector<zphost::SetupLine>& lines = text.Lines();
    // The newline that ends the text opens no fifth line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_FALSE(lines[0].step);
    ASSERT_TRUE(lines[1].step);
    const zphost::SetupStep& reverb = *lines[1].step;
    EXPECT_EQ(reverb.line, 2);
    EXPECT_EQ(reverb.target, zphost::StepTarget::PluginGroup);
    EXPECT_EQ(reverb.group, "Reverb Parameter");
    ASSERT_EQ(reverb.options.size(), 3u);
    EXPECT_EQ(reverb.options[0].name, "--type");
    EXPECT_EQ(reverb.options[0].value, "ROOM 1");
    EXPECT_EQ(reverb.options[1].value, "Reverb Time=1.0");
    EXPECT_EQ(reverb.options[2].name, "--only");
    // The comment includes the blank before its sign.
    EXPECT_EQ(lines[1].comment, " # short");
    ASSERT_TRUE(lines[2].step);
    EXPECT_EQ(lines[2].step->target, zphost::StepTarget::Bytes);
    EXPECT_EQ(lines[2].step->bytes, (std::vector<uint8_t>{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
    // An option without its value stays as written, for ParseStep to refuse.
    ASSERT_TRUE(lines[3].step);
    // The missing value adds no empty word: two words come back, not three.
    EXPECT_EQ(lines[3].step->Words(), (std::vector<std::string>{"Detune", "--part"}));
}

TEST(SetupText, AnEditedStepKeepsItsLinesCommentAndEnd) {
    zphost::SetupText text("# parts\nDetune --part 3  # the third\r\n'Dry Level' --text DryLevel=64\n");
    // Edit takes a line number counted from 1, comment lines included, and returns a reference
    // into the text, so the changes below show in Text().
    zphost::SetupStep& detune = text.Edit(2);
    detune.DropOptions([](const zphost::StepOption& o) { return o.name == "--part"; });
    detune.AddOption("--part", "4");
    // The index puts this option before --part, while the call without an index adds at the end.
    detune.AddOption(0, "--text", "Detune=-0.5Hz");
    // The untouched third line keeps its single quotes; only the edited step is written anew,
    // between its old indentation and comment.
    EXPECT_EQ(text.Text(), "# parts\nDetune --text Detune=-0.5Hz --part 4  # the third\r\n'Dry Level' --text DryLevel=64\n");

    // A step taken out takes its line with it; one added goes at the end.
    text.Remove(1);
    zphost::SetupStep added;
    added.group = "Master Volume";
    text.Append(added);
    EXPECT_EQ(text.Text(), "Detune --text Detune=-0.5Hz --part 4  # the third\r\n'Dry Level' --text DryLevel=64\n"
                           "\"Master Volume\"\n");
    EXPECT_EQ(text.Lines()[1].step->line, 2);
}

TEST(SetupText, AStepAddedAfterALastLineWithoutNewlineGoesOnALineOfItsOwn) {
    zphost::SetupText text("\"XG System ON\"");
    zphost::SetupStep added;
    added.group = "Detune";
    text.Append(added);
    // Without a line end added first, the two steps would run together as one line.
    EXPECT_EQ(text.Text(), "\"XG System ON\"\nDetune\n");
}

TEST(SetupText, AStepOfBytesIsWrittenAsLowercaseHex) {
    const uint8_t gs[] = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x30, 0x00, 0x0F, 0xF7};
    // Each byte takes two digits, so 0x0F becomes 0f, and StepLine adds no newline.
    EXPECT_EQ(zphost::StepLine(zphost::BytesStep(gs, sizeof gs)), "SysEx f0 41 10 42 12 40 01 30 00 0f f7");
}

struct BytesCase {
    const char* name;
    const char* line;
    // Only the beginning of the expected error, so a row may stop mid-sentence. Byte positions in
    // it count from 1 with f0 as the first: in f0 7e 7f 09 01 f7 the f7 is byte 6.
    const char* said;  // empty: the step is taken
};

//                                 name                 line                                 said
const BytesCase kBytesCases[] = {
    {"OneMessage",            "SysEx f0 43 10 4c 00 00 04 64 f7",   ""},
    {"Uppercase",             "SysEx F0 7E 7F 09 01 F7",            ""},
    {"OneDigitBytes",         "SysEx f0 7e 7f 9 1 f7",              ""},
    {"NoDataBytes",           "SysEx f0 f7",                        ""},
    {"NoBytes",               "SysEx",                              "it holds no bytes"},
    {"NotBeginningWithF0",    "SysEx 43 10 4c 00 00 04 64 f7",      "it begins with 43, not f0"},
    {"NotEndingWithF7",       "SysEx f0 43 10 4c 00 00 04 64",      "it ends with 64, not f7"},
    {"F0Alone",               "SysEx f0",                           "it ends with f0, not f7"},
    {"ADataByteOf80OrMore",   "SysEx f0 43 10 4c 00 00 04 80 f7",   "byte 8, 80, is not below 80"},
    {"TwoMessages",           "SysEx f0 7e 7f 09 01 f7 f0 43 f7",   "byte 6, f7, is not below 80 (one message a step"},
    {"NotHex",                "SysEx f0 4g f7",                     "\"4g\" is no hex byte"},
    {"ThreeDigits",           "SysEx f0 043 f7",                    "\"043\" is no hex byte"},
    {"AnOption",              "SysEx f0 43 f7 --part 3",            "\"--part\" is no hex byte"},
};

class BytesStep : public ::testing::TestWithParam<BytesCase> {};

TEST_P(BytesStep, HoldsOneWholeMessageOrIsRefusedSayingWhatItMustHold) {
    const BytesCase& c = GetParam();
    std::vector<zphost::SetupStep> steps;
    int line = 0;
    std::string error;
    const bool read = zphost::ReadSetupText(std::string("# bytes\n") + c.line + "\n", steps, line, error);
    if (std::string(c.said).empty()) {
        ASSERT_TRUE(read) << error;
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].target, zphost::StepTarget::Bytes);
        EXPECT_EQ(steps[0].bytes.front(), 0xF0);
        EXPECT_EQ(steps[0].bytes.back(), 0xF7);
        return;
    }
    ASSERT_FALSE(read);
    EXPECT_EQ(line, 2);
    // Searching backwards from position 0 can match only there, so this tests for a prefix.
    EXPECT_EQ(error.rfind(c.said, 0), 0u) << error;
    // Whatever the particular reason, the error must also state the general rule.
    EXPECT_NE(error.find("a SysEx step holds one whole message as hex bytes, f0 first, f7 last"), std::string::npos)
        << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, BytesStep, ::testing::ValuesIn(kBytesCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zpxg::testing

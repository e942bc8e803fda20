// What zphost tells a person learning it: the usage, each command's help,
// the version, and a suggestion where a name matches nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/host_run.h"

namespace {

using zpxg::testing::HostRun;
using zpxg::testing::Lines;
using zpxg::testing::RunCommand;
using zpxg::testing::Slurp;
using zpxg::testing::Zphost;

// Scoped, so a row of the table has to spell out which stream it means; the test reads anything
// but Out as Err.
enum class Stream { Out, Err };

struct UsageCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold letters
    // and digits, with no spaces or dashes: googletest refuses other names.
    const char* name;
    // Single quotes keep a name with a space in one argument, as in --type 'HALL 1'. An empty text
    // stands for no command at all.
    const char* args;  // after zphost --plugin PATH
    // In the table 0 goes with Out, for help or a version that was asked for, and 2 goes with Err,
    // for a command line that is refused.
    int status;
    Stream stream;          // where the first line is; the other stays empty
    // Compared whole, not as a prefix, so a changed option or a reworded message has to be changed
    // here too.
    const char* firstLine;
};

// The general usage has this word alone on its first line, while a command's help goes on with the
// synopsis in the same line. Equality therefore tells the two apart.
constexpr const char* kUsageLine = "usage:";
// The pieces join into a single line; the space that ends each piece but the last keeps two
// options from running together. Three rows expect this text: the help command, --help, and -h
// after a group and type.
constexpr const char* kGenerateUsage =
    "usage: zphost [--plugin PATH] generate GROUP [--type NAME | --cancel] [--set I=V]... [--text I=TEXT]... "
    "[--edit I[=ANSWER]]... [--edit-cancel I]... [--only I[,I]...] [--part N] [--note NOTE] [--show] [--interactive] "
    "[--format table|hex|syx|mid] [-o FILE] [--into SONG] [--lead-in BARS] [--tempo BPM] [--ppq N] [--quiet]";

// Each row becomes a test of its own. The suggestion rows probe how near a name must be: "HALL 3"
// is one changed character from both "HALL 1" and "HALL 2", so both are offered; "DLY LR" lacks
// the E and the A of "DELAY LR" and still finds it; "Nothing" is near no group and gets a hint on
// how to name one instead.
const UsageCase kUsage[] = {
    // name                         args                                    status  stream       first line
    {"HelpOption",                  "--help",                               0, Stream::Out, kUsageLine},
    {"ShortHelpOption",             "-h",                                   0, Stream::Out, kUsageLine},
    {"HelpCommand",                 "help",                                 0, Stream::Out, kUsageLine},
    {"HelpOfHelp",                  "help help",                            0, Stream::Out, kUsageLine},
    {"NoCommand",                   "",                                     2, Stream::Err, kUsageLine},
    {"HelpOfGenerate",              "help generate",                        0, Stream::Out, kGenerateUsage},
    {"GenerateWithHelpOption",      "generate --help",                      0, Stream::Out, kGenerateUsage},
    {"HelpAfterAGroup",             "generate 0x0200 --type 'HALL 1' -h",   0, Stream::Out, kGenerateUsage},
    {"HelpOfInfo",                  "help info",                            0, Stream::Out, "usage: zphost [--plugin PATH] info [--quiet]"},
    {"HelpOfSetup",                 "setup --help",                         0, Stream::Out,
     "usage: zphost [--plugin PATH] setup FILE [--show] [--interactive] [--format table|hex|syx|mid] [-o FILE] "
     "[--into SONG] [--lead-in BARS] [--tempo BPM] [--ppq N] [--quiet]"},
    {"HelpOfDecode",                "decode -h",                            0, Stream::Out,
     "usage: zphost [--plugin PATH] decode FILE... [--interactive] [--format table|tsv|setup] [--verbose] [--quiet]"},
    {"HelpOfParams",                "params --help",                        0, Stream::Out,
     "usage: zphost [--plugin PATH] params GROUP [--type NAME] [--format table|tsv] [--quiet]"},
    {"ParamsOfAMistypedGroup",      "params 'Reverb Parameters'",           2, Stream::Err,
     "zphost: no group is named \"Reverb Parameters\"; did you mean \"Reverb Parameter\"?"},
    {"ParamsWithTwoGroups",         "params 0x0200 0x0210",                 2, Stream::Err, "zphost: params takes one GROUP"},
    {"ParamsWithSet",               "params 0x0200 --set 1=5",              2, Stream::Err,
     "zphost: --set is not an option of params; generate takes it"},
    {"HelpOfAnUnknownCommand",      "help bogus",                           2, Stream::Err, "zphost: unknown command bogus"},
    {"HelpOfTwoCommands",           "help info decode",                     2, Stream::Err, "zphost: help takes one COMMAND at most"},
    {"Version",                     "--version",                            0, Stream::Out, "zphost (zpxg) 1.0.0"},
    {"VersionWithACommand",         "info --version",                       2, Stream::Err, "zphost: --version takes no command"},
    {"MistypedCommand",             "genrate 0x0200",                       2, Stream::Err,
     "zphost: unknown command genrate; did you mean \"generate\"?"},
    {"CommandInCapitals",           "INFO",                                 2, Stream::Err,
     "zphost: unknown command INFO; did you mean \"info\"?"},
    {"OptionWithLettersSwapped",    "generate 0x0200 --tpye 'HALL 1'",      2, Stream::Err,
     "zphost: unknown option --tpye; did you mean \"--type\"?"},
    {"TypeAndCancel",               "generate 0x0200 --type 'HALL 1' --cancel", 2, Stream::Err,
     "zphost: --type and --cancel exclude each other"},
    {"GroupInLowerCase",            "generate 'reverb parameter'",          2, Stream::Err,
     "zphost: no group is named \"reverb parameter\"; did you mean \"Reverb Parameter\"?"},
    {"GroupOneLetterShort",         "generate 'Reverb Parametr'",           2, Stream::Err,
     "zphost: no group is named \"Reverb Parametr\"; did you mean \"Reverb Parameter\"?"},
    {"GroupFarFromEveryName",       "generate Nothing",                     2, Stream::Err,
     "zphost: no group is named \"Nothing\" (give a display name as listed, or an id such as 0x0200)"},
    {"TypeInLowerCase",             "generate 0x0200 --type 'hall 1'",      2, Stream::Err,
     "zphost: generate: the dialog has no line \"hall 1\"; did you mean \"HALL 1\"?"},
    {"TypeCloseToTwoNames",         "generate 0x0200 --type 'HALL 3'",      2, Stream::Err,
     "zphost: generate: the dialog has no line \"HALL 3\"; did you mean \"HALL 1\" or \"HALL 2\"?"},
    {"TypeTwoLettersAway",          "generate 0x0210 --type 'DLY LR'",      2, Stream::Err,
     "zphost: generate: the dialog has no line \"DLY LR\"; did you mean \"DELAY LR\"?"},
    // Two changed letters make a two-letter text any name of its length.
    {"ShortTextSuggestsNothing",    "generate 0x0200 --type xy",            2, Stream::Err,
     "zphost: generate: the dialog has no line \"xy\""},
    {"NoteNameInLowerCase",         "generate 0x0220 --type 'DELAY LCR' --edit 2=tempo=120,note=l8.", 2, Stream::Err,
     "zphost: edit: the dialog has no line \"l8.\"; did you mean \"L8.\"?"},
};

// Holds no state: every row runs zphost anew, so rows may run alone or in any order.
class Usage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(Usage, ExitStatusAndFirstLine) {
    const UsageCase& c = GetParam();
    const HostRun r = Zphost(c.args);
    // EXPECT lets the test go on after a wrong status, so the checks on the text still report what
    // was printed.
    EXPECT_EQ(r.status, c.status) << r.err;
    const std::string& shown = c.stream == Stream::Out ? r.out : r.err;
    const std::vector<std::string> lines = Lines(shown);
    // Must stop the test here, since lines[0] of an empty vector is undefined.
    ASSERT_FALSE(lines.empty()) << "stdout: " << r.out << "stderr: " << r.err;
    EXPECT_EQ(lines[0], c.firstLine);
    // A suggestion is never taken: nothing is generated.
    if (c.stream == Stream::Err) EXPECT_EQ(r.out, "");
    else EXPECT_EQ(r.err, "");
}

// Without the name function googletest would number the rows; with it a failure reads
// Zphost/Usage.ExitStatusAndFirstLine/HelpOption.
INSTANTIATE_TEST_SUITE_P(Zphost, Usage, ::testing::ValuesIn(kUsage),
                         [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

// The usage names every command and option once, and the exit statuses.
TEST(ZphostUsage, NamesEveryCommandOptionAndExitStatus) {
    const std::string usage = Zphost("--help").out;
    // The spaces and punctuation belong to the search. The newline after "info [--quiet]" proves
    // that info lists nothing further, and "; 1 " and "; 2 " match the list of statuses where a
    // bare digit could match elsewhere.
    for (const char* word : {" info [--quiet]\n", " generate GROUP ", " setup FILE ", " decode FILE... ", " params GROUP ",
                             "help [COMMAND]",
                             "--version", "--plugin PATH", "--type NAME", "--cancel", "--set I=V", "--text I=TEXT",
                             "--edit I[=ANSWER]", "--edit-cancel I", "--only I[,I]...", "--part N", "--show",
                             "--interactive", "--quiet",
                             "-o FILE", "--into SONG", "--lead-in BARS", "--tempo BPM", "--ppq N", "--format table|tsv|setup", "exit status: 0 ", "; 1 ",
                             "; 2 "})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

// Each command's help ends with an example that runs.
TEST(ZphostUsage, EachCommandsExampleIsThere) {
    for (const char* command : {"info", "generate", "setup", "decode", "params"}) {
        // Names the command in a failure of the size check or the "example:" check, which do not
        // print it themselves.
        SCOPED_TRACE(command);
        const std::vector<std::string> lines = Lines(Zphost(std::string("help ") + command).out);
        // With fewer than two lines, size() - 2 would wrap around to a huge index.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], "example:");
        // rfind with position 0 can match only at the start, which makes it a starts-with test.
        EXPECT_EQ(lines.back().rfind(std::string("  zphost ") + command, 0), 0u) << lines.back();
    }
}

// The help speaks of what an option does for the user: the plug-in's entry
// points and its answers belong to docs/plugin.md, not to the usage, a
// command's help or the manual page.
TEST(ZphostUsage, HelpSpeaksOfWhatOptionsDoNotOfEntryPoints) {
    // The first of each pair only labels failures; the second is the text searched.
    std::vector<std::pair<std::string, std::string>> texts = {{"--help", Zphost("--help").out},
                                                             {"manual page", Slurp(ZPHOST_MAN_PAGE)}};
    for (const char* command : {"info", "generate", "setup", "decode", "params"})
        texts.emplace_back(std::string("help ") + command, Zphost(std::string("help ") + command).out);
    for (const auto& [name, text] : texts) {
        // An empty text would hold none of the forbidden words and pass unnoticed.
        ASSERT_FALSE(text.empty()) << name;
        // "zpGet" is a prefix and so catches every name that begins with it.
        for (const char* word : {"zpSetValue", "zpSetString", "zpEditPluginData", "zpGeneratePluginData",
                                 "answered 0", "presses Cancel", "zpGet"})
            EXPECT_EQ(text.find(word), std::string::npos) << name << " holds " << word;
    }
}

// `help generate` names the note lengths the delay calculator takes: the
// lines the plug-in's own dialog lists, as --show prints them.
TEST(ZphostUsage, HelpOfGenerateNamesTheCalculatorsNoteLengths) {
    // --show prints the dialogs to standard error, which is why shown.err is parsed below; -o
    // /dev/null discards what is generated.
    const HostRun shown = Zphost("generate 0x0210 --type 'DELAY LCR' --edit 3 --show -o /dev/null");
    ASSERT_EQ(shown.status, 0) << shown.err;
    std::string notes;
    bool inNoteList = false;
    for (const std::string& line : Lines(shown.err)) {
        if (line.rfind("dialog: ", 0) == 0) notes.clear();  // the numeric dialog comes after the type's
        // Indentation tells the lines apart: exactly two spaces open a control, four or more
        // belong to the control above and leave the flag as it is. The space after ListBox1 keeps
        // a name such as ListBox10 out.
        if (line.rfind("  ", 0) == 0 && line.rfind("    ", 0) != 0) inNoteList = line.rfind("  ListBox1 ", 0) == 0;
        // The name is what follows the first ": ", so a line "    0: L1" would add "L1".
        const std::size_t colon = line.find(": ");
        if (inNoteList && line.rfind("    ", 0) == 0 && colon != std::string::npos)
            notes += (notes.empty() ? "" : ", ") + line.substr(colon + 2);
    }
    // Fixes the order as well as the names, and shows that the parsing found the list before it is
    // looked for in the help.
    EXPECT_EQ(notes, "L1, L2, L2., L2/3, L4, L4., L4/3, L8, L8., L8/3, L16, L16., L16/3, L32, L32.");
    const std::string help = Zphost("help generate").out;
    // The newlines on both sides demand that the list fill one line of the help by itself,
    // unwrapped and at this indentation.
    EXPECT_NE(help.find("\n                     " + notes + "\n"), std::string::npos) << help;
}

TEST(ZphostUsage, VersionNamesTheLoadedPlugin) {
    const std::vector<std::string> lines = Lines(Zphost("--version").out);
    // The first line is checked by the Version row of the table; this guards the access to the
    // second.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "plug-in: Zorvik Plugin for XG beta 2");
}

// Help needs no plug-in; the version does.
TEST(ZphostUsage, HelpLoadsNoPlugin) {
    // Built by hand because Zphost() supplies a --plugin of its own. The path names no file, so a
    // status of 0 shows that the plug-in was not needed.
    const std::string zphost = std::string(ZPHOST_PATH) + " --plugin /nonexistent/zpxg.so ";
    EXPECT_EQ(RunCommand(zphost + "--help").status, 0);
    EXPECT_EQ(RunCommand(zphost + "help setup").status, 0);
    EXPECT_EQ(RunCommand(zphost + "--version").status, 2);
}

// docs/zphost.md shows the usage as zphost prints it.
TEST(ZphostUsage, TheReferenceShowsTheSameUsage) {
    // The path joins two literals, so the macro must expand to a quoted string.
    const std::string reference = Slurp(ZPXG_DOCS_PATH "/zphost.md");
    const std::string opening = "`zphost --help` prints:\n\n```\n";
    const std::size_t from = reference.find(opening);
    // Stops here because npos plus the opening's length would wrap around to a small, wrong
    // offset.
    ASSERT_NE(from, std::string::npos) << "docs/zphost.md lacks: " << opening;
    const std::size_t start = from + opening.size();
    // Searching from start skips the fence that opens the block; the next one closes it, so the
    // usage itself must not hold such a line.
    const std::size_t end = reference.find("```\n", start);
    ASSERT_NE(end, std::string::npos);
    // Byte for byte, with the last newline kept and the fence left out: any change to the usage
    // needs the same change in the document.
    EXPECT_EQ(reference.substr(start, end - start), Zphost("--help").out);
}

}  // namespace

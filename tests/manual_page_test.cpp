// zphost(1) holds every command, each command's own options as the option
// table gives them, the options of every command, the exit statuses and an
// example of each command; `man -l` shows them all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/cli/manual_page.h"
#include "host/cli/option_table.h"
#include "host/cli/usage.h"
#include "tests/host_run.h"

namespace zpxg::testing {
namespace {

using zphost::OptionScope;
using zphost::OptionSpec;
using zphost::OptionTable;

// Text as the page writes it in roff: hyphens escaped.
std::string Escaped(std::string text) {
    for (std::size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at + 2)) text.insert(at, "\\");
    return text;
}

// The part of the page from `heading` to the next heading of that level or above.
std::string Section(const std::string& page, const std::string& heading) {
    const std::size_t from = page.find(heading + "\n");
    if (from == std::string::npos) return {};
    std::size_t to = page.find("\n.S", from + 1);
    return page.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

const std::vector<std::string> kCommands = {"info", "generate", "setup", "decode", "params"};

TEST(ManualPage, EachCommandHoldsItsOptionsFromTheTable) {
    const std::string page = zphost::ManualPage("1.0.0");
    for (std::size_t k = 0; k < kCommands.size(); ++k) {
        SCOPED_TRACE(kCommands[k]);
        const std::string section = Section(page, ".SS \"" + kCommands[k] + "\"");
        ASSERT_FALSE(section.empty()) << "no section for the command";
        const uint8_t bit = zphost::CommandBit(kCommands[k]);
        for (const OptionSpec& row : OptionTable()) {
            const bool own = (row.commands & bit) != 0 && row.scope != OptionScope::Host;
            const std::string head = "\\fB" + Escaped(std::string(row.name)) + "\\fR";
            const std::string value = row.synopsisValue.empty() ? std::string(row.value) : std::string(row.synopsisValue);
            const std::string line = head + (value.empty() ? "" : " \\fI" + Escaped(value) + "\\fR") + "\n";
            if (own) {
                EXPECT_NE(section.find(".TP\n" + line), std::string::npos) << "lacks " << row.name << " " << value;
            } else if (row.name != "--format") {
                EXPECT_EQ(section.find(head), std::string::npos) << "holds " << row.name << ", not its own";
            }
        }
    }
    const std::string options = Section(page, ".SH OPTIONS");
    for (const OptionSpec& row : OptionTable()) {
        if (row.scope == OptionScope::Host) {
            EXPECT_NE(options.find("\\fB" + Escaped(std::string(row.name)) + "\\fR"), std::string::npos) << row.name;
        }
    }
    EXPECT_NE(Section(page, ".SS \"help\"").find("zphost help"), std::string::npos);
}

TEST(ManualPage, HoldsTheExitStatusesAndTheExamples) {
    const std::string page = zphost::ManualPage("1.0.0");
    const std::string statuses = Section(page, ".SH \"EXIT STATUS\"");
    for (const char* status : {".B 0\nsuccess\n", ".B 1\na value or an answer to a dialog was refused", ".B 2\na usage error"})
        EXPECT_NE(statuses.find(status), std::string::npos) << status;
    const std::string examples = Section(page, ".SH EXAMPLES");
    for (const zphost::CommandText& c : zphost::CommandTexts())
        EXPECT_NE(examples.find(".nf\n" + Escaped(c.example) + "\n.fi"), std::string::npos) << c.example;
    EXPECT_NE(page.find(".TH ZPHOST 1 \"\" \"zpxg 1.0.0\""), std::string::npos);
}

// The page the build makes, as man shows it to a person: every command, every
// option of the table, the exit statuses, the examples, no warning from groff.
TEST(ManualPage, ManShowsEveryCommandOptionStatusAndExample) {
    const HostRun shown = RunCommand("MANWIDTH=1000 LC_ALL=C.UTF-8 man --warnings -l " ZPHOST_MAN_PAGE);
    ASSERT_EQ(shown.status, 0) << "man-db is needed (scripts/install-deps.sh): " << shown.err;
    EXPECT_EQ(shown.err, "");
    const std::vector<std::string> lines = Lines(shown.out);
    const auto shows = [&](const std::string& text) {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    for (const std::string& c : kCommands) EXPECT_TRUE(shows("zphost " + c)) << c;
    EXPECT_TRUE(shows("zphost help [COMMAND]"));
    for (const OptionSpec& row : OptionTable()) EXPECT_TRUE(shows(std::string(row.name))) << row.name;
    for (const char* heading : {"SYNOPSIS", "COMMANDS", "OPTIONS", "EXIT STATUS", "EXAMPLES", "FILES"})
        EXPECT_TRUE(shows(heading)) << heading;
    for (const char* status : {"       0      success", "       1      a value or an answer to a dialog was refused", "       2      a usage error"})
        EXPECT_TRUE(shows(status)) << status;
    for (const zphost::CommandText& c : zphost::CommandTexts()) EXPECT_TRUE(shows(c.example)) << c.example;
}

}  // namespace
}  // namespace zpxg::testing

// zphost as people type it, their usual mistakes included: the table of
// command lines in tests/data/command_line/cases.txt, each with its exit
// status, the stream its first line goes to and that line. The same table
// runs against zphost.exe under Wine (tests/wine/run-tests.sh).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/host_run.h"

namespace zpxg::testing {
namespace {

struct CommandLineCase {
    std::string name;
    int status;
    std::string stream;  // "out" or "err"
    std::string args;
    std::string firstLine;
};

// "\t" in a case's first line stands for a tab.
std::string Unescaped(const std::string& text) {
    std::string s;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 't') {
            s += '\t';
            ++i;
        } else {
            s += text[i];
        }
    }
    return s;
}

// A case is a line "name status stream where arguments", then its first
// line indented by four spaces.
std::vector<CommandLineCase> ReadCases() {
    std::vector<CommandLineCase> cases;
    std::ifstream in(ZPXG_COMMAND_LINE_CASES);
    const std::string indent = "    ";
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind(indent, 0) == 0) {
            if (!cases.empty()) cases.back().firstLine = Unescaped(line.substr(indent.size()));
            continue;
        }
        std::istringstream fields(line);
        CommandLineCase c;
        std::string where;  // every case runs natively
        fields >> c.name >> c.status >> c.stream >> where >> std::ws;
        std::getline(fields, c.args);
        cases.push_back(c);
    }
    return cases;
}

// Each case runs in a copy of files/ of its own.
class InCopyOfFiles {
protected:
    InCopyOfFiles() {
        std::filesystem::copy(std::string(ZPXG_COMMAND_LINE_FILES), scratch_.Path(),
                              std::filesystem::copy_options::recursive);
    }
    HostRun Zphost(const std::string& args) const {
        return RunCommand("(cd '" + scratch_.Path().string() + "' && " + ZPHOST_PATH + " --plugin " +
                          ZPXG_PLUGIN_PATH + " " + args + ")");
    }
    const ScratchFolder scratch_;
};

class CommandLine : public InCopyOfFiles, public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, ExitStatusStreamAndFirstLine) {
    const CommandLineCase& c = GetParam();
    ASSERT_FALSE(c.firstLine.empty()) << "the case gives no first line";
    const HostRun r = Zphost(c.args);
    EXPECT_EQ(r.status, c.status) << "stdout: " << r.out << "stderr: " << r.err;
    const std::vector<std::string> lines = Lines(c.stream == "out" ? r.out : r.err);
    ASSERT_FALSE(lines.empty()) << "nothing on std" << c.stream << "; stdout: " << r.out << "stderr: " << r.err;
    EXPECT_EQ(lines[0], c.firstLine);
    if (c.stream == "err") {
        EXPECT_EQ(r.out, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Zphost, CommandLine, ::testing::ValuesIn(ReadCases()),
                         [](const auto& info) { return info.param.name; });

// -o FILE: a name ending in .mid, .midi or .syx, in any case, writes that
// format when --format is not given; any other name keeps the table.
struct OutputCase {
    const char* name;
    const char* args;  // run in the copy of files/
    const char* file;  // written, or "" for standard output
    std::string begins;
};

const std::string kVolume100 = "\xF0\x43\x10\x4C\x00\x00\x04\x64\xF7";  // Master Volume 100

const OutputCase kOutputs[] = {
    // name                 args                                                    file          begins with
    {"MidName",             "setup steps.setup -o song.mid",                        "song.mid",   "MThd"},
    {"MidiNameInCapitals",  "generate 'Master Volume' -o SONG.MIDI",                "SONG.MIDI",  "MThd"},
    {"SyxName",             "setup steps.setup -o volume.syx",                      "volume.syx", kVolume100},
    {"SyxNameAndFormat",    "setup steps.setup -o volume.syx --format syx",         "volume.syx", kVolume100},
    {"OtherName",           "setup steps.setup -o steps.txt",                       "steps.txt",  "steps.setup:1: Master Volume\n"},
    {"DashWritesBytes",     "generate 'Master Volume' --set 0=100 --format syx -o -", "",         kVolume100},
};

class OutputName : public InCopyOfFiles, public ::testing::TestWithParam<OutputCase> {};

TEST_P(OutputName, ChoosesTheFormat) {
    const OutputCase& c = GetParam();
    const HostRun r = Zphost(c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string written = *c.file ? Slurp(scratch_.File(c.file)) : r.out;
    EXPECT_EQ(written.substr(0, c.begins.size()), c.begins);
    EXPECT_FALSE(FileExists(scratch_.File("-"))) << "-o - made a file named -";
}

INSTANTIATE_TEST_SUITE_P(Zphost, OutputName, ::testing::ValuesIn(kOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zpxg::testing


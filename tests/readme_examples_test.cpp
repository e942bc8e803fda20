// The examples of README.md and of docs/*.md run as written: every zphost
// command of their sh blocks and every "$ " command of their transcripts,
// in each document's order, in a folder of the document's own holding a copy
// of docs/ (as the repository's top holds it), each with exit status 0 as
// the documents state. A transcript's shown lines (all but "...", and of a
// line ending in "..." its start) are what zphost prints. The song they use
// ships in docs/, made by docs/make-song.py with mido.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host_run.h"

namespace zpxg::testing {
namespace {

struct Example {
    std::string command;
    std::vector<std::string> shown;  // a transcript's lines after the command
};

namespace fs = std::filesystem;

const fs::path kTop = fs::path(ZPXG_README_PATH).parent_path();

std::vector<Example> ExamplesOf(const fs::path& document) {
    std::vector<Example> examples;
    std::istringstream text(Slurp(document.string()));
    bool inBlock = false, shell = false, transcript = false;
    for (std::string line; std::getline(text, line);) {
        if (line.rfind("```", 0) == 0) {
            inBlock = !inBlock;
            shell = line == "```sh";
            transcript = false;
            continue;
        }
        if (!inBlock) continue;
        if (line.rfind("$ ", 0) == 0) {
            examples.push_back({line.substr(2), {}});
            transcript = true;
        } else if (shell && line.rfind("zphost ", 0) == 0) {
            examples.push_back({line, {}});
        } else if (transcript && line != "...") {
            examples.back().shown.push_back(line);
        }
    }
    return examples;
}

// Runs a document's examples in order in a folder of its own; the folder
// stays for checks of what they wrote.
void RunExamples(const fs::path& document, const ScratchFolder& scratch, std::size_t atLeast) {
    const std::vector<Example> examples = ExamplesOf(document);
    ASSERT_GE(examples.size(), atLeast) << document << ": its examples were not found";
    fs::copy(kTop / "docs", scratch.Path() / "docs", fs::copy_options::recursive);
    const std::string zphost = std::string(ZPHOST_PATH) + " --plugin " + ZPXG_PLUGIN_PATH;
    const std::string in = "cd '" + scratch.Path().string() + "' && ";
    for (const Example& e : examples) {
        SCOPED_TRACE(document.filename().string() + ": " + e.command);
        const std::string command = e.command.rfind("zphost ", 0) == 0 ? zphost + e.command.substr(6) : e.command;
        const HostRun r = RunCommand(in + command);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        // What a terminal shows: both streams. A shown line that ends in "..."
        // is the start of a longer one.
        const std::vector<std::string> printed = Lines(r.out + r.err);
        for (const std::string& line : e.shown) {
            const bool cut = line.size() > 3 && line.compare(line.size() - 3, 3, "...") == 0;
            const std::string start = cut ? line.substr(0, line.size() - 3) : line;
            EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [&](const std::string& p) {
                return cut ? p.rfind(start, 0) == 0 : p == line;
            })) << "not printed: " << line;
        }
    }
}

TEST(Readme, ExamplesRunAsWritten) {
    const ScratchFolder scratch;
    RunExamples(kTop / "README.md", scratch, 8);
}

// Every document of docs/; those named here hold at least so many examples.
TEST(Readme, ExamplesOfTheDocsRunAsWritten) {
    const std::map<std::string, std::size_t> atLeast = {{"zphost.md", 5}, {"songs.md", 6}, {"plugin.md", 1}};
    std::size_t documents = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(kTop / "docs")) {
        if (entry.path().extension() != ".md") continue;
        const std::string name = entry.path().filename().string();
        const ScratchFolder scratch;
        RunExamples(entry.path(), scratch, atLeast.count(name) ? atLeast.at(name) : 0);
        documents += atLeast.count(name);
        // The song that docs/zphost.md decodes, as it describes it.
        if (name == "zphost.md") {
            EXPECT_EQ(Slurp(scratch.File("song-setup.mid")).size(), 363u);
        }
    }
    EXPECT_EQ(documents, atLeast.size());
}

// The song of the examples is what its script writes.
TEST(Readme, TheExampleSongIsWhatItsScriptWrites) {
    const ScratchFolder scratch;
    const HostRun made =
        RunCommand("/usr/bin/python3 '" + (kTop / "docs" / "make-song.py").string() + "' " + scratch.File("song.mid"));
    ASSERT_EQ(made.status, 0) << "python3-mido is needed (scripts/install-deps.sh): " << made.err;
    EXPECT_EQ(Slurp(scratch.File("song.mid")), Slurp((kTop / "docs" / "song.mid").string()));
}

}  // namespace
}  // namespace zpxg::testing

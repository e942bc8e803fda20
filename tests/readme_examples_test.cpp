// The README's examples run as written: every zphost command of its sh
// blocks and every "$ " command of its transcripts, in the README's order,
// in a folder holding a copy of docs/, each with exit status 0 as the README
// states. A transcript's shown lines (all but "...", and of a line ending
// in "..." its start) are what zphost prints, except for the song of "Setups in songs", which is the reader's
// own: here it is one made to its description, whose byte offsets differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host_run.h"
#include "tests/mido_song.h"

namespace zpxg::testing {
namespace {

struct Example {
    std::string command;
    std::vector<std::string> shown;  // a transcript's lines after the command
};

std::vector<Example> ReadmeExamples() {
    std::vector<Example> examples;
    std::istringstream readme(Slurp(ZPXG_README_PATH));
    bool inBlock = false, shell = false, transcript = false;
    for (std::string line; std::getline(readme, line);) {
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

// "A song with its own GM System On and XG System ON at tick 0, a Reverb
// type 50 ms later, and a program change and notes there": 480 ticks a
// quarter at 120 BPM, so 50 ms are 48 ticks.
const char* const kReadmeSong = R"(f = MidiFile(type=0, ticks_per_beat=480)
t = MidiTrack()
f.tracks.append(t)
t.append(MetaMessage('set_tempo', tempo=500000, time=0))
t.append(Message('sysex', data=[0x7E, 0x7F, 0x09, 0x01], time=0))
t.append(Message('sysex', data=[0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00], time=0))
t.append(Message('sysex', data=[0x43, 0x10, 0x4C, 0x02, 0x01, 0x00, 0x01, 0x00], time=48))
t.append(Message('program_change', program=5, time=0))
t.append(Message('note_on', note=60, velocity=100, time=0))
t.append(Message('note_off', note=60, velocity=0, time=480))
)";

TEST(Readme, ExamplesRunAsWritten) {
    const std::vector<Example> examples = ReadmeExamples();
    ASSERT_GE(examples.size(), 8u) << "the README's examples were not found";
    const ScratchFolder scratch;
    const std::filesystem::path docs = std::filesystem::path(ZPXG_README_PATH).parent_path() / "docs";
    std::filesystem::copy(docs, scratch.Path() / "docs", std::filesystem::copy_options::recursive);
    std::filesystem::rename(MakeSong(scratch, "made.mid", kReadmeSong), scratch.File("song.mid"));
    // The song decoded in "XG setups as files", as the README makes it: 363 bytes.
    const std::string zphost = std::string(ZPHOST_PATH) + " --plugin " + ZPXG_PLUGIN_PATH;
    const std::string in = "cd '" + scratch.Path().string() + "' && ";
    ASSERT_EQ(RunCommand(in + zphost + " setup docs/song-setup.txt --format mid --tempo 96 -o song-setup.mid").status, 0);
    EXPECT_EQ(Slurp(scratch.File("song-setup.mid")).size(), 363u);
    for (const Example& e : examples) {
        SCOPED_TRACE(e.command);
        const std::string command = e.command.rfind("zphost ", 0) == 0 ? zphost + e.command.substr(6) : e.command;
        const HostRun r = RunCommand("(" + in + command + ") 2>&1");
        EXPECT_EQ(r.status, 0) << r.out;
        if (e.command.find("song.mid") != std::string::npos || e.command.find("song-xg.mid") != std::string::npos ||
            e.command.find("song.setup") != std::string::npos)
            continue;
        // A shown line that ends in "..." is the start of a longer one.
        const std::vector<std::string> printed = Lines(r.out);
        for (const std::string& line : e.shown) {
            const bool cut = line.size() > 3 && line.compare(line.size() - 3, 3, "...") == 0;
            const std::string start = cut ? line.substr(0, line.size() - 3) : line;
            EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [&](const std::string& p) {
                return cut ? p.rfind(start, 0) == 0 : p == line;
            })) << "not printed: " << line;
        }
    }
}

}  // namespace
}  // namespace zpxg::testing

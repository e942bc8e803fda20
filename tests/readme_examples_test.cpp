// The examples of README.md and of docs/*.md run as written: every zphost
// command of their sh blocks and every "$ " command of their transcripts,
// in each document's order, in a folder of the document's own holding a copy
// of docs/ (as the repository's top holds it), each with exit status 0 as
// the documents state. A transcript's shown lines (all but "...", and of a
// line ending in "..." its start) are what zphost prints. The song they use
// ships in docs/, made by docs/make-song.py with mido.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/byte_io.h"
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

// The timidity lines of README's sh blocks, as written.
std::vector<std::string> TimidityLines() {
    std::vector<std::string> lines;
    std::istringstream text(Slurp((kTop / "README.md").string()));
    bool shell = false;
    for (std::string line; std::getline(text, line);) {
        if (line.rfind("```", 0) == 0) shell = !shell && line == "```sh";
        else if (shell && line.rfind("timidity ", 0) == 0) lines.push_back(line);
    }
    return lines;
}

// The loudness of each side of a 16-bit stereo PCM WAV, or nothing where
// the file is not one.
constexpr std::size_t kRiffHeaderBytes = 12;  // "RIFF", size, "WAVE"
constexpr std::size_t kChunkHeaderBytes = 8;  // id, size
constexpr std::size_t kFmtBytes = 16;         // format, channels, rate, bytes a second, block, bits
constexpr uint16_t kPcm = 1;

std::optional<std::array<double, 2>> SideLoudness(const std::string& wav) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(wav.data());
    if (wav.size() < kRiffHeaderBytes || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 4, "WAVE") != 0) return {};
    bool stereo16 = false;
    for (std::size_t at = kRiffHeaderBytes; at + kChunkHeaderBytes <= wav.size();) {
        const std::string id = wav.substr(at, 4);
        const std::size_t size = LoadU32(bytes + at + 4);
        const std::size_t body = at + kChunkHeaderBytes;
        if (size > wav.size() - body) return {};
        if (id == "fmt " && size >= kFmtBytes) {
            stereo16 = LoadU16(bytes + body) == kPcm && LoadU16(bytes + body + 2) == 2 && LoadU16(bytes + body + 14) == 16;
        } else if (id == "data" && stereo16) {
            std::array<double, 2> sum{};
            const std::size_t frames = size / 4;
            for (std::size_t f = 0; f < frames; ++f) {
                for (std::size_t side = 0; side < 2; ++side) {
                    const double sample = static_cast<int16_t>(LoadU16(bytes + body + 4 * f + 2 * side));
                    sum[side] += sample * sample;
                }
            }
            for (double& s : sum) s = frames ? std::sqrt(s / static_cast<double>(frames)) : 0;
            return sum;
        }
        at = body + size + (size & 1);
    }
    return {};
}

// README's way of hearing the song it made works on Debian as written: each
// line renders the song with sound on both sides. A line that plays through
// the sound card writes a WAV here instead.
TEST(Readme, ItsWayOfHearingASongPlaysItOnBothSides) {
    const std::vector<std::string> lines = TimidityLines();
    ASSERT_GE(lines.size(), 2u) << "README's timidity lines were not found";
    const ScratchFolder scratch;
    RunExamples(kTop / "README.md", scratch, 8);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const bool toFile = lines[i].find(" -Ow ") != std::string::npos;
        const std::string wav = toFile ? "song-xg.wav" : "played.wav";
        const std::string command = toFile ? lines[i] : "timidity -Ow -o " + wav + lines[i].substr(8);
        fs::remove(scratch.Path() / wav);
        const HostRun r = RunCommand("cd '" + scratch.Path().string() + "' && " + command);
        ASSERT_EQ(r.status, 0) << "timidity and timgm6mb-soundfont are needed (scripts/install-deps.sh): " << r.err;
        const std::optional<std::array<double, 2>> loudness = SideLoudness(Slurp(scratch.File(wav)));
        ASSERT_TRUE(loudness) << wav << " is no 16-bit stereo WAV";
        const auto [left, right] = *loudness;
        // Sound, and on both sides: the configuration that the soundfont's
        // package installs plays every instrument on the right side alone.
        EXPECT_GT(std::min(left, right), 50.0) << "left " << left << ", right " << right;
        EXPECT_GT(std::min(left, right), std::max(left, right) / 2) << "left " << left << ", right " << right;
    }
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

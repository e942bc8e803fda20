#include "host/cli/output_guard.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "host/cli/generate_command.h"
#include "host/cli/input_file.h"
#include "host/cli/output_file.h"
#include "host/loader/standard_input.h"
#include "midi/midi_input.h"
#include "midi/song.h"

namespace zphost {

namespace {

namespace fs = std::filesystem;

// Whether `path` is a file that `-o` would replace: a regular file, reached
// by its name (not through a descriptor).
bool IsReplacedFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && !DescriptorNamed(path) && fs::is_regular_file(path, ec);
}

// A MIDI file in which a note-on comes before any fault, in any track and
// format; a file that does not begin as one is not read further.
bool HoldsNotes(const std::string& path) {
    char head[4] = {};
    if (!std::ifstream(path, std::ios::binary).read(head, sizeof head)) return false;
    if (!midi::LooksLikeSmf(reinterpret_cast<const uint8_t*>(head), sizeof head)) return false;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadInput(path, bytes, error)) return false;
    return midi::FirstNoteInFile(bytes.data(), bytes.size()).has_value();
}

// Whether writing `output` would replace the setup file `file`.
bool IsTheSetupRead(const std::string& file, const std::string& output) {
    if (IsStandardStream(file)) return NamesStandardInput(output);
    std::error_code ec;
    return fs::equivalent(file, output, ec) && !ec;
}

}  // namespace

int GuardOutputFile(const Options& o) {
    const GenerateOptions& g = o.generate;
    if (!IsReplacedFile(g.output)) return kExitOk;
    if (o.command == "setup" && !o.files.empty() && IsTheSetupRead(o.files[0], g.output)) {
        const std::string read = IsStandardStream(o.files[0]) ? "the file on standard input, the setup read"
                                                              : "the setup file read, " + o.files[0];
        std::cerr << "zphost: -o " << g.output << " is " << read
                  << ": the output would replace the steps it is made of; give -o another FILE\n";
        return kExitUsage;
    }
    // A song is edited through --into; a setup alone would take its notes away.
    if (g.into.empty() && HoldsNotes(g.output)) {
        std::cerr << "zphost: -o " << g.output << " is a song with notes, which a setup alone would replace: to put "
                  << "the setup into the song, use --into " << g.output << " -o " << g.output << '\n';
        return kExitUsage;
    }
    return kExitOk;
}

int GuardTerminal(const Options& o, bool standardOutputIsATerminal) {
    const GenerateOptions& g = o.generate;
    const bool run = o.request == Request::Run && (o.command == "generate" || o.command == "setup");
    if (!run || !standardOutputIsATerminal || g.outputGiven || (g.format != "syx" && g.format != "mid"))
        return kExitOk;
    std::cerr << "zphost: --format " << g.format << " writes bytes, not text, and standard output is a terminal: "
              << "give -o FILE (or -o -, to mean it)\n";
    return kExitUsage;
}

}  // namespace zphost

// Any song or .syx file that the readers take, through decode --format setup
// and then setup, the plug-in linked in process: the setup printed runs,
// and to exactly the messages it says it carries, in order. It carries
// every message of the song's start (up to its first note) that standard
// error does not name as "not carried over", byte for byte, and nothing
// from past the start; a message that standard error names is one of the
// file's (several messages in one event share its offset).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/in_process_host.h"
#include "host/cli/generate_command.h"
#include "host/cli/setup_command.h"
#include "host/cli/setup_file.h"
#include "host/cli/setup_of_song.h"
#include "host/xg/list_output.h"
#include "host/xg/xg_decoder.h"
#include "midi/midi_input.h"
#include "midi/song.h"
#include "midi/song_view.h"
#include "midi/sysex.h"

namespace {

using zpxg::fuzz::TheHost;
using Message = std::vector<uint8_t>;

constexpr std::string_view kName = "song";  // no extension: a file without a MIDI header is read as .syx

struct Sent {
    std::size_t offset;
    Message bytes;
    std::optional<uint64_t> tick;  // of its last packet; none in a .syx file
};

// The file's messages as the readers give them, in time order.
std::vector<Sent> SentMessages(const std::vector<uint8_t>& file, std::optional<uint64_t>& firstNote) {
    std::vector<Sent> sent;
    firstNote.reset();
    if (midi::LooksLikeSmf(file.data(), file.size())) {
        const midi::SongReading reading = midi::ReadSong(file.data(), file.size());
        firstNote = midi::FirstNoteTick(reading.song);
        for (midi::SongMessage& m : midi::SongMessages(reading.song)) sent.push_back({m.offset, std::move(m.bytes), m.tick});
    } else {
        for (const midi::FoundSysex& m : midi::ReadSyx(file.data(), file.size()).messages)
            sent.push_back({m.offset, m.bytes, std::nullopt});
    }
    return sent;
}

// How many messages standard error names at each offset as not carried over.
std::map<std::size_t, std::size_t> NotCarried(const std::string& err) {
    static const std::string kLead = std::string(kName) + ": offset ";
    static const std::string kWhy = ": not carried over: ";
    std::map<std::size_t, std::size_t> named;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, kLead.size(), kLead) != 0) continue;
        std::size_t digits = kLead.size(), offset = 0;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
            offset = offset * 10 + static_cast<std::size_t>(line[digits++] - '0');
        if (line.compare(digits, kWhy.size(), kWhy) == 0) ++named[offset];
    }
    return named;
}

[[noreturn]] void Fail(const char* what, const std::string& setup, const std::string& err) {
    std::fprintf(stderr, "fuzz check failed: %s\n--- the setup printed:\n%s--- decode's standard error:\n%s", what,
                 setup.c_str(), err.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static zphost::XgDecoder decoder(TheHost().plugin, TheHost().user.get());
    const std::vector<uint8_t> file(data, data + size);
    std::ostringstream out, err;
    if (zphost::WriteSetupOfSong(decoder, std::string(kName), file, out, err) != zphost::kExitOk) return 0;
    const std::string setup = out.str(), notes = err.str();

    // `setup` reads and runs what decode printed.
    std::vector<zphost::SetupStep> lines;
    int line = 0;
    std::string error;
    if (!zphost::ReadSetupText(setup, lines, line, error)) Fail(("line " + std::to_string(line) + ": " + error).c_str(), setup, notes);
    std::vector<Message> made;
    if (!lines.empty()) {
        std::vector<zphost::MadeStep> steps;
        if (zphost::MakeSteps(TheHost().plugin, TheHost().user.get(), "setup", lines, false, steps) != zphost::kExitOk) {
            std::ostringstream why;  // made again to say why
            std::streambuf* quiet = std::cerr.rdbuf(why.rdbuf());
            zphost::MakeSteps(TheHost().plugin, TheHost().user.get(), "setup", lines, false, steps);
            std::cerr.rdbuf(quiet);
            Fail(("setup refuses it: " + why.str()).c_str(), setup, notes);
        }
        std::string bytes;
        for (const zphost::MadeStep& step : steps) {
            if (!zphost::BuildSysex(step.list.records, step.part, bytes, error))
                Fail(("not written as SysEx: " + error).c_str(), setup, notes);
        }
        made = midi::SplitSysex(bytes);
    }

    // The messages of one event share an offset and come in a row: of each
    // such run, those in the song's start and not named are carried, in
    // their order. A message past the start may go unnamed, but is never
    // carried.
    std::optional<uint64_t> firstNote;
    const std::vector<Sent> sent = SentMessages(file, firstNote);
    const auto inStart = [&](const Sent& m) { return !firstNote || !m.tick || *m.tick <= *firstNote; };
    std::map<std::size_t, std::size_t> named = NotCarried(notes);
    std::size_t next = 0;  // in `made`
    for (std::size_t run = 0; run < sent.size();) {
        std::size_t end = run, starting = 0;
        for (; end < sent.size() && sent[end].offset == sent[run].offset; ++end) starting += inStart(sent[end]);
        const std::size_t past = end - run - starting;
        const auto found = named.find(sent[run].offset);
        const std::size_t left = found == named.end() ? 0 : found->second;
        if (found != named.end()) named.erase(found);
        if (left > end - run)
            Fail(("more messages named at offset " + std::to_string(sent[run].offset) + " than it holds").c_str(), setup,
                 notes);
        // A message past the start may be among those named, or not.
        const std::size_t most = starting - (left > past ? left - past : 0);
        const std::size_t least = starting > left ? starting - left : 0;
        std::size_t carried = 0;
        for (std::size_t i = run; i < end && carried < most && next < made.size(); ++i) {
            if (!inStart(sent[i]) || sent[i].bytes != made[next]) continue;
            ++next;
            ++carried;
        }
        if (carried < least)
            Fail(("the setup's message " + std::to_string(next + 1) + " is not the file's at offset " +
                  std::to_string(sent[run].offset) + ", which it carries")
                     .c_str(),
                 setup, notes);
        run = end;
    }
    if (!named.empty()) Fail(("offset " + std::to_string(named.begin()->first) + " named, but no message lies there").c_str(), setup, notes);
    if (next != made.size())
        Fail(("the setup makes " + std::to_string(made.size()) + " messages, it carries " + std::to_string(next)).c_str(), setup, notes);
    return 0;
}

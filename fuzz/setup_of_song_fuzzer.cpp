// Any song or .syx file that the readers take, through decode --format setup
// and then setup, the plug-in linked in process: the setup printed runs,
// and to exactly the messages it says it carries, in order. It carries
// every message of the song's start (up to its first note) that standard
// error does not name as "not carried over", byte for byte, whatever it is
// (XG or not, any device number, a bulk dump), and nothing from past the
// start; only what comes before the start's last reset (or what no step of
// bytes can hold, such as a SysEx event continued by a packet of another
// message) may be named in the start, and each offset that standard error
// names is one of the file's messages. A start without SysEx gives no setup and says so.
// Put back into the song it came from, where it carried every message of
// the start from its last reset on, it gives the song back byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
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
#include "host/xg/device_resets.h"
#include "host/xg/song_setup.h"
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

class Quiet final : public midi::NoteSink {
    void Note(std::size_t, const std::string&) override {}
};

// The file's messages as decode reads them, in time order; a song's first
// note as the song reader finds it, reading the song whole.
std::vector<Sent> SentMessages(const std::vector<uint8_t>& file, std::optional<uint64_t>& firstNote) {
    const bool smf = midi::LooksLikeSmf(file.data(), file.size());
    Quiet quiet;
    const std::unique_ptr<midi::SysexReader> reader =
        smf ? midi::OpenSmf(file.data(), file.size(), quiet) : midi::OpenSyx(file.data(), file.size(), quiet);
    std::vector<Sent> sent;
    for (midi::SysexView m; reader->Next(m);) sent.push_back({m.offset, Message(m.bytes, m.bytes + m.size), m.tick});
    firstNote.reset();
    if (smf) firstNote = midi::ReadSong(file.data(), file.size()).song.firstNote;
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

// Whether every message of the start that standard error names as not
// carried over comes before the last reset or after the start.
bool CarriedAllFromTheReset(const std::string& err) {
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(": not carried over: ") == std::string::npos) continue;
        if (line.find("it comes before the last reset") == std::string::npos &&
            line.find("it comes after the song's start") == std::string::npos)
            return false;
    }
    return true;
}

[[noreturn]] void Fail(const std::string& what, const std::string& setup, const std::string& err) {
    std::fprintf(stderr, "fuzz check failed: %s\n--- the setup printed:\n%s--- decode's standard error:\n%s",
                 what.c_str(), setup.c_str(), err.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static zphost::XgDecoder decoder(TheHost().plugin, TheHost().user.get());
    const std::vector<uint8_t> file(data, data + size);
    std::ostringstream out, err;
    std::optional<uint64_t> firstNote;
    const std::vector<Sent> sent = SentMessages(file, firstNote);
    const auto inStart = [&](const Sent& m) { return !firstNote || !m.tick || *m.tick <= *firstNote; };
    // The start's last reset, as the table of resets knows them.
    std::size_t lastReset = 0, starts = 0;
    bool anyWhole = false;  // a start whose messages no step can hold has no setup
    for (const Sent& m : sent) {
        if (!inStart(m)) continue;
        if (zphost::ResetOf(m.bytes.data(), m.bytes.size())) lastReset = starts;
        anyWhole = anyWhole || zphost::IsWholeMessage(m.bytes.data(), m.bytes.size());
        ++starts;
    }
    if (zphost::WriteSetupOfSong(decoder, std::string(kName), file, out, err) != zphost::kExitOk) {
        ZPXG_FUZZ_CHECK(out.str().empty(), "a setup printed, and yet a fault: %s", err.str().c_str());
        ZPXG_FUZZ_CHECK(starts == 0 || !anyWhole || err.str().find("broken input") != std::string::npos,
                        "no setup of a start of %zu messages: %s", starts, err.str().c_str());
        return 0;
    }
    const std::string setup = out.str(), notes = err.str();
    if (starts == 0) Fail("a setup of a start without SysEx", setup, notes);

    // `setup` reads and runs what decode printed.
    std::vector<zphost::SetupStep> lines;
    int line = 0;
    std::string error;
    if (!zphost::ReadSetupText(setup, lines, line, error))
        Fail("line " + std::to_string(line) + ": " + error, setup, notes);
    std::vector<Message> made;
    if (!lines.empty()) {
        std::vector<zphost::MadeStep> steps;
        const auto make = [&] {
            return zphost::MakeSteps(TheHost().plugin, TheHost().user.get(), "setup", lines, false, steps);
        };
        if (make() != zphost::kExitOk) {
            std::ostringstream why;  // made again to say why
            std::streambuf* quiet = std::cerr.rdbuf(why.rdbuf());
            make();
            std::cerr.rdbuf(quiet);
            Fail("setup refuses it: " + why.str(), setup, notes);
        }
        std::string bytes;
        for (const zphost::MadeStep& step : steps) {
            if (!zphost::StepMessages(step, bytes, error)) Fail("not written as SysEx: " + error, setup, notes);
        }
        made = midi::SplitSysex(bytes);
    }

    // Each message that standard error does not name is carried where it
    // lies in the start; a message past the start may go unnamed, but is
    // never carried.
    std::map<std::size_t, std::size_t> named = NotCarried(notes);
    std::size_t next = 0;   // in `made`
    std::size_t index = 0;  // of the message among the start's
    for (const Sent& m : sent) {
        const bool start = inStart(m);
        const bool beforeReset = start && index++ < lastReset;
        if (const auto found = named.find(m.offset); found != named.end()) {
            if (start && !beforeReset && zphost::IsWholeMessage(m.bytes.data(), m.bytes.size()))
                Fail("offset " + std::to_string(m.offset) + " of the start, from its last reset on, is not carried over",
                     setup, notes);
            if (--found->second == 0) named.erase(found);
            continue;
        }
        if (!start) continue;
        if (next == made.size() || made[next] != m.bytes)
            Fail("the setup's message " + std::to_string(next + 1) + " is not the one at offset " +
                     std::to_string(m.offset) + ", which it carries",
                 setup, notes);
        ++next;
    }
    if (!named.empty())
        Fail("offset " + std::to_string(named.begin()->first) + " named, but no message lies there", setup, notes);
    if (next != made.size())
        Fail("the setup makes " + std::to_string(made.size()) + " messages, it carries " + std::to_string(next), setup,
             notes);

    // Out and back: where decode carried every message of the song's start
    // from its last reset on, the setup put into the song it came from sets
    // them where they stand, and the song comes back byte for byte.
    if (!midi::LooksLikeSmf(file.data(), file.size()) || made.empty() || !CarriedAllFromTheReset(notes)) return 0;
    midi::SongReading reading = midi::ReadSongStart(file);
    if (reading.broken || reading.song.format == 2 || (reading.song.division & 0x8000)) return 0;
    for (const midi::InputNote& n : reading.notes) {
        if (n.text.find("left out") != std::string::npos || n.text.find("no end-of-track") != std::string::npos) return 0;
    }
    zphost::SetupInSong done;
    if (zphost::PutSetupIntoSong(reading.song, made, std::nullopt, done).fit != zphost::SetupFit::Fits || !done.inPlace)
        Fail("the song's own setup is not set in place in it", setup, notes);
    std::string back;
    if (!midi::WriteSong(reading.song, back, error)) Fail("the song with its own setup is not written: " + error, setup, notes);
    if (back != std::string(file.begin(), file.end())) Fail("the song with its own setup comes back otherwise", setup, notes);
    return 0;
}

/*
 * Answers the page's tempo request: the song's tempo at the point where a given setup step's first
 * message lands. The setup's steps are made and flattened into one run of SysEx messages, noting
 * the index of the step's first. Placing that run in the song gives each message a tick, and the
 * index picks the tick at which the tempo map is read. The answer goes to standard output as JSON;
 * failures are thrown as UsageError or returned as an exit status.
 */
#include "web/step_tempo.h"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/cli/generate_command.h"
#include "host/cli/input_file.h"
#include "host/cli/options.h"
#include "host/cli/setup_command.h"
#include "host/cli/setup_file.h"
#include "host/user/scripted_user.h"
#include "host/xg/list_output.h"
#include "host/xg/song_setup.h"
#include "midi/song.h"
#include "midi/sysex.h"
#include "midi/tempo_map.h"

namespace zpxg::web {

namespace {

using zphost::UsageError;

// A MIDI file's tempo before its first tempo event: 120 beats a minute.
constexpr uint32_t kDefaultMicrosecondsPerQuarter = 500000;

// The tempo in force at `tick`: of several changes at one tick, the last.
uint32_t TempoAt(const std::vector<midi::TempoChange>& changes, uint64_t tick) {
    // Stays in force when no change lies at or before tick.
    uint32_t tempo = kDefaultMicrosecondsPerQuarter;
    for (const midi::TempoChange& c : changes) {
        // Needs the changes sorted by tick, since the first later one ends the search.
        if (c.tick > tick) break;
        tempo = c.microsecondsPerQuarter;
    }
    return tempo;
}

}  // namespace

bool IsStepTempoRequest(const std::string& word) { return word == "tempo"; }

int StepTempoRequest(zphost::PluginLibrary& plugin, const std::vector<std::string>& words) {
    if (words.size() != 4) throw UsageError{"the page's request is tempo FILE LINE SONG"};
    const std::string path = zphost::InputName(words[1]);
    std::vector<zphost::SetupStep> lines;
    int bad = 0;
    std::string error;
    if (!zphost::ReadSetupFile(words[1], lines, bad, error)) throw UsageError{path + ":" + std::to_string(bad) + ": " + error};
    // The limit of 2^30 keeps the number within an int.
    const int line = static_cast<int>(zphost::ParseUnsigned(words[2], 1u << 30, "line"));
    std::unique_ptr<zphost::ScriptedUser> user;
    if (!zphost::CreateScriptedUser(plugin, false, user)) return zphost::kExitUsage;
    std::vector<zphost::MadeStep> made;
    if (const int status = zphost::MakeSteps(plugin, user.get(), path, lines, false, made); status != zphost::kExitOk)
        return status;

    // The setup's messages in order, and where the step's first one is.
    std::vector<std::vector<uint8_t>> messages;
    std::optional<std::size_t> first;
    // made and lines are walked together, so made[k] must be the step read as lines[k].
    for (std::size_t k = 0; k < made.size(); ++k) {
        std::string bytes;
        if (!zphost::StepMessages(made[k], bytes, error)) {
            std::cerr << "zphost: " << made[k].where << "not written as SysEx: " << error << '\n';
            return zphost::kExitPluginRefused;
        }
        // Taken before the step's own messages are added: after steps that sent 3 and 2 messages,
        // first is 5.
        if (lines[k].line == line) first = messages.size();
        for (std::vector<uint8_t>& m : midi::SplitSysex(bytes)) messages.push_back(std::move(m));
    }
    // first equals the size when neither this step nor any after it sent a message, so there would
    // be no tick to look up.
    if (!first || *first >= messages.size()) throw UsageError{path + ":" + words[2] + ": holds no step that sends a message"};

    std::vector<uint8_t> file;
    if (!zphost::ReadInput(words[3], file, error)) {
        std::cerr << "zphost: " << zphost::InputName(words[3]) << ": cannot be read: " << error << '\n';
        return zphost::kExitUsage;
    }
    midi::SongReading reading = midi::ReadSongStart(std::move(file));
    // Bit 15 of the division marks SMPTE time, where ticks are not parts of a quarter note; format
    // 2 holds independent patterns with no common timeline.
    if (reading.broken || reading.song.format == 2 || (reading.song.division & 0x8000)) {
        std::cerr << "zphost: " << zphost::InputName(words[3]) << ": takes no setup\n";
        return zphost::kExitPluginRefused;
    }
    zphost::SetupInSong done;
    const zphost::SetupFault fault = zphost::PutSetupIntoSong(reading.song, messages, std::nullopt, done);
    if (fault.fit != zphost::SetupFit::Fits) {
        std::cerr << "zphost: " << zphost::InputName(words[3]) << ": the setup does not fit: " << fault.why << '\n';
        return zphost::kExitPluginRefused;
    }
    // done.ticks runs parallel to messages, so the same index serves both.
    const uint64_t tick = done.ticks.at(*first);
    const uint32_t tempo = TempoAt(midi::TempoChanges(reading.song), tick);
    // Microseconds per quarter become whole beats a minute: 500000 gives 120, 461538 gives 130. A
    // tempo of 0 is answered with 0, not divided by.
    const long beats = tempo ? std::lround(60000000.0 / tempo) : 0;
    // The tempo is written as a JSON string, the tick as a number.
    std::cout << "{\"tempo\":\"" << beats << "\",\"tick\":" << tick << "}\n";
    return zphost::kExitOk;
}

}  // namespace zpxg::web

#include "host/cli/setup_command.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/cli/generate_command.h"
#include "host/cli/input_file.h"
#include "host/cli/into_song.h"
#include "host/cli/setup_file.h"
#include "host/xg/list_output.h"
#include "host/xg/message_timing.h"
#include "midi/sysex.h"

namespace zphost {

namespace {

// A reset wipes what came before it, so it may only open a setup.
bool ResetComesFirst(const std::vector<MadeStep>& steps) {
    bool first = true;
    for (const MadeStep& step : steps) {
        for (const ListedRecord& r : step.list.records) {
            if (IsXgSystemOn(Message(r.record)) && !first) {
                std::cerr << "zphost: " << step.where << "XG System ON resets the device: it must be the first step\n";
                return false;
            }
            first = false;
        }
    }
    return true;
}

int WriteSteps(const std::vector<MadeStep>& steps, const GenerateOptions& run, SongInto* song) {
    std::string bytes;
    if (run.format == "table" || run.format == "hex") {
        std::ostringstream text;
        for (const MadeStep& step : steps) {
            text << (&step == &steps.front() ? "" : "\n") << step.where << step.group << '\n';
            if (run.format == "hex") {
                PrintHex(text, step.list.buffer.data(), step.list.records);
            } else {
                PrintTable(text, step.list.records, step.partGiven ? step.part : 0);
            }
        }
        bytes = text.str();
    } else {
        std::vector<std::size_t> messagesThrough;  // how many the steps up to each one make
        std::string error;
        for (const MadeStep& step : steps) {
            messagesThrough.push_back(step.list.records.size() + (messagesThrough.empty() ? 0 : messagesThrough.back()));
            if (!BuildSysex(step.list.records, step.part, bytes, error)) {
                std::cerr << "zphost: " << step.where << "not written as SysEx: " << error << '\n';
                return kExitPluginRefused;
            }
        }
        if (song) return song->Write(midi::SplitSysex(bytes), run);
        std::size_t unwritable = 0;
        if (run.format == "mid" && !WritePlacedSmf(midi::SplitSysex(bytes), run.timing, bytes, unwritable, error)) {
            // The step whose list holds the message.
            const std::size_t step = static_cast<std::size_t>(
                std::upper_bound(messagesThrough.begin(), messagesThrough.end(), unwritable) - messagesThrough.begin());
            std::cerr << "zphost: " << steps[step].where << "not written as a MIDI file: " << error << '\n';
            return kExitPluginRefused;
        }
    }
    return WriteOutput(bytes, run);
}

}  // namespace

int MakeSteps(PluginLibrary& plugin, ScriptedUser* user, const std::string& path, const std::vector<SetupStep>& lines,
              bool show, std::vector<MadeStep>& steps) {
    steps.clear();
    steps.reserve(lines.size());
    for (const SetupStep& s : lines) {
        const std::string where = path + ":" + std::to_string(s.line) + ": ";
        try {
            GenerateOptions step = ParseStep(s.words);
            step.show = show;
            steps.push_back({where, step.group, step.part, step.partGiven, {}});
            const int status = MakeList(plugin, user, step, steps.back().list, where);
            if (status == kExitPluginRefused && steps.back().list.complete)
                std::cerr << "zphost: " << where << "this step was refused: nothing is written\n";
            if (status != kExitOk) return status;
        } catch (const UsageError& e) {
            std::cerr << "zphost: " << where << e.message << '\n';
            return kExitUsage;
        }
        if (!ResetComesFirst(steps)) return kExitUsage;
    }
    return kExitOk;
}

int RunSetup(PluginLibrary& plugin, const Options& o) {
    if (!OutputPlaceFits(o.generate)) return kExitWriteError;
    const std::string& file = o.files.at(0);
    const std::string path = InputName(file);
    std::vector<SetupStep> lines;
    int line = 0;
    std::string error;
    if (!ReadSetupFile(file, lines, line, error)) {
        std::cerr << "zphost: " << path;
        if (line > 0) std::cerr << ':' << line;
        std::cerr << ": " << error << '\n';
        return kExitUsage;
    }
    if (lines.empty()) {
        std::cerr << "zphost: " << path << ": holds no step\n";
        return kExitUsage;
    }
    SongInto song;
    if (!o.generate.into.empty()) {
        if (const int read = song.Read(o.generate.into); read != kExitOk) return read;
    }
    std::unique_ptr<ScriptedUser> user;
    if (!CreateScriptedUser(plugin, o.generate.interactive, user)) return kExitUsage;
    std::vector<MadeStep> steps;
    if (const int made = MakeSteps(plugin, user.get(), path, lines, o.generate.show, steps); made != kExitOk)
        return made;
    for (const MadeStep& step : steps) {
        GenerateOptions asWritten = o.generate;
        asWritten.group = step.group;
        asWritten.partGiven = step.partGiven;
        WarnOfPartOne(plugin, step.list, asWritten, step.where);
    }
    return WriteSteps(steps, o.generate, o.generate.into.empty() ? nullptr : &song);
}

}  // namespace zphost

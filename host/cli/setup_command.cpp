#include "host/cli/setup_command.h"

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/cli/generate_command.h"
#include "host/cli/setup_file.h"
#include "host/xg/list_output.h"
#include "host/xg/message_timing.h"
#include "midi/sysex.h"

namespace zphost {

namespace {

struct MadeStep {
    std::string where;  // "FILE:LINE: "
    std::string group;
    int part;
    GeneratedList list;
};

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

int WriteSteps(const std::vector<MadeStep>& steps, const GenerateOptions& run) {
    std::string bytes;
    if (run.format == "table" || run.format == "hex") {
        std::ostringstream text;
        for (const MadeStep& step : steps) {
            text << (&step == &steps.front() ? "" : "\n") << step.where << step.group << '\n';
            if (run.format == "hex") {
                PrintHex(text, step.list.buffer.data(), step.list.records);
            } else {
                PrintTable(text, step.list.records);
            }
        }
        bytes = text.str();
    } else {
        for (const MadeStep& step : steps) {
            std::string error;
            if (!BuildSysex(step.list.records, step.part, bytes, error)) {
                std::cerr << "zphost: " << step.where << "not written as SysEx: " << error << '\n';
                return kExitPluginRefused;
            }
        }
        if (run.format == "mid") bytes = WritePlacedSmf(midi::SplitSysex(bytes), run.timing);
    }
    return WriteOutput(bytes, run);
}

}  // namespace

int RunSetup(PluginLibrary& plugin, const Options& o) {
    const std::string& path = o.files.at(0);
    std::vector<SetupStep> lines;
    int line = 0;
    std::string error;
    if (!ReadSetupFile(path, lines, line, error)) {
        std::cerr << "zphost: " << path;
        if (line > 0) std::cerr << ':' << line;
        std::cerr << ": " << error << '\n';
        return kExitUsage;
    }
    if (lines.empty()) {
        std::cerr << "zphost: " << path << ": holds no step\n";
        return kExitUsage;
    }
    std::unique_ptr<ScriptedUser> user;
    if (!CreateScriptedUser(plugin, o.generate.interactive, user)) return kExitUsage;
    std::vector<MadeStep> steps;
    steps.reserve(lines.size());
    for (const SetupStep& s : lines) {
        const std::string where = path + ":" + std::to_string(s.line) + ": ";
        try {
            GenerateOptions step = ParseStep(s.words);
            step.show = o.generate.show;
            steps.push_back({where, step.group, step.part, {}});
            const int status = MakeList(plugin, user.get(), step, steps.back().list, where);
            if (status == kExitPluginRefused && steps.back().list.complete)
                std::cerr << "zphost: " << where << "the plug-in answered 0\n";
            if (status != kExitOk) return status;
        } catch (const UsageError& e) {
            std::cerr << "zphost: " << where << e.message << '\n';
            return kExitUsage;
        }
        if (!ResetComesFirst(steps)) return kExitUsage;
    }
    return WriteSteps(steps, o.generate);
}

}  // namespace zphost

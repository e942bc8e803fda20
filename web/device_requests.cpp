#include "web/device_requests.h"

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/cli/generate_command.h"
#include "host/cli/input_file.h"
#include "host/cli/options.h"
#include "host/cli/run_command.h"
#include "host/cli/setup_command.h"
#include "host/cli/setup_file.h"
#include "host/user/scripted_user.h"
#include "host/xg/list_output.h"
#include "host/xg/message_timing.h"
#include "midi/sysex.h"
#include "midi/tempo_map.h"

namespace zpxg::web {

namespace {

using zphost::UsageError;

// Standard output caught while zphost's own command runs inside a request.
class CaughtOutput {
public:
    CaughtOutput() : saved_(std::cout.rdbuf(caught_.rdbuf())) {}
    ~CaughtOutput() { std::cout.rdbuf(saved_); }
    CaughtOutput(const CaughtOutput&) = delete;
    CaughtOutput& operator=(const CaughtOutput&) = delete;

    std::string Bytes() const { return caught_.str(); }

private:
    std::ostringstream caught_;
    std::streambuf* saved_;
};

// The messages with the microsecond at which each goes out, the first at 0:
// the rules of --format mid on a clock of one tick a microsecond (a quarter
// of 1000 ticks lasting 1000 us), so that no time is rounded to a tick.
int PrintTimed(const std::string& bytes) {
    const std::vector<std::vector<uint8_t>> messages = midi::SplitSysex(bytes);
    const midi::TempoMap microseconds(1000, {{0, 1000}});
    const zphost::Placement placed = zphost::PlaceMessages(messages, microseconds, 0);
    std::ostringstream json;
    json << "{\"messages\":[";
    for (std::size_t k = 0; k < messages.size(); ++k) {
        json << (k ? "," : "") << "{\"at\":" << placed.ticks[k] << ",\"bytes\":[";
        for (std::size_t b = 0; b < messages[k].size(); ++b) json << (b ? "," : "") << unsigned{messages[k][b]};
        json << "]}";
    }
    json << "],\"end\":" << placed.end << "}\n";
    std::cout << json.str();
    return zphost::kExitOk;
}

// timed FILE: the setup's messages as `setup FILE --format syx` writes them.
int Timed(zphost::PluginLibrary& plugin, const std::vector<std::string>& words) {
    if (words.size() != 2) throw UsageError{"the page's request is timed FILE"};
    std::string bytes;
    int status = 0;
    {
        CaughtOutput caught;
        status = zphost::RunCommandLine(plugin, {"setup", words[1], "--format", "syx"});
        bytes = caught.Bytes();
    }
    return status == zphost::kExitOk ? PrintTimed(bytes) : status;
}

// step FILE LINE [INDEX]: the messages of the step at LINE as setup makes
// it, or those of its record INDEX alone.
int Step(zphost::PluginLibrary& plugin, const std::vector<std::string>& words) {
    if (words.size() != 3 && words.size() != 4) throw UsageError{"the page's request is step FILE LINE [INDEX]"};
    const std::string path = zphost::InputName(words[1]);
    std::vector<zphost::SetupStep> lines;
    int bad = 0;
    std::string error;
    if (!zphost::ReadSetupFile(words[1], lines, bad, error)) throw UsageError{path + ":" + std::to_string(bad) + ": " + error};
    const int line = static_cast<int>(zphost::ParseUnsigned(words[2], 1u << 30, "line"));
    std::vector<zphost::SetupStep> one;
    for (const zphost::SetupStep& s : lines) {
        if (s.line == line) one.push_back(s);
    }
    if (one.empty()) throw UsageError{path + ":" + words[2] + ": holds no step"};
    std::unique_ptr<zphost::ScriptedUser> user;
    if (!zphost::CreateScriptedUser(plugin, false, user)) return zphost::kExitUsage;
    std::vector<zphost::MadeStep> made;
    if (const int status = zphost::MakeSteps(plugin, user.get(), path, one, false, made); status != zphost::kExitOk)
        return status;
    std::string bytes;
    if (made.front().target == zphost::StepTarget::Bytes) {
        if (words.size() == 4) throw UsageError{path + ":" + words[2] + ": the step sends no record " + words[3]};
        zphost::StepMessages(made.front(), bytes, error);
        return PrintTimed(bytes);
    }
    std::vector<zphost::ListedRecord> records = made.front().list.records;
    if (words.size() == 4) {
        const std::size_t index = zphost::ParseUnsigned(words[3], 1u << 30, "record");
        std::erase_if(records, [index](const zphost::ListedRecord& r) { return r.index != index; });
        if (records.empty()) throw UsageError{path + ":" + words[2] + ": the step sends no record " + words[3]};
    }
    if (!zphost::BuildSysex(records, made.front().part, bytes, error)) {
        std::cerr << "zphost: " << made.front().where << "not written as SysEx: " << error << '\n';
        return zphost::kExitPluginRefused;
    }
    return PrintTimed(bytes);
}

}  // namespace

bool IsDeviceRequest(const std::string& word) { return word == "timed" || word == "step"; }

int DeviceRequest(zphost::PluginLibrary& plugin, const std::vector<std::string>& words) {
    return words[0] == "timed" ? Timed(plugin, words) : Step(plugin, words);
}

}  // namespace zpxg::web

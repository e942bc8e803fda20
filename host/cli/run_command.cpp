/*
 * Runs one command on a loaded plug-in and turns its outcome into an exit status. RunCommandLine
 * parses the arguments, answers help without touching the plug-in, and hands the rest to
 * RunCommand, whose usage errors it catches. RunCommand picks the handler, then asks the plug-in's
 * wrapper whether its calls balanced before it returns the status.
 */
#include "host/cli/run_command.h"

#include <cstdio>
#include <iomanip>
#include <iostream>
#include <optional>

#include "host/cli/decode_command.h"
#include "host/cli/generate_command.h"
#include "host/cli/output_guard.h"
#include "host/cli/params_command.h"
#include "host/cli/quiet_errors.h"
#include "host/cli/setup_command.h"
#include "host/cli/usage.h"

namespace zphost {

namespace {

int Info(PluginLibrary& plugin) {
    uint16_t first = 0, second = 0;
    plugin.GetID(&first, &second);
    std::cout << "name: " << plugin.GetPluginName() << '\n'
              << "copyright: " << plugin.GetCopyright() << '\n'
              << "id: " << first << ' ' << second << '\n';
    const int32_t count = plugin.GetGroupIDs();
    for (int32_t i = 0; i < count; ++i) {
        uint16_t id = 0;
        const char* name = plugin.GetDisplayNameOfGroupID(i, &id);
        char hexId[8];
        // Seven characters with the ending null: 5 is printed as 0x0005.
        std::snprintf(hexId, sizeof hexId, "0x%04X", id);
        std::cout << std::setw(2) << i << ' ' << hexId << ' ' << (name ? name : "") << '\n';
    }
    return kExitOk;
}

int Version(PluginLibrary& plugin) {
    std::cout << "plug-in: " << plugin.GetPluginName() << '\n';
    return kExitOk;
}

}  // namespace

int RunCommand(PluginLibrary& plugin, const Options& o) {
    std::optional<QuietErrors> quiet;
    // Lives until RunCommand returns or throws, so it also covers the fault line below, which
    // passes because it begins with the prefix. A UsageError unwinds it first, and
    // ReportUsageError then writes to the unfiltered stream.
    if (o.quiet) quiet.emplace(std::cerr);
    int status = kExitOk;
    if (o.request == Request::Version) {
        status = Version(plugin);
    } else if (o.command == "info") {
        status = Info(plugin);
    } else if (o.command == "decode") {
        status = RunDecode(plugin, o);
    } else if (o.command == "params") {
        status = RunParams(plugin, o);
    } else if (status = GuardOutputFile(o); status != kExitOk) {  // generate and setup, before anything is made
        return status;
    } else if (o.command == "setup") {
        status = RunSetup(plugin, o);
    } else {
        status = RunGenerate(plugin, o.generate);
    }
    // A fault in the calls overrides the command's own status, even kExitOk.
    if (!plugin.CallsBalanced()) {
        std::cerr << "zphost: " << plugin.CallFault() << '\n';
        return kExitPluginRefused;
    }
    return status;
}

int PrintHelp(const std::string& topic) {
    std::cout << (topic.empty() ? Usage() : CommandUsage(topic));
    return kExitOk;
}

void ReportUsageError(const UsageError& e) {
    if (e.showUsage)
        std::cerr << Usage();
    else
        std::cerr << "zphost: " << e.message << '\n';
}

int RunCommandLine(PluginLibrary& plugin, const std::vector<std::string>& args) {
    try {
        const Options o = ParseOptions(args);
        if (o.request == Request::Help) return PrintHelp(o.helpTopic);
        // RunCommand adds the plug-in's name below this line.
        if (o.request == Request::Version) std::cout << VersionLine() << '\n';
        return RunCommand(plugin, o);
    } catch (const UsageError& e) {
        ReportUsageError(e);
        return kExitUsage;
    }
}

}  // namespace zphost

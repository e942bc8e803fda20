// zphost: a stand-in for the sequencer host. It loads the plug-in, drives it
// through its exported entry points only, and prints or writes what it made.
// Its commands, options and exit statuses: host/usage.cpp, which `zphost
// --help` prints.
#include <csignal>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "host/cli/decode_command.h"
#include "host/cli/generate_command.h"
#include "host/cli/options.h"
#include "host/cli/output_file.h"
#include "host/cli/params_command.h"
#include "host/cli/setup_command.h"
#include "host/cli/usage.h"
#include "host/loader/plugin_library.h"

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
        std::snprintf(hexId, sizeof hexId, "0x%04X", id);
        std::cout << std::setw(2) << i << ' ' << hexId << ' ' << (name ? name : "") << '\n';
    }
    return kExitOk;
}

int Help(const std::string& topic) {
    std::cout << (topic.empty() ? Usage() : CommandUsage(topic));
    return kExitOk;
}

int Version(PluginLibrary& plugin) {
    std::cout << "plug-in: " << plugin.GetPluginName() << '\n';
    return kExitOk;
}

int Run(int argc, char** argv) {
    const Options o = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (o.request == Request::Help) return Help(o.helpTopic);
    // zphost's own version is shown even when no plug-in loads.
    if (o.request == Request::Version) std::cout << VersionLine() << '\n' << std::flush;
    const std::string path = o.plugin.empty() ? PluginLibrary::DefaultPath(argv[0]) : o.plugin;
    std::string error;
    std::unique_ptr<PluginLibrary> plugin = PluginLibrary::Load(path, error);
    if (!plugin) {
        std::cerr << "zphost: " << error << '\n';
        return kExitUsage;
    }
    int status = kExitOk;
    if (o.request == Request::Version) {
        status = Version(*plugin);
    } else if (o.command == "info") {
        status = Info(*plugin);
    } else if (o.command == "setup") {
        status = RunSetup(*plugin, o);
    } else if (o.command == "decode") {
        status = RunDecode(*plugin, o);
    } else if (o.command == "params") {
        status = RunParams(*plugin, o);
    } else {
        status = RunGenerate(*plugin, o.generate);
    }
    if (!plugin->CallsBalanced()) {
        std::cerr << "zphost: " << plugin->CallFault() << '\n';
        return kExitPluginRefused;
    }
    return status;
}

}  // namespace

}  // namespace zphost

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // Past a file size limit a write then fails and is reported, rather than
    // the signal ending zphost with a file half written.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    int status = zphost::kExitOk;
    try {
        status = zphost::Run(argc, argv);
    } catch (const zphost::UsageError& e) {
        if (e.showUsage)
            std::cerr << zphost::Usage();
        else
            std::cerr << "zphost: " << e.message << '\n';
        status = zphost::kExitUsage;
    }
    std::string error;
    if (!zphost::FlushStandardOutput(error)) {
        std::cerr << "zphost: standard output: write error: " << error << '\n';
        if (status == zphost::kExitOk) status = zphost::kExitWriteError;
    }
    return status;
}

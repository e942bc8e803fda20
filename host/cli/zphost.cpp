// zphost: a stand-in for the sequencer host. It loads the plug-in, drives it
// through its exported entry points only, and prints or writes what it made.
// Its commands, options and exit statuses: host/usage.cpp, which `zphost
// --help` prints.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "host/cli/generate_command.h"
#include "host/cli/options.h"
#include "host/cli/output_file.h"
#include "host/cli/output_guard.h"
#include "host/cli/run_command.h"
#include "host/cli/usage.h"
#include "host/loader/own_console.h"
#include "host/loader/plugin_library.h"

namespace zphost {

namespace {

int Run(int argc, char** argv) {
    const Options o = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (o.request == Request::Help) return PrintHelp(o.helpTopic);
    if (const int refused = GuardTerminal(o, StandardOutputIsATerminal()); refused != kExitOk) return refused;
    // zphost's own version is shown even when no plug-in loads.
    if (o.request == Request::Version) std::cout << VersionLine() << '\n' << std::flush;
    const std::string path = o.plugin.empty() ? PluginLibrary::DefaultPath(argv[0]) : o.plugin;
    std::string error;
    std::unique_ptr<PluginLibrary> plugin = PluginLibrary::Load(path, error);
    if (!plugin) {
        // Without --plugin, where none stands beside zphost, the fix is to put one there.
        if (o.plugin.empty() && !PluginLibrary::FileExists(path)) {
            const std::size_t slash = path.find_last_of("/\\");
            const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
            const std::string name = path.substr(slash + 1);
            const bool dll = name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0;
            error += ": put " + name + " in " + folder + ", beside " + (dll ? "zphost.exe" : "zphost") +
                     ", or name the plug-in with --plugin PATH";
        }
        std::cerr << "zphost: " << error << '\n';
        return kExitUsage;
    }
    return RunCommand(*plugin, o);
}

}  // namespace

}  // namespace zphost

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // Past a file size limit a write then fails and is reported, rather than
    // the signal ending zphost with a file half written.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // Double-clicked: the usage stays on the screen until Enter.
    if (argc == 1 && zphost::StartedOnAConsoleOfItsOwn()) {
        std::cout << zphost::Usage() << zphost::OwnConsoleHint() << std::flush;
        zphost::WaitForEnter();
        return zphost::kExitUsage;
    }
    int status = zphost::kExitOk;
    try {
        status = zphost::Run(argc, argv);
    } catch (const zphost::UsageError& e) {
        zphost::ReportUsageError(e);
        status = zphost::kExitUsage;
    }
    std::string error;
    if (!zphost::FlushStandardOutput(error)) {
        std::cerr << "zphost: standard output: write error: " << error << '\n';
        if (status == zphost::kExitOk) status = zphost::kExitWriteError;
    }
    return status;
}

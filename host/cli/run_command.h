// One zphost command run on a plug-in already loaded: what zphost's main()
// does once the plug-in is there, shared with the web page's core, which has
// the plug-in linked in.
#pragma once

#include <string>
#include <vector>

#include "host/cli/options.h"
#include "host/loader/plugin_library.h"

namespace zphost {

// Runs the command `o` names (info, generate, setup, decode, params, or
// --version) and returns its exit status; what it prints goes to standard
// output and standard error. Throws UsageError.
int RunCommand(PluginLibrary& plugin, const Options& o);

// The whole command line `args` (no program name) on `plugin`, as zphost
// runs it: a usage error is said on standard error and answered with status
// 2; --plugin is not read (the plug-in is the one given).
int RunCommandLine(PluginLibrary& plugin, const std::vector<std::string>& args);

// zphost help [TOPIC]: the usage, or one command's; status 0.
int PrintHelp(const std::string& topic);

// Says a usage error on standard error: the whole usage, or the message.
void ReportUsageError(const UsageError& e);

}  // namespace zphost

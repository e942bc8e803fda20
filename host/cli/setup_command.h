// zphost setup: the steps of a setup file run in order in one loaded
// plug-in, as a host runs them, and their lists written as one output.
#pragma once

#include "host/cli/options.h"
#include "host/loader/plugin_library.h"

namespace zphost {

// Any failure names the file and line and writes no output: status 2 for a
// usage error, 1 where the plug-in answered 0.
int RunSetup(PluginLibrary& plugin, const Options& o);

}  // namespace zphost

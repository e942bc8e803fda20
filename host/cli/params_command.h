// zphost params: what each record of a group's list takes, for a person who
// writes --text or --set without guessing: its index and name, its range,
// its default, and its texts or its unit and step.
#pragma once

#include "host/cli/options.h"
#include "host/loader/plugin_library.h"

namespace zphost {

int RunParams(PluginLibrary& plugin, const Options& o);

}  // namespace zphost

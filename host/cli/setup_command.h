// zphost setup: the steps of a setup file run in order in one loaded
// plug-in, as a host runs them, and their lists written as one output.
#pragma once

#include <string>
#include <vector>

#include "host/cli/options.h"
#include "host/cli/setup_file.h"
#include "host/loader/plugin_library.h"
#include "host/user/scripted_user.h"
#include "host/xg/generated_list.h"

namespace zphost {

// A step of a setup file made in the plug-in.
struct MadeStep {
    std::string where;  // "FILE:LINE: "
    std::string group;
    int part;
    bool partGiven;
    GeneratedList list;
};

// The steps read from the setup file `path`, each parsed and its list made
// in order in one plug-in, `user` answering the dialogs; a reset may only
// come first. An exit status: any failure is named on standard error after
// "FILE:LINE: ", and `steps` then ends with the step that failed.
int MakeSteps(PluginLibrary& plugin, ScriptedUser* user, const std::string& path, const std::vector<SetupStep>& lines,
              bool show, std::vector<MadeStep>& steps);

// Any failure names the file and line and writes no output: status 2 for a
// usage error, 1 where the plug-in answered 0.
int RunSetup(PluginLibrary& plugin, const Options& o);

}  // namespace zphost

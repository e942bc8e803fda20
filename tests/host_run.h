// zphost run as a separate program against the built plug-in, and the
// files a test hands it.
#pragma once

#include <string>

#include "tests/command_run.h"

namespace zpxg::testing {

inline HostRun Zphost(const std::string& args) {
    return RunCommand(std::string(ZPHOST_PATH) + " --plugin " + ZPXG_PLUGIN_PATH + " " + args);
}

}  // namespace zpxg::testing

// The requests the page makes of the core: zphost's own commands, and the
// page's views of a setup and its rewrites of one (web/zpxg_web.h lists them).
#pragma once

#include <string>
#include <vector>

#include "host/loader/plugin_library.h"

namespace zpxg::web {

// Runs `words` on `plugin`, printing to standard output and standard error
// as zphost does; the exit status.
int RunRequest(zphost::PluginLibrary& plugin, const std::vector<std::string>& words);

}  // namespace zpxg::web

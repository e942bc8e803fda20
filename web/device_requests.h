// The page's requests for an XG device: a setup's messages, or one step's,
// with the time at which each is sent, and a phrase played on a part
// (web/zpxg_web.h lists them).
#pragma once

#include <string>
#include <vector>

#include "host/loader/plugin_library.h"

namespace zpxg::web {

bool IsDeviceRequest(const std::string& word);

// Runs `words` (IsDeviceRequest(words[0])); the exit status, as zphost's.
int DeviceRequest(zphost::PluginLibrary& plugin, const std::vector<std::string>& words);

}  // namespace zpxg::web

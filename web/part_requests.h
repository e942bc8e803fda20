// The page's Parts view: what each part of the device plays and how, as a
// setup and a song's channel messages leave it at the song's first note,
// the XG voice list by category, and a part's edits written into the setup
// text as one step per part and area (web/zpxg_web.h lists the requests).
#pragma once

#include <string>
#include <vector>

#include "host/loader/plugin_library.h"

namespace zpxg::web {

bool IsPartRequest(const std::string& word);
int PartRequest(zphost::PluginLibrary& plugin, const std::vector<std::string>& words);

}  // namespace zpxg::web

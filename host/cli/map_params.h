// `zphost params` for a group of the XG map ("System", "Multi Part",
// "Drum Setup 1", ...): each record's index (the low byte of its address),
// name, range, default and what it takes, in the columns the plug-in's
// groups have, its XG address last.
#pragma once

#include <ostream>
#include <string>

#include "host/loader/plugin_library.h"

namespace zphost {

// Whether GROUP names one of the map's groups, as written, and none of the
// plug-in's.
bool IsMapGroup(PluginLibrary& plugin, const std::string& group);

struct XgMapRecord;

// What a record takes, in words ("0 to 127", "one of OFF, ON"), as the
// table's last column says it and a refused map step names it.
std::string MapRecordTakes(const XgMapRecord& record);

// The group's records as a table or as tsv; the exit status.
int PrintMapParams(const std::string& group, bool tsv, std::ostream& out);

}  // namespace zphost

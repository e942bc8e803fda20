// A step of the XG map: a group of the map ("Multi Part", "Drum Setup 1",
// "System", ...) with its part or drum note and the records it sets, each
// --set or --text a parameter change of its own, in the order given. Unlike
// a plug-in group's, a map step writes only the records it sets; an address
// that a plug-in group covers stays that group's. Its messages are for
// device number 1; another device's go as a step of bytes.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/cli/options.h"
#include "host/loader/plugin_library.h"
#include "host/user/scripted_user.h"

namespace zphost {

struct XgMapRecord;

// The pseudo-record of a Multi Part step that chooses a part's voice by its
// name: --text Voice=NAME writes Bank Select MSB, LSB and Program Number.
inline constexpr std::string_view kVoiceRecord = "Voice";

// One message of a map step.
struct MapRow {
    const XgMapRecord* record;
    uint32_t value;            // for the display's letters, the first letter
    std::string text;          // the value as the lists show it
    std::vector<uint8_t> message;  // F0 ... F7
};

struct MapList {
    std::string group;
    int part = 0;   // 1.. where the area has parts, else 0
    int note = -1;  // the drum note of a Drum Setup, else -1
    std::vector<MapRow> rows;
};

// Whether `group`, as written, names one of the map's groups (no plug-in
// group has one of their names).
bool IsMapStepGroup(std::string_view group);

// A value or text that a record does not take, a voice the list lacks:
// refused as the plug-in refuses a value (exit status 1), with what the
// record takes.
struct MapValueRefused {
    std::string message;
};

// The step's messages, as `o` (ParseStep's or generate's) says them.
// Throws MapValueRefused, or UsageError for a step the map cannot write: no
// record set, a record the group lacks or sets twice, --part or --note
// where the group takes none or lacks them, an option of the plug-in's
// lists alone, or an address a plug-in group covers (named by that group's
// display name, found in the plug-in's lists through `user`).
MapList MakeMapList(PluginLibrary& plugin, ScriptedUser* user, const GenerateOptions& o);

// The messages back to back.
std::string MapBytes(const MapList& list);

// The table format: each record's index, name, value, text and message.
void PrintMapTable(std::ostream& out, const MapList& list);
// The hex format: each message on a line, as a step of bytes shows it.
void PrintMapHex(std::ostream& out, const MapList& list);

}  // namespace zphost

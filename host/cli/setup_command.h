// zphost setup: the steps of a setup file run in order in one loaded
// plug-in, as a host runs them, and their lists written as one output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/cli/map_step.h"
#include "host/cli/options.h"
#include "host/cli/setup_file.h"
#include "host/loader/plugin_library.h"
#include "host/user/scripted_user.h"
#include "host/xg/generated_list.h"

namespace zphost {

// A step of a setup file made in the plug-in, a step of the XG map, or its
// bytes as they stand.
struct MadeStep {
    std::string where;  // "FILE:LINE: "
    std::string group;
    int part;
    bool partGiven;
    GeneratedList list;
    StepTarget target = StepTarget::PluginGroup;
    std::vector<uint8_t> bytes;  // Bytes: the message
    MapList map;                 // MapArea: its messages
};

// Appends the step's messages (each F0 ... F7) to `bytes`: its list's, the
// part put in, a map step's, or its own bytes. False, with `error`, as BuildSysex says.
bool StepMessages(const MadeStep& step, std::string& bytes, std::string& error);

// How many messages the step sends.
std::size_t MessageCount(const MadeStep& step);

// A reset clears what came before it on the devices it resets, so it may
// only come before every message of the setup for those devices: XG System
// ON and All Parameter Reset before those for their device number (the low
// nibble of F0 43 xn), GM, GM2 and GS resets before any.
class ResetOrder {
public:
    // Empty when message (F0 ... F7) may come next; else why it may not.
    std::string Next(const uint8_t* message, std::size_t size);

private:
    bool anyMessage_ = false;
    uint16_t devices_ = 0;  // the Yamaha device numbers that had a message, as bits
};

// The steps read from the setup file `path`, each parsed and its list made
// in order in one plug-in, `user` answering the dialogs (a step of bytes
// is taken as it stands); a reset may only come first for its devices. An exit status: any failure is named on standard error after
// "FILE:LINE: ", and `steps` then ends with the step that failed.
int MakeSteps(PluginLibrary& plugin, ScriptedUser* user, const std::string& path, const std::vector<SetupStep>& lines,
              bool show, std::vector<MadeStep>& steps);

// Any failure names the file and line and writes no output: status 2 for a
// usage error, 1 where the plug-in answered 0.
int RunSetup(PluginLibrary& plugin, const Options& o);

}  // namespace zphost

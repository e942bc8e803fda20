// The line on standard error that says what an action on a record did: the
// record, the parameter's name and the value text the plug-in now shows,
// and where the plug-in held the value at the end of its range or rounded
// it, what was asked and what it became.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/cli/options.h"
#include "host/loader/plugin_library.h"
#include "host/xg/record_list.h"

namespace zphost {

// What the line says besides the action and the record.
struct ChangeContext {
    std::string where;       // "FILE:LINE: " for a step of a setup file
    std::string typeInForce;  // an effect block's type, for its records other than the type's own
    const std::vector<std::string>* typeNames = nullptr;  // the effect type dialog's lines
    std::string calculatorTime;  // the time the delay calculator showed for an edit's tempo and note
};

// After `op` changed `record` (the plug-in answered with the host's code):
// "set 1: Reverb Time 2.5s (HALL 1)", "set 2: Diffusion: 1000 is past 0 to
// 10; set to 10 (HALL 1)", "edit 3: Lch Delay 25.0ms (DELAY LCR)", "edit 3:
// Lch Delay: tempo=60,note=L1 is 4000.0ms, past 0.1 to 1486.0 ms; set to
// 1486.0ms (DELAY LCR)". A cancelled edit says the record stays as it was.
std::string ChangeLine(PluginLibrary& plugin, const RecordOp& op, const ListedRecord& record,
                       const ChangeContext& context);

}  // namespace zphost

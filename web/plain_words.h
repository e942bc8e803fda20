// What is wrong with a step, and what to type, in words for people: the
// page shows them first, zphost's own words a click away.
#pragma once

#include <string>
#include <vector>

#include "host/cli/options.h"
#include "host/loader/plugin_library.h"
#include "host/user/scripted_user.h"

namespace zpxg::web {

struct PlainWords {
    std::string problem;  // what is wrong; empty when nothing is
    std::string fix;      // what to type or do instead; may be empty
};

// The step of `words` (parsed into `options` where `parsed`) of which
// zphost said `said` ("" when nothing); `typeLines` the effect type
// dialog's lines of its group. What went wrong, where zphost's words alone
// do not tell: `unreadable` when the line could not be split into words,
// `resetNotFirst` when the step's only fault is an XG System ON after other
// steps.
struct StepFaults {
    bool unreadable = false;
    bool resetNotFirst = false;
};
PlainWords ExplainStep(zphost::PluginLibrary& plugin, zphost::ScriptedUser& user, const std::vector<std::string>& words,
                       bool parsed, const zphost::GenerateOptions& options, const std::vector<std::string>& typeLines,
                       const std::string& said, StepFaults faults);

}  // namespace zpxg::web

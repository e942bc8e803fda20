// zphost(1), the manual page, in roff: made from the option table and the
// texts of `zphost --help`, so that the two cannot drift.
#pragma once

#include <string>

namespace zphost {

// The page of zphost `version`: every command with its operands and
// options, the options of every command, the exit statuses, an example of
// each command, and where the plug-in is found.
std::string ManualPage(const std::string& version);

}  // namespace zphost

// The bash completion of zphost, made from its option table: the commands,
// each command's own options and its --format values are written into the
// script; group and effect type names are asked of the plug-in as one
// completes, through the zphost being completed.
#pragma once

#include <string>

namespace zphost {

// The script, for PREFIX/share/bash-completion/completions/zphost.
std::string BashCompletion();

}  // namespace zphost

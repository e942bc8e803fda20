// What zphost says of itself: the usage of every command, each command's
// own usage with its options and an example, and the version.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zphost {

// Every command with its options, one line each, and the exit statuses.
std::string Usage();

// One command's usage, its options and an example (for help, Usage());
// empty for no command.
std::string CommandUsage(const std::string& command);

// The names `help COMMAND` takes.
std::vector<std::string> CommandNames();

// The command's bit among CommandBits; 0 for no command.
uint8_t CommandBit(const std::string& command);

// The commands of `bits` in words: "generate", "generate and setup", ...
std::string CommandsInWords(uint8_t bits);

// "zphost (zpxg) 1.0.0".
std::string VersionLine();

}  // namespace zphost

// What zphost says of itself: the usage of every command, each command's
// own usage with its options and an example, and the version.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zphost {

struct OptionSpec;

// A command as its help describes it, for other renderings of the same
// texts: the manual page and the shell completion.
struct CommandText {
    std::string name;
    std::string synopsis;  // "generate GROUP [--type NAME | --cancel] ...", after "zphost [--plugin PATH] "
    std::string operands;  // the operand lines of its help, as `zphost help COMMAND` prints them
    std::vector<const OptionSpec*> options;  // its own rows of the option table
    std::string example;
};

// info, generate, setup, decode and params, in the usage's order.
std::vector<CommandText> CommandTexts();

// An option's help as `help COMMAND` and the manual page give it: the
// table's text, "{notes}" in it the delay calculator's note names.
std::string OptionHelp(const OptionSpec& row);

// The line on --plugin and help that follows the commands in the usage.
std::string HostOptionsText();

// "exit status: 0 success; 1 ...; 2 ...".
std::string ExitStatusText();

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

// What zphost.exe says, after the usage, where a double click started it on
// a console of its own: what to type, and that Enter closes the window.
std::string OwnConsoleHint();

// "zphost (zpxg) 1.0.0".
std::string VersionLine();

}  // namespace zphost

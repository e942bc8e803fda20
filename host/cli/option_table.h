// Every option zphost takes, in one table: the parser, the check of a setup
// step, the suggestions for a mistyped option and the usage text all read
// it, so that adding an option is one row.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/cli/options.h"

namespace zphost {

// Where an option may stand.
enum class OptionScope {
    Host,  // anywhere, before or after the command: --plugin, --help, --version
    Step,  // acts on one generated list: on generate's command line, or in a step of a setup file
    Run,   // belongs to the whole run: on the command line of the commands that take it
};

// The commands an option belongs to, as bits.
enum CommandBits : uint8_t {
    kGenerate = 1,
    kSetup = 2,
    kDecode = 4,
    kParams = 8,
    kInfo = 16,
    kEveryCommand = kGenerate | kSetup | kDecode | kParams | kInfo,
};

struct OptionSpec {
    std::string_view name;
    std::string_view alias;           // a short spelling, or empty
    std::string_view value;           // the value's name in the help, empty for an option without one
    std::string_view synopsisValue;   // the value as the synopsis shows it, when not `value`
    bool repeats;                     // may come again: "..." in the synopsis
    bool orPrevious;                  // an alternative to the row before it: "[A | B]" in the synopsis
    OptionScope scope;
    uint8_t commands;                 // CommandBits
    std::string_view help;            // lines after the first are indented under it
    void (*apply)(Options& o, std::string_view name, const std::string& value);
};

std::span<const OptionSpec> OptionTable();

// The first row for `argument`, by name or alias; null when none has it.
const OptionSpec* FindOption(std::string_view argument);

// The row of option `name` that one of `commands` takes; null when none does.
const OptionSpec* FindOption(std::string_view name, uint8_t commands);

// The commands (CommandBits) that take option `name`.
uint8_t CommandsTaking(std::string_view name);

// The names of the rows that `keep` keeps, each once, in the table's order.
std::vector<std::string> OptionNames(bool (*keep)(const OptionSpec&));

}  // namespace zphost

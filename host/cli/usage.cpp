#include "host/cli/usage.h"

#include "dialogs/note_lengths.h"
#include "host/cli/option_table.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zphost {

namespace {

struct CommandHelp {
    std::string_view name;
    CommandBits bit;            // the options of the table that are its own
    std::string_view synopsis;  // what follows "zphost [--plugin PATH]", before the options
    std::string_view operands;  // each with its help line; "{steps}" stands for the options of a step
    std::string_view asFor;     // a command whose options it shares, said in one line, or empty
    std::string_view example;
};

// name        bit        synopsis, operands, options as for, example
constexpr std::array<CommandHelp, 5> kCommands = {{
    {"info", kInfo, "info",
     "  prints the plug-in's name, copyright line and id, then each group's index, id and name\n", "",
     "zphost info"},
    {"generate", kGenerate, "generate GROUP",
     "  GROUP              a group's name as `zphost info` lists it, or an id such as 0x0200;\n"
     "                     or a group of the XG map (System, Effect 1, Multi EQ, Multi Part,\n"
     "                     Drum Setup 1 to 4, Display, ...), whose step writes the records\n"
     "                     it sets alone (--part names a part, --note a drum note)\n", "",
     "zphost generate \"Variation Parameter\" --type \"DELAY LR\" --format hex"},
    {"setup", kSetup, "setup FILE",
     "  FILE               one step a line: a GROUP and the options generate takes for its list\n"
     "                     ({steps}); # comments\n"
     "                     - reads standard input\n",
     "generate", "zphost setup docs/song-setup.txt --format mid --tempo 96 -o song-setup.mid"},
    {"decode", kDecode, "decode FILE...",
     "  FILE...            .syx files (messages back to back) and .mid files (formats 0 and 1);\n"
     "                     - reads standard input\n", "",
     "zphost decode song-setup.mid --format tsv"},
    {"params", kParams, "params GROUP",
     "  GROUP              as for generate; prints each record's index, name, range of values,\n"
     "                     default, and what --text takes: one of its texts, or a number in its\n"
     "                     unit and step; tsv ends each row with its XG address. GROUP may be\n"
     "                     a group of the XG map too: System, Effect 1, Multi EQ, Multi Part,\n"
     "                     Drum Setup 1 to 4, Display, ...\n", "",
     "zphost params \"Reverb Parameter\" --type \"ROOM 1\""},
}};
static_assert(kCommands.size() == 5, "info, generate, setup, decode and params");

// The width of an option's name and value before its help line.
constexpr std::size_t kOptionColumn = 19;

bool IsStepOption(const OptionSpec& row) { return row.scope == OptionScope::Step; }

// The command's options from the table, the ones every command takes aside.
std::vector<const OptionSpec*> OptionsOf(const CommandHelp& c) {
    std::vector<const OptionSpec*> options;
    for (const OptionSpec& row : OptionTable()) {
        if ((row.commands & c.bit) != 0 && row.scope != OptionScope::Host) options.push_back(&row);
    }
    return options;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text.append(text.empty() ? "" : ", ").append(n);
    return text;
}

// "generate GROUP [--type NAME | --cancel] [--set I=V]... ..."
std::string Synopsis(const CommandHelp& c) {
    std::string text(c.synopsis);
    const std::vector<const OptionSpec*> options = OptionsOf(c);
    for (std::size_t i = 0; i < options.size(); ++i) {
        const OptionSpec& row = *options[i];
        text.append(row.orPrevious ? " | " : " [").append(row.name);
        if (!row.value.empty()) text.append(" ").append(row.synopsisValue.empty() ? row.value : row.synopsisValue);
        if (i + 1 < options.size() && options[i + 1]->orPrevious) continue;
        text += ']';
        if (row.repeats) text += "...";
    }
    return text;
}

// "L1, L2, L2., ..., L32.": the delay calculator's note lines, from the
// dialog's own table.
std::string NoteNames() {
    std::string text;
    for (const zpxg::dialogs::NoteLengthEntry& note : zpxg::dialogs::NoteLengthTable) {
        if (note.name) text.append(text.empty() ? "L" : ", L").append(note.name);
    }
    return text;
}

std::string OptionLines(const CommandHelp& c) {
    std::string text;
    for (const OptionSpec* row : OptionsOf(c)) {
        std::string head = std::string(row->name);
        if (!row->value.empty()) head.append(" ").append(row->value);
        head.resize(std::max(head.size() + 2, kOptionColumn), ' ');
        text.append("  ").append(head);
        for (char ch : OptionHelp(*row)) {
            text += ch;
            if (ch == '\n') text.append(2 + kOptionColumn, ' ');
        }
        text += '\n';
    }
    return text;
}

// The operands' lines, then the options': one line each, or the names in one
// line when they are another command's.
std::string Operands(const CommandHelp& c) {
    std::string text(c.operands);
    const std::string_view steps = "{steps}";
    if (const std::size_t at = text.find(steps); at != std::string::npos)
        text.replace(at, steps.size(), Joined(OptionNames(IsStepOption)));
    return text;
}

std::string OptionsHelp(const CommandHelp& c) {
    std::string text = Operands(c);
    if (c.asFor.empty()) return text + OptionLines(c);
    std::vector<std::string> names;
    for (const OptionSpec* row : OptionsOf(c)) names.emplace_back(row->name);
    text.append("  ").append(Joined(names)).append("   as for ").append(c.asFor).append(", for the whole run\n");
    return text;
}

constexpr std::string_view kHostOptions = "zphost [--plugin PATH] ";

constexpr std::string_view kHostOptionsText =
    "--plugin PATH names the plug-in; by default the one beside zphost. "
    "zphost help COMMAND, or zphost COMMAND --help, tells more of one command.\n";

constexpr std::string_view kExitStatuses =
    "exit status: 0 success; 1 a value or an answer to a dialog was refused, a message could not be written as SysEx "
    "or in a MIDI file, an output could not be written, a file to decode is broken, or a song cannot take the "
    "setup; 2 a usage error, a file that cannot be read, or no plug-in could be loaded\n";

const CommandHelp* Find(const std::string& name) {
    for (const CommandHelp& c : kCommands) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

}  // namespace

std::string Usage() {
    std::string text = "usage:\n";
    for (const CommandHelp& c : kCommands) text.append("  ").append(kHostOptions).append(Synopsis(c)) += '\n';
    text += "  zphost help [COMMAND]\n";
    text += "  zphost --version\n";
    text += '\n';
    text.append(kHostOptionsText);
    text.append(kExitStatuses);
    return text;
}

std::string CommandUsage(const std::string& command) {
    if (command == "help") return Usage();
    const CommandHelp* c = Find(command);
    if (!c) return {};
    std::string text = "usage: ";
    text.append(kHostOptions).append(Synopsis(*c)) += "\n\n";
    text.append(OptionsHelp(*c)) += '\n';
    text.append("example:\n  ").append(c->example) += '\n';
    return text;
}

std::vector<CommandText> CommandTexts() {
    std::vector<CommandText> texts;
    for (const CommandHelp& c : kCommands)
        texts.push_back({std::string(c.name), Synopsis(c), Operands(c), OptionsOf(c), std::string(c.example)});
    return texts;
}

std::string OptionHelp(const OptionSpec& row) {
    std::string text(row.help);
    const std::string_view notes = "{notes}";
    if (const std::size_t at = text.find(notes); at != std::string::npos) text.replace(at, notes.size(), NoteNames());
    return text;
}

std::string HostOptionsText() { return std::string(kHostOptionsText); }

std::string ExitStatusText() { return std::string(kExitStatuses); }

std::vector<std::string> CommandNames() {
    std::vector<std::string> names;
    for (const CommandHelp& c : kCommands) names.emplace_back(c.name);
    names.emplace_back("help");
    return names;
}

uint8_t CommandBit(const std::string& command) {
    const CommandHelp* c = Find(command);
    return c ? c->bit : 0;
}

std::string CommandsInWords(uint8_t bits) {
    std::vector<std::string_view> names;
    for (const CommandHelp& c : kCommands) {
        if ((bits & c.bit) != 0) names.push_back(c.name);
    }
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k > 0) text += k + 1 == names.size() ? " and " : ", ";
        text += names[k];
    }
    return text;
}

std::string OwnConsoleHint() {
    return "\nzphost.exe is a console program: it works from a command line. Open a Command Prompt in its "
           "folder (type cmd in Explorer's address bar and press Enter) and type, for example:\n"
           "  zphost.exe info\n"
           "  zphost.exe generate \"Reverb Parameter\" --interactive\n"
           "  zphost.exe help generate\n"
           "\n"
           "Press Enter to close this window.\n";
}

std::string VersionLine() { return std::string("zphost (zpxg) ") + ZPXG_VERSION; }

}  // namespace zphost

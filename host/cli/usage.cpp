#include "host/cli/usage.h"

#include <array>
#include <string_view>

namespace zphost {

namespace {

struct CommandHelp {
    std::string_view name;
    std::string_view synopsis;  // what follows "zphost [--plugin PATH]"
    std::string_view options;   // one option a line, each line indented
    std::string_view example;
};

// name        synopsis, options, example
constexpr std::array<CommandHelp, 4> kCommands = {{
    {"info", "info",
     "  prints the plug-in's name, copyright line and id, then each group's index, id and name\n",
     "zphost info"},
    {"generate",
     "generate GROUP [--type NAME | --cancel] [--set I=V]... [--text I=TEXT]... [--edit I[=ANSWER]]... "
     "[--edit-cancel I]... [--part N] [--show] [--interactive] [--format table|hex|syx|mid] [-o FILE] "
     "[--tempo BPM] [--ppq N]",
     "  GROUP              a group's name as `zphost info` lists it, or an id such as 0x0200\n"
     "  --type NAME        the effect type dialog picks NAME and presses OK (by default OK on \"HALL 1\")\n"
     "  --cancel           the effect type dialog presses Cancel\n"
     "  --set I=V          zpSetValue on record I (from 0) with V, decimal or 0x-hex\n"
     "  --text I=TEXT      zpSetString on record I with TEXT\n"
     "  --edit I[=ANSWER]  zpEditPluginData on record I; its dialog picks the line ANSWER, steps to the\n"
     "                     value ANSWER, or takes tempo=T,note=NAME; without ANSWER it presses OK\n"
     "  --edit-cancel I    zpEditPluginData on record I; its dialog presses Cancel\n"
     "  --part N           the part, 1 to 32, that multi-part messages are sent for\n"
     "  --show             prints to standard error what each dialog showed\n"
     "  --interactive      leaves the dialogs to the person at the screen\n"
     "  --format F         table (the default), hex, syx or mid\n"
     "  -o FILE            writes syx or mid to FILE instead of standard output\n"
     "  --tempo BPM        the tempo of a mid file, 120 by default\n"
     "  --ppq N            a mid file's ticks per quarter note, 1 to 32767, 480 by default\n",
     "zphost generate \"Variation Parameter\" --type \"DELAY LR\" --format hex"},
    {"setup", "setup FILE [--show] [--interactive] [--format table|hex|syx|mid] [-o FILE] [--tempo BPM] [--ppq N]",
     "  FILE               one step a line: a GROUP and the options generate takes for its list\n"
     "                     (--type, --cancel, --set, --text, --edit, --edit-cancel, --part); # comments\n"
     "  --show, --interactive, --format, -o, --tempo, --ppq   as for generate, for the whole run\n",
     "zphost setup docs/song-setup.txt --format mid --tempo 96 -o song-setup.mid"},
    {"decode", "decode FILE... [--format table|tsv]",
     "  FILE...            .syx files (messages back to back) and .mid files (formats 0 and 1)\n"
     "  --format F         table (the default) for people, tsv for scripts\n",
     "zphost decode song-setup.mid --format tsv"},
}};
static_assert(kCommands.size() == 4, "info, generate, setup and decode");

constexpr std::string_view kHostOptions = "zphost [--plugin PATH] ";

constexpr std::string_view kExitStatuses =
    "exit status: 0 success; 1 the plug-in answered 0, a message could not be written as SysEx, or a file "
    "to decode is broken; 2 a usage error, or no plug-in could be loaded\n";

const CommandHelp* Find(const std::string& name) {
    for (const CommandHelp& c : kCommands) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

}  // namespace

std::string Usage() {
    std::string text = "usage:\n";
    for (const CommandHelp& c : kCommands) text.append("  ").append(kHostOptions).append(c.synopsis) += '\n';
    text += "  zphost help [COMMAND]\n";
    text += "  zphost --version\n";
    text += '\n';
    text += "--plugin PATH names the plug-in; by default the one beside zphost. "
            "zphost help COMMAND, or zphost COMMAND --help, tells more of one command.\n";
    text.append(kExitStatuses);
    return text;
}

std::string CommandUsage(const std::string& command) {
    if (command == "help") return Usage();
    const CommandHelp* c = Find(command);
    if (!c) return {};
    std::string text = "usage: ";
    text.append(kHostOptions).append(c->synopsis) += "\n\n";
    text.append(c->options) += '\n';
    text.append("example:\n  ").append(c->example) += '\n';
    return text;
}

std::vector<std::string> CommandNames() {
    std::vector<std::string> names;
    for (const CommandHelp& c : kCommands) names.emplace_back(c.name);
    names.emplace_back("help");
    return names;
}

std::string VersionLine() { return std::string("zphost (zpxg) ") + ZPXG_VERSION; }

}  // namespace zphost

#include "host/cli/options.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "host/cli/option_table.h"
#include "host/cli/usage.h"
#include "host/text/name_suggestion.h"
#include "host/text/number_text.h"

namespace zphost {

namespace {

// The arguments as a queue that options take their values from.
class ArgumentQueue {
public:
    explicit ArgumentQueue(const std::vector<std::string>& args) : args_(args) {}
    bool Done() const { return next_ >= args_.size(); }
    const std::string& Take() { return args_[next_++]; }
    const std::string& ValueOf(const std::string& option) {
        if (Done()) throw UsageError{option + " needs a value"};
        return Take();
    }

private:
    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
};

bool AnyOption(const OptionSpec&) { return true; }

UsageError UnknownCommand(const std::string& command) {
    return {WithSuggestion("unknown command " + command, command, CommandNames())};
}

// `help [COMMAND]` and `... COMMAND --help` both ask for a command's usage.
void ChooseHelpTopic(Options& o, const std::vector<std::string>& positional) {
    o.request = Request::Help;
    if (positional.empty()) return;
    const bool helpCommand = positional[0] == "help";
    if (helpCommand && positional.size() > 2) throw UsageError{"help takes one COMMAND at most"};
    o.helpTopic = helpCommand ? (positional.size() == 2 ? positional[1] : "") : positional[0];
    if (!o.helpTopic.empty() && CommandUsage(o.helpTopic).empty()) throw UnknownCommand(o.helpTopic);
}

bool LooksLikeOption(const std::string& a) { return a.size() > 1 && a[0] == '-' && a.rfind("-0", 0) != 0; }

// An option as given, applied once the command is known.
struct GivenOption {
    std::string_view name;
    std::string value;
};

// A second one of an option that comes once would silently win over the
// first: it is refused, with both values, so that the slip shows.
void CheckGivenOnce(std::vector<GivenOption>& once, const OptionSpec& row, const std::string& value) {
    const auto same = [&](const GivenOption& g) { return g.name == row.name; };
    const auto earlier = std::find_if(once.begin(), once.end(), same);
    if (earlier == once.end()) {
        once.push_back({row.name, value});
        return;
    }
    const std::string values = row.value.empty() ? "" : " (\"" + earlier->value + "\", then \"" + value + "\")";
    throw UsageError{std::string(row.name) + " is given twice" + values + ": it comes once"};
}

// A word as a shell (and a setup file) reads it back: quoted where it holds
// a blank or a character the shell would take.
std::string Quoted(const std::string& word) {
    if (!word.empty() && word.find_first_of(" \t'\"\\$`#;&|<>()*?[]~") == std::string::npos) return word;
    std::string text = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\' || c == '$' || c == '`') text += '\\';
        text += c;
    }
    return text + "\"";
}

// The words as they were meant, each name whole: the words before the first
// option are the group's, and the words after an option's value belong to
// that value ("--type HALL 2" was "--type 'HALL 2'").
std::string MeantWords(const std::vector<std::string>& words) {
    std::size_t k = 0;
    std::string group;
    for (; k < words.size() && !FindOption(words[k]) && !LooksLikeOption(words[k]); ++k)
        group.append(group.empty() ? "" : " ").append(words[k]);
    std::string text = group.empty() ? "" : Quoted(group);
    while (k < words.size()) {
        const OptionSpec* row = FindOption(words[k]);
        text.append(text.empty() ? "" : " ").append(row ? words[k] : Quoted(words[k]));
        ++k;
        if (!row || row->value.empty() || k >= words.size()) continue;
        std::string value = words[k++];
        for (; k < words.size() && !FindOption(words[k]) && !LooksLikeOption(words[k]); ++k) value.append(" ").append(words[k]);
        text.append(" ").append(Quoted(value));
    }
    return text;
}

// A group's name holds spaces: typed unquoted, its words come as several,
// and so do an effect type's or a text's. The answer is the line as it was
// meant: a command line, or for a step the step as the setup file holds it.
UsageError OneGroup(const std::vector<std::string>& positional, const std::vector<std::string>& args, bool step) {
    const std::string& command = positional[0];
    // Ids (0x0200) have no spaces: several of them are no name cut apart.
    const bool ids = std::any_of(positional.begin() + 1, positional.end(),
                                 [](const std::string& w) { return w.rfind("0x", 0) == 0 || w.rfind("0X", 0) == 0; });
    const std::string one = step ? "a step takes one GROUP" : command + " takes one GROUP";
    if (positional.size() < 2 || ids) return {one};
    // The words after the command, in the order given.
    const auto at = std::find(args.begin(), args.end(), command);
    const std::string meant = MeantWords(std::vector<std::string>(at + 1, args.end()));
    if (step) return {one + ", and a name with a space is quoted in the file: " + meant};
    return {one + ", and a name with a space is quoted: zphost " + command + " " + meant};
}

void CheckOperands(Options& o, const std::vector<std::string>& positional, const std::vector<std::string>& args,
                   bool step) {
    if (positional.empty()) throw UsageError{"a command is needed: info, generate, setup, decode or params", true};
    o.command = positional[0];
    if (o.command == "info") {
        if (positional.size() != 1) throw UsageError{"info takes no arguments"};
    } else if (o.command == "generate") {
        if (positional.size() != 2) throw OneGroup(positional, args, step);
        o.generate.group = positional[1];
    } else if (o.command == "setup") {
        if (positional.size() != 2) throw UsageError{"setup takes one FILE"};
    } else if (o.command == "decode") {
        if (positional.size() < 2) throw UsageError{"decode takes one FILE or more"};
    } else if (o.command == "params") {
        if (positional.size() != 2) throw OneGroup(positional, args, step);
        o.generate.group = positional[1];
    } else {
        throw UnknownCommand(o.command);
    }
    o.files.assign(positional.begin() + 1, positional.end());
}

// An option that another command takes is a slip, not something to ignore.
UsageError NotOwnOption(std::string_view name, const std::string& command) {
    const std::string option(name);
    const OptionSpec* row = FindOption(name);
    if (command == "setup" && row && row->scope == OptionScope::Step)
        return {option + " is not an option of setup's command line: it goes on a step's line in the setup file"};
    const uint8_t takers = CommandsTaking(name);
    const bool one = (takers & (takers - 1)) == 0;
    return {option + " is not an option of " + command + "; " + CommandsInWords(takers) + (one ? " takes" : " take") +
            " it"};
}

// "table|hex|syx|mid" -> "table, hex, syx or mid".
std::string Alternatives(std::string_view choices) {
    std::string text(choices);
    const std::size_t last = text.rfind('|');
    if (last != std::string::npos) text.replace(last, 1, " or ");
    for (std::size_t at; (at = text.find('|')) != std::string::npos;) text.replace(at, 1, ", ");
    return text;
}

bool IsChoice(std::string_view choices, const std::string& value) {
    std::size_t from = 0;
    while (true) {
        const std::size_t bar = choices.find('|', from);
        if (choices.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from) == value)
            return true;
        if (bar == std::string_view::npos) return false;
        from = bar + 1;
    }
}

std::string LowerCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The format a file's name says: "mid" for .mid and .midi, "syx" for .syx.
std::string FormatOfName(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : LowerCase(path.substr(dot + 1));
    if (ext == "mid" || ext == "midi") return "mid";
    if (ext == "syx") return "syx";
    return "";
}

// A song to write into: the output is that song with the messages added.
void CheckInto(Options& o, const std::vector<GivenOption>& given) {
    if (!o.generate.into.empty()) {
        for (const GivenOption& g : given) {
            if (g.name == "--tempo" || g.name == "--ppq")
                throw UsageError{std::string(g.name) + " cannot act with --into: the song's own tempo map and ticks "
                                 "are used; leave " + std::string(g.name) + " out"};
        }
        if (o.formatGiven && o.generate.format != "mid") throw UsageError{"--into writes a song: --format is mid"};
        if (o.generate.output.empty()) throw UsageError{"--into needs -o FILE, the file to write"};
        o.generate.format = "mid";
    } else if (o.generate.leadInBars) {
        throw UsageError{"--lead-in goes with --into"};
    } else if (o.generate.format != "mid") {
        // The tempo and the ticks are a MIDI file's: they would change nothing written.
        for (const GivenOption& g : given) {
            if (g.name == "--tempo" || g.name == "--ppq")
                throw UsageError{std::string(g.name) + " cannot act: it times a MIDI file, and this run writes " +
                                 o.generate.format + "; leave " + std::string(g.name) +
                                 " out, or write mid (--format mid, or -o FILE.mid)"};
        }
    }
}

void CheckFormat(Options& o) {
    GenerateOptions& g = o.generate;
    const OptionSpec* format = FindOption("--format", CommandBit(o.command));
    if (!format) return;
    if (const std::string named = FormatOfName(g.output); !named.empty()) {
        if (o.formatGiven && g.format != named)
            throw UsageError{"-o " + g.output + " names a " + (named == "mid" ? "MIDI" : "SysEx") +
                             " file, which --format " + g.format + " contradicts; --format " + named +
                             ", or no --format, writes it"};
        g.format = named;
        o.formatGiven = true;  // the name says it as --format would
    }
    if (!IsChoice(format->synopsisValue, g.format))
        throw UsageError{"--format of " + o.command + " is " + Alternatives(format->synopsisValue) + ", not " +
                         g.format};
}

}  // namespace

namespace {
Options Parse(const std::vector<std::string>& args, bool step);
}  // namespace

GenerateOptions ParseStep(const std::vector<std::string>& words) {
    std::vector<std::string> args = {"generate"};
    for (const std::string& w : words) {
        const OptionSpec* row = FindOption(w);
        if (row && row->scope != OptionScope::Step)
            throw UsageError{w + " belongs on the command line, not in a step"};
        args.push_back(w);
    }
    return Parse(args, true).generate;
}

unsigned long ParseUnsigned(const std::string& text, unsigned long max, const std::string& what) {
    const std::optional<uint64_t> v = ReadUnsignedWhole(text, max);
    if (!v) throw UsageError{"bad " + what + ": " + text};
    return static_cast<unsigned long>(*v);
}

Options ParseOptions(const std::vector<std::string>& args) { return Parse(args, false); }

namespace {

// `step`: the words of a step in a setup file, behind "generate".
Options Parse(const std::vector<std::string>& args, bool step) {
    Options o;
    std::vector<std::string> positional;
    std::vector<GivenOption> given;
    std::vector<GivenOption> once;  // those given so far that the table lets come once
    ArgumentQueue queue(args);
    bool operandsOnly = false;  // after "--", as POSIX utilities take it: a file may be named -intro.mid
    while (!queue.Done()) {
        const std::string a = queue.Take();
        if (operandsOnly) {
            positional.push_back(a);
        } else if (a == "--") {
            operandsOnly = true;
        } else if (const OptionSpec* row = FindOption(a)) {
            const std::string value = row->value.empty() ? std::string() : queue.ValueOf(a);
            if (!row->repeats) CheckGivenOnce(once, *row, value);
            if (row->scope != OptionScope::Host) {
                given.push_back({row->name, value});
                continue;
            }
            row->apply(o, row->name, value);
            // --help ends the command line: what came before it chooses the topic.
            if (o.request == Request::Help) {
                ChooseHelpTopic(o, positional);
                return o;
            }
        } else if (LooksLikeOption(a)) {
            throw UsageError{WithSuggestion("unknown option " + a, a, OptionNames(AnyOption))};
        } else {
            positional.push_back(a);
        }
    }
    if (!positional.empty() && positional[0] == "help") {
        ChooseHelpTopic(o, positional);
        return o;
    }
    if (o.request == Request::Version) {
        if (!positional.empty()) throw UsageError{"--version takes no command"};
        return o;
    }
    CheckOperands(o, positional, args, step);
    // Each option acts as the command's own row says, in the order given.
    const uint8_t command = CommandBit(o.command);
    for (const GivenOption& g : given) {
        const OptionSpec* row = FindOption(g.name, command);
        if (!row) throw NotOwnOption(g.name, o.command);
        row->apply(o, row->name, g.value);
    }
    if (o.generate.type && o.generate.cancel) throw UsageError{"--type and --cancel exclude each other"};
    // Both ask for more on standard error, which --quiet keeps to errors and warnings.
    if (o.quiet && o.generate.show)
        throw UsageError{"--show and --quiet exclude each other: --show prints the dialogs on standard error, which "
                         "--quiet keeps to errors and warnings"};
    if (o.quiet && o.verbose)
        throw UsageError{"--verbose and --quiet exclude each other: --verbose adds each track's counts on standard "
                         "error, which --quiet keeps to errors and warnings"};
    CheckFormat(o);
    CheckInto(o, given);
    if (o.command == "decode" && o.generate.format == "setup" && o.files.size() != 1)
        throw UsageError{"decode --format setup takes one FILE: a setup is one song's"};
    return o;
}

}  // namespace

}  // namespace zphost

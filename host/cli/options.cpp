#include "host/cli/options.h"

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

void CheckCommand(Options& o, const std::vector<std::string>& positional) {
    if (positional.empty()) throw UsageError{"a command is needed: info, generate, setup or decode", true};
    o.command = positional[0];
    const std::string& format = o.generate.format;
    if (o.command == "info") {
        if (positional.size() != 1) throw UsageError{"info takes no arguments"};
    } else if (o.command == "generate") {
        if (positional.size() != 2) throw UsageError{"generate takes one GROUP"};
        o.generate.group = positional[1];
    } else if (o.command == "setup") {
        if (positional.size() != 2) throw UsageError{"setup takes one FILE"};
    } else if (o.command == "decode") {
        if (positional.size() < 2) throw UsageError{"decode takes one FILE or more"};
        if (format != "table" && format != "tsv") throw UsageError{"--format of decode is table or tsv"};
    } else {
        throw UnknownCommand(o.command);
    }
    const bool makes = o.command == "generate" || o.command == "setup";
    if (!o.generate.into.empty()) {
        if (!makes) throw UsageError{"--into is for generate and setup"};
        if (o.formatGiven && format != "mid") throw UsageError{"--into writes a song: --format is mid"};
        if (o.generate.output.empty()) throw UsageError{"--into SONG needs -o OUT, the file to write"};
        o.generate.format = "mid";
    } else if (o.generate.leadInBars) {
        throw UsageError{"--lead-in goes with --into"};
    }
    if (makes && format != "table" && format != "hex" && format != "syx" && format != "mid")
        throw UsageError{"--format is table, hex, syx or mid"};
    o.files.assign(positional.begin() + 1, positional.end());
    if (o.generate.type && o.generate.cancel) throw UsageError{"--type and --cancel exclude each other"};
}

}  // namespace

GenerateOptions ParseStep(const std::vector<std::string>& words) {
    std::vector<std::string> args = {"generate"};
    for (const std::string& w : words) {
        const OptionSpec* spec = FindOption(w);
        if (spec && spec->scope != OptionScope::Step)
            throw UsageError{w + " belongs on the command line, not in a step"};
        args.push_back(w);
    }
    return ParseOptions(args).generate;
}

unsigned long ParseUnsigned(const std::string& text, unsigned long max, const std::string& what) {
    const std::optional<uint64_t> v = ReadUnsignedWhole(text, max);
    if (!v) throw UsageError{"bad " + what + ": " + text};
    return static_cast<unsigned long>(*v);
}

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    std::vector<std::string> positional;
    ArgumentQueue queue(args);
    while (!queue.Done()) {
        const std::string a = queue.Take();
        if (const OptionSpec* spec = FindOption(a)) {
            spec->apply(o, spec->name, spec->value.empty() ? std::string() : queue.ValueOf(a));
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
    CheckCommand(o, positional);
    return o;
}

}  // namespace zphost

#include "host/cli/options.h"

#include <cstdlib>

#include "host/cli/usage.h"
#include "host/text/name_suggestion.h"
#include "host/text/number_text.h"

namespace zphost {

namespace {

constexpr unsigned long kMaxPart = 32;
constexpr unsigned long kMaxRecordIndex = 0xFFFF;
constexpr unsigned long kMaxTicksPerQuarter = 0x7FFF;

// Beats a minute as microseconds a quarter note, which a MIDI file states in
// 24 bits.
uint32_t ParseTempo(const std::string& text) {
    char* end = nullptr;
    const double bpm = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(bpm >= 4.0 && bpm <= 60000000.0)) throw UsageError{"bad --tempo: " + text};
    return static_cast<uint32_t>(60000000.0 / bpm + 0.5);
}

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

struct IndexAndRest {
    std::size_t index;
    std::string rest;
    bool hasRest;
};

// "I=REST" -> index and rest.
IndexAndRest SplitIndex(const std::string& arg, const std::string& option, bool needRest) {
    const std::size_t eq = arg.find('=');
    const bool hasRest = eq != std::string::npos;
    if (needRest && !hasRest) throw UsageError{option + " takes I=VALUE"};
    const std::string index = hasRest ? arg.substr(0, eq) : arg;
    return {ParseUnsigned(index, kMaxRecordIndex, option + " index"), hasRest ? arg.substr(eq + 1) : std::string(),
            hasRest};
}

RecordOp ParseRecordOp(const std::string& option, const std::string& arg) {
    if (option == "--set" || option == "--text") {
        const IndexAndRest split = SplitIndex(arg, option, true);
        RecordOp op{option == "--set" ? OpKind::SetValue : OpKind::SetText, split.index, split.rest, true};
        if (op.kind == OpKind::SetValue) op.value = static_cast<uint32_t>(ParseUnsigned(split.rest, 0xFFFFFFFFul, "--set value"));
        return op;
    }
    const IndexAndRest split = SplitIndex(arg, option, false);
    if (option == "--edit") return {OpKind::Edit, split.index, split.rest, split.hasRest};
    if (split.hasRest) throw UsageError{"--edit-cancel takes an index alone"};
    return {OpKind::Edit, split.index, "", false, true};
}

// One option of `generate`; false when `option` is none of them.
bool ParseGenerateOption(const std::string& option, ArgumentQueue& args, GenerateOptions& o) {
    if (option == "--type") {
        o.type = args.ValueOf(option);
    } else if (option == "--cancel") {
        o.cancel = true;
    } else if (option == "--show") {
        o.show = true;
    } else if (option == "--interactive") {
        o.interactive = true;
    } else if (option == "--set" || option == "--text" || option == "--edit" || option == "--edit-cancel") {
        o.ops.push_back(ParseRecordOp(option, args.ValueOf(option)));
    } else if (option == "--format") {
        o.format = args.ValueOf(option);
    } else if (option == "--tempo") {
        o.timing.microsecondsPerQuarter = ParseTempo(args.ValueOf(option));
    } else if (option == "--ppq") {
        o.timing.ticksPerQuarter =
            static_cast<uint16_t>(ParseUnsigned(args.ValueOf(option), kMaxTicksPerQuarter, "--ppq"));
        if (o.timing.ticksPerQuarter == 0) throw UsageError{"--ppq is 1 to 32767"};
    } else if (option == "--part") {
        o.part = static_cast<int>(ParseUnsigned(args.ValueOf(option), kMaxPart, "--part"));
        if (o.part < 1) throw UsageError{"--part is 1 to 32"};
    } else if (option == "-o") {
        o.output = args.ValueOf(option);
    } else {
        return false;
    }
    return true;
}

// Every option zphost knows, for suggesting one in place of a mistyped one.
const std::vector<std::string>& OptionNames() {
    static const std::vector<std::string> names = {
        "--plugin", "--type",   "--cancel", "--set", "--text",  "--edit", "--edit-cancel", "--part",
        "--show",   "--interactive", "--format", "-o", "--tempo", "--ppq", "--help", "--version"};
    return names;
}

UsageError UnknownCommand(const std::string& command) {
    return {WithSuggestion("unknown command " + command, command, CommandNames())};
}

bool IsHelpOption(const std::string& a) { return a == "--help" || a == "-h"; }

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
    if ((o.command == "generate" || o.command == "setup") && format != "table" && format != "hex" &&
        format != "syx" && format != "mid")
        throw UsageError{"--format is table, hex, syx or mid"};
    o.files.assign(positional.begin() + 1, positional.end());
    if (o.generate.type && o.generate.cancel) throw UsageError{"--type and --cancel exclude each other"};
}

// Options that belong to the whole run, not to one step of a setup file.
bool IsRunOption(const std::string& a) {
    return a == "--plugin" || a == "--show" || a == "--interactive" || a == "--format" || a == "-o" ||
           a == "--tempo" || a == "--ppq" || IsHelpOption(a) || a == "--version";
}

}  // namespace

GenerateOptions ParseStep(const std::vector<std::string>& words) {
    std::vector<std::string> args = {"generate"};
    for (const std::string& w : words) {
        if (IsRunOption(w)) throw UsageError{w + " belongs on the command line, not in a step"};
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
        if (IsHelpOption(a)) {
            ChooseHelpTopic(o, positional);
            return o;
        } else if (a == "--version") {
            o.request = Request::Version;
        } else if (a == "--plugin") {
            o.plugin = queue.ValueOf(a);
        } else if (ParseGenerateOption(a, queue, o.generate)) {
        } else if (LooksLikeOption(a)) {
            throw UsageError{WithSuggestion("unknown option " + a, a, OptionNames())};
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

/*
 * Maps each command line option to a row saying which commands take it, whether a value follows,
 * and which small function stores that value in Options. The parser first looks an argument up by
 * spelling alone, to learn whether it consumes the next word, and later by name and command to
 * find the row to apply. Host options act as soon as they are met; the others wait until the
 * command and its group are stored, which --part relies on. Numbers and record references that
 * cannot be read are refused with UsageError, while conflicts between options are left to the
 * parser.
 */
#include "host/cli/option_table.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "host/text/name_lookup.h"
#include "host/text/number_text.h"
#include "host/user/scripted_answer.h"
#include "host/xg/xg_map.h"

namespace zphost {

namespace {

constexpr unsigned long kMaxPart = 32;
constexpr unsigned long kMaxAdPart = 64;  // the A/D parts the XG map gives
// The drum notes a Drum Setup takes: the XG drum map's, C#-1 to G6.
constexpr unsigned long kFirstDrumNote = 13, kLastDrumNote = 91;
// Highest index a record may be named by, in --set, --text, --edit, --edit-cancel and --only
// alike; whether a given list has such a record is not known while options are parsed.
constexpr unsigned long kMaxRecordIndex = 0xFFFF;
// The division field of a MIDI file uses its top bit to mark SMPTE timing, so ticks per quarter
// note have 15 bits. The limit also keeps the cast to uint16_t in Ppq lossless.
constexpr unsigned long kMaxTicksPerQuarter = 0x7FFF;

// A whole number the option takes: the message names the range.
unsigned long InRange(const std::string& text, unsigned long min, unsigned long max, const std::string& option) {
    // The upper bound goes to the reader, which leaves only the lower one to test here. Text that
    // is no number and a number out of range end in the same message.
    const std::optional<uint64_t> v = ReadUnsignedWhole(text, max);
    if (!v || *v < min)
        throw UsageError{option + " is " + std::to_string(min) + " to " + std::to_string(max) + ", not " + text};
    return static_cast<unsigned long>(*v);
}

// Beats a minute as microseconds a quarter note, which a MIDI file states in
// 24 bits.
uint32_t ParseTempo(const std::string& text) {
    // strtod stops at the first character it cannot use, so anything but the terminator at end
    // means trailing text: "120bpm" is refused.
    char* end = nullptr;
    const double bpm = std::strtod(text.c_str(), &end);
    // The range is tested as a negated "inside" so that NaN, for which each comparison is false,
    // is refused as well. At the lower limit of 4 the result is 15000000, which still fits 24
    // bits; at the upper limit it is 1, never 0.
    if (text.empty() || *end != '\0' || !(bpm >= 4.0 && bpm <= 60000000.0))
        throw UsageError{"--tempo is 4 to 60000000 beats a minute, not " + text};
    // Adding 0.5 before the cast rounds to the nearest microsecond: 120 gives 500000, and 110
    // gives 545454.55, stored as 545455.
    return static_cast<uint32_t>(60000000.0 / bpm + 0.5);
}

// An index begins with a digit (or with a sign, which no index takes);
// anything else is a parameter's name.
RecordRef ParseRecordRef(const std::string& text, const std::string& option) {
    // Empty text is sent down the index path on purpose, so that "=5" is refused with "nothing" in
    // the message instead of passing as a nameless parameter. A sign goes the same way: "-1" is
    // reported as a bad index, not looked up as a name.
    const bool index = text.empty() || std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' ||
                       text[0] == '+';
    // A non-empty name is what marks a reference by name; the index 0 beside it is then only a
    // filler. Code reading a RecordRef must test the name first.
    if (!index) return {0, text};
    const std::optional<uint64_t> read = ReadUnsignedWhole(text, kMaxRecordIndex);
    if (!read)
        throw UsageError{option + " names a record by its index, 0 to " + std::to_string(kMaxRecordIndex) +
                         ", or by its parameter's name, not " + (text.empty() ? "nothing" : text)};
    return {static_cast<std::size_t>(*read), ""};
}

// An option's argument cut in two. hasRest tells "3=" (an empty rest was given) from "3" (none
// was), which an empty rest alone could not.
struct RecordAndRest {
    RecordRef record;
    std::string rest;
    bool hasRest;
};

// "I=REST" or "NAME=REST" -> the record and the rest.
RecordAndRest SplitRecord(const std::string& arg, const std::string& option, bool needRest) {
    // Only the first '=' splits, so the rest may hold more of them: "2=D=W" is record 2 with the
    // text "D=W", and "4=tempo=120,note=L8" keeps its whole answer.
    const std::size_t eq = arg.find('=');
    const bool hasRest = eq != std::string::npos;
    if (needRest && !hasRest) throw UsageError{option + " takes I=VALUE, I a record's index or its parameter's name"};
    const std::string record = hasRest ? arg.substr(0, eq) : arg;
    return {ParseRecordRef(record, option), hasRest ? arg.substr(eq + 1) : std::string(), hasRest};
}

// Turns one of the four record options into an operation. Any option name other than --set, --text
// and --edit falls through to the cancelling case, so a new option that uses AddRecordOp needs a
// branch of its own here.
RecordOp ParseRecordOp(const std::string& option, const std::string& arg) {
    if (option == "--set" || option == "--text") {
        const RecordAndRest split = SplitRecord(arg, option, true);
        // The text is kept for --set too, beside the number read from it below. For --text it is
        // not checked here, since what a record takes depends on its list.
        RecordOp op{option == "--set" ? OpKind::SetValue : OpKind::SetText, split.record, split.rest, true};
        if (op.kind == OpKind::SetValue) {
            // The limit is the largest uint32_t, so the cast below loses nothing.
            const std::optional<uint64_t> value = ReadUnsignedWhole(split.rest, 0xFFFFFFFFul);
            if (!value)
                throw UsageError{"--set takes a whole number V, decimal or 0x-hex up to 0xFFFFFFFF, not \"" + split.rest +
                                 "\"; a text such as \"" + split.rest + "\" goes with --text"};
            op.value = static_cast<uint32_t>(*value);
        }
        return op;
    }
    const RecordAndRest split = SplitRecord(arg, option, false);
    if (option == "--edit") {
        // A tempo the calculator cannot take is refused before any dialog opens.
        if (const std::string why = CheckAnswer(split.rest); split.hasRest && !why.empty())
            throw UsageError{"--edit " + arg + ": " + why};
        return {OpKind::Edit, split.record, split.rest, split.hasRest};
    }
    // Even an empty rest is refused: "--edit-cancel 3=" fails, "--edit-cancel 3" passes.
    if (split.hasRest) throw UsageError{"--edit-cancel takes a record alone"};
    return {OpKind::Edit, split.record, "", false, true};
}

void Plugin(Options& o, std::string_view, const std::string& v) { o.plugin = v; }
void Type(Options& o, std::string_view, const std::string& v) { o.generate.type = v; }
void Cancel(Options& o, std::string_view, const std::string&) { o.generate.cancel = true; }
// Shared by --set, --text, --edit and --edit-cancel, and so the one function here that needs the
// option's name. Operations are appended to a single list, which keeps the order in which the
// different options were mixed.
void AddRecordOp(Options& o, std::string_view name, const std::string& v) {
    o.generate.ops.push_back(ParseRecordOp(std::string(name), v));
}
// "I[,I]...": each record once (a name is checked once the list is made).
void Only(Options& o, std::string_view, const std::string& v) {
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = v.find(',', from);
        // Without a further comma, comma is npos and the length is huge; substr cuts it to what is
        // left. An empty item, as in "1,,2" or "1,", reaches ParseRecordRef as empty text and is
        // refused.
        const RecordRef record = ParseRecordRef(v.substr(from, comma - from), "--only");
        for (const RecordRef& named : o.generate.only) {
            // Only two indexes can be compared at this point: "3,1,3" is refused at its third
            // item, while "3,Reverb Time" passes even if both mean the same record.
            if (record.name.empty() && named.name.empty() && named.index == record.index)
                throw UsageError{"--only names record " + std::to_string(record.index) + " twice"};
        }
        o.generate.only.push_back(record);
        if (comma == std::string::npos) return;
        from = comma + 1;
    }
}
void Part(Options& o, std::string_view, const std::string& v) {
    // The group is known before its options act: the A/D parts run further.
    const bool adPart = o.generate.group == "A/D Part" || o.generate.group == "A/D Setup";
    // Relies on the parser having stored the group before it applies this option; with the group
    // still empty, parts 33 to 64 would be refused for the A/D groups too.
    o.generate.part = static_cast<int>(InRange(v, 1, adPart ? kMaxAdPart : kMaxPart, "--part"));
    // Keeps an explicit "--part 1" distinguishable from no --part at all, which matters to a group
    // that requires the option.
    o.generate.partGiven = true;
}
// A drum note by its number or its name as the XG lists write it (C1 is 36).
void Note(Options& o, std::string_view, const std::string& v) {
    // A number is tried first, and names are compared only if that fails. Both searches cover all
    // 128 MIDI notes, wider than the drum range, so that the check after the loop refuses an
    // unsuitable note the same way however it was written: "C1" becomes 36 and passes, "5" is read
    // but lies below 13.
    std::optional<uint64_t> note = ReadUnsignedWhole(v, 127);
    for (int n = 0; !note && n < 128; ++n) {
        const std::string name = XgNoteName(n);
        if (SameIgnoringCase(name, v)) note = static_cast<uint64_t>(n);
    }
    if (!note || *note < kFirstDrumNote || *note > kLastDrumNote)
        throw UsageError{"--note is a drum note, " + std::to_string(kFirstDrumNote) + " to " +
                         std::to_string(kLastDrumNote) + " or its name, " + XgNoteName(kFirstDrumNote) + " to " +
                         XgNoteName(kLastDrumNote) + " (C1 is 36), not " + v};
    o.generate.note = static_cast<int>(*note);
}
void Show(Options& o, std::string_view, const std::string&) { o.generate.show = true; }
void Interactive(Options& o, std::string_view, const std::string&) { o.generate.interactive = true; }
// The name is stored unchecked, because the allowed formats differ by command; CheckFormat in the
// parser compares it with the row's choices. formatGiven lets the parser notice a --format that
// contradicts the output file's extension or --into.
void Format(Options& o, std::string_view, const std::string& v) {
    o.generate.format = v;
    o.formatGiven = true;
}
// "-o -" is standard output, as when no -o is given.
void Output(Options& o, std::string_view, const std::string& v) {
    // An empty output stands for standard output, which is why --into, needing a real file, also
    // refuses "-o -".
    o.generate.output = v == "-" ? "" : v;
    o.generate.outputGiven = true;
}
void Into(Options& o, std::string_view, const std::string& v) { o.generate.into = v; }
// Any number a song may take: a MIDI file's ticks run out long before.
void LeadIn(Options& o, std::string_view, const std::string& v) {
    o.generate.leadInBars = ParseUnsigned(v, 0xFFFFFFFFul, "--lead-in");
}
void Tempo(Options& o, std::string_view, const std::string& v) { o.generate.timing.microsecondsPerQuarter = ParseTempo(v); }
void Ppq(Options& o, std::string_view, const std::string& v) {
    o.generate.timing.ticksPerQuarter = static_cast<uint16_t>(InRange(v, 1, kMaxTicksPerQuarter, "--ppq"));
}
void Verbose(Options& o, std::string_view, const std::string&) { o.verbose = true; }
void Quiet(Options& o, std::string_view, const std::string&) { o.quiet = true; }
// Being a host option, this acts during the parser's first pass and ends it, so help wins over
// --version in whichever order the two come.
void Help(Options& o, std::string_view, const std::string&) { o.request = Request::Help; }
void Version(Options& o, std::string_view, const std::string&) { o.request = Request::Version; }

using enum OptionScope;
// For the options of a run that produces messages, which both generate and setup do.
constexpr uint8_t kWholeRun = kGenerate | kSetup;

// name            alias value         synopsis value       repeats orPrevious scope commands     help, apply
constexpr std::array<OptionSpec, 24> kOptions = {{
    {"--plugin",      "",   "PATH",       "",                  false, false, Host, kEveryCommand, "", Plugin},
    {"--type",        "",   "NAME",       "",                  false, false, Step, kGenerate | kParams,
     "an effect block's type, as its dialog lists it (\"HALL 2\"); by default the\n"
     "block's own XG type: Reverb HALL 1, Chorus CHORUS 1, Variation DELAY LCR,\n"
     "Insertion DISTORTION", Type},
    {"--cancel",      "",   "",           "",                  false, true,  Step, kGenerate,
     "cancels the effect type dialog, as a person choosing no type: no list is\n"
     "made and nothing is written", Cancel},
    {"--set",         "",   "I=V",        "",                  true,  false, Step, kGenerate,
     "sets record I to the value V, a whole number (decimal or 0x-hex) as zphost\n"
     "params lists the values; I is the record's index (from 0) or its\n"
     "parameter's name (\"Reverb Time\"), as for each option that names a record", AddRecordOp},
    {"--text",        "",   "I=TEXT",     "",                  true,  false, Step, kGenerate,
     "sets record I to TEXT, a value as the plug-in shows it (\"1.0s\", \"HALL 2\",\n"
     "\"D=W\"); zphost params GROUP says what each record takes", AddRecordOp},
    {"--edit",        "",   "I[=ANSWER]", "",                  true,  false, Step, kGenerate,
     "opens record I's dialog and answers it: ANSWER is the line of a list to\n"
     "pick, a number for the spin button (a delay counts tenths of a ms), or\n"
     "tempo=T,note=NAME for the delay calculator: T beats a minute, 1 to 300,\n"
     "and NAME a note length, one of\n"
     "{notes}\n"
     "(L8. dotted, L8/3 a triplet); without ANSWER it presses OK", AddRecordOp},
    {"--edit-cancel", "",   "I",          "",                  true,  false, Step, kGenerate,
     "opens record I's dialog and cancels it: the record stays as it was", AddRecordOp},
    {"--only",        "",   "I[,I]...",   "",                  false, false, Step, kGenerate,
     "writes the messages of records I alone, in that order; table and hex show\n"
     "those alone", Only},
    {"--part",        "",   "N",          "",                  false, false, Step, kGenerate,
     "the part, 1 to 32, that a multi-part group's messages are for (Detune, Dry\n"
     "Level, the MW groups); part 1 without it; \"Multi Part\" needs it, and the\n"
     "A/D parts of \"A/D Part\" and \"A/D Setup\" are 1 to 64", Part},
    {"--note",        "",   "NOTE",       "",                  false, false, Step, kGenerate,
     "the drum note, 13 to 91 or its name (C1 is 36), that a \"Drum Setup 1\" to\n"
     "\"Drum Setup 4\" step's messages are for; those groups need it", Note},
    {"--show",        "",   "",           "",                  false, false, Run,  kWholeRun,
     "prints on standard error what each dialog showed before it was answered", Show},
    {"--interactive", "",   "",           "",                  false, false, Run,  kWholeRun | kDecode,
     "leaves the dialogs to the person at the screen (zphost.exe on a display)", Interactive},
    {"--format",      "",   "F",          "table|hex|syx|mid", false, false, Run,  kWholeRun,
     "table (the default) for people, hex for each record's bytes, syx for the\n"
     "messages alone, mid for them in a MIDI file", Format},
    {"--format",      "",   "F",          "table|tsv|setup",   false, false, Run,  kDecode,
     "table (the default) for people, tsv for scripts, setup for a setup file of\n"
     "the song's own setup, which zphost setup runs to the same messages", Format},
    {"--format",      "",   "F",          "table|tsv",         false, false, Run,  kParams,
     "table (the default) for people, tsv for scripts", Format},
    {"-o",            "",   "FILE",       "",                  false, false, Run,  kWholeRun,
     "writes to FILE instead of standard output (- is standard output); a name\n"
     "ending in .mid, .midi or .syx is that format when --format is not given", Output},
    {"--into",        "",   "SONG",       "",                  false, false, Run,  kWholeRun,
     "puts the messages into the song SONG, at its start, and writes the song to\n"
     "-o FILE (SONG itself edits it in place)", Into},
    {"--lead-in",     "",   "BARS",       "",                  false, false, Run,  kWholeRun,
     "with --into, the song moves BARS bars later (by default the fewest that make\n"
     "room for the setup)", LeadIn},
    {"--tempo",       "",   "BPM",        "",                  false, false, Run,  kWholeRun,
     "the tempo of a mid file, 120 by default", Tempo},
    {"--ppq",         "",   "N",          "",                  false, false, Run,  kWholeRun,
     "a mid file's ticks per quarter note, 1 to 32767, 480 by default", Ppq},
    {"--verbose",     "",   "",           "",                  false, false, Run,  kDecode,
     "also counts each track's channel messages and meta events on standard\n"
     "error", Verbose},
    {"--quiet",       "",   "",           "",                  false, false, Run,  kEveryCommand,
     "keeps standard error to errors and warnings: no line for each change, for\n"
     "what a song gave up or for what a file held", Quiet},
    {"--help",        "-h", "",           "",                  false, false, Host, kEveryCommand, "", Help},
    {"--version",     "",   "",           "",                  false, false, Host, kEveryCommand, "", Version},
}};
// Adding or removing a row means changing the count both here and in the array's type.
static_assert(kOptions.size() == 24, "one row per option and command it serves");

}  // namespace

std::span<const OptionSpec> OptionTable() { return kOptions; }

// Used before the command is known, so for an option with several rows, such as --format, it
// returns the first one whatever the command. Rows sharing a name must therefore agree on scope,
// on repeats and on whether they take a value, as the parser reads these from this row.
const OptionSpec* FindOption(std::string_view argument) {
    for (const OptionSpec& row : kOptions) {
        // Most rows have an empty alias; without the emptiness test an empty argument would match
        // the first of them, --plugin.
        if (row.name == argument || (!row.alias.empty() && row.alias == argument)) return &row;
    }
    return nullptr;
}

// Picks among rows of one name by command bits: --format with kDecode (4) skips the first row,
// whose mask is 3, and returns the second. Aliases are not considered, so callers pass the row's
// full name.
const OptionSpec* FindOption(std::string_view name, uint8_t commands) {
    for (const OptionSpec& row : kOptions) {
        if (row.name == name && (row.commands & commands) != 0) return &row;
    }
    return nullptr;
}

// Joins the masks of all rows with the name: the three --format rows give 3, 4 and 8, together 15,
// every command but info. An unknown name gives 0.
uint8_t CommandsTaking(std::string_view name) {
    uint8_t commands = 0;
    for (const OptionSpec& row : kOptions) {
        if (row.name == name) commands |= row.commands;
    }
    return commands;
}

std::vector<std::string> OptionNames(bool (*keep)(const OptionSpec&)) {
    std::vector<std::string> names;
    for (const OptionSpec& row : kOptions) {
        // The search through the names already collected keeps --format from appearing three
        // times, at its first row's place.
        if (keep(row) && std::find(names.begin(), names.end(), row.name) == names.end()) names.emplace_back(row.name);
    }
    return names;
}

}  // namespace zphost

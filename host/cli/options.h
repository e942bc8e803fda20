// zphost's command line: the command, the group and the actions on its
// records, in the order given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "midi/smf_writer.h"

namespace zphost {

// A mistake in the command line: exit status 2.
struct UsageError {
    std::string message;
    bool showUsage = false;  // the whole usage instead of the message
};

enum class OpKind { SetValue, SetText, Edit };

// A record as a person names it: by its index in the list (from 0), or by
// its parameter's name as its label shows it behind the block's prefix,
// found once the list is made.
struct RecordRef {
    std::size_t index = 0;
    std::string name;  // empty when `index` names it
};

// One action on a record of the generated list.
struct RecordOp {
    OpKind kind;
    RecordRef record;
    std::string argument;  // the text, or the dialog answer
    bool hasArgument = false;
    bool cancel = false;
    uint32_t value = 0;    // --set
};

// What `generate` does: the group, the effect type dialog's answer, the
// actions on the records, and how the list is written.
struct GenerateOptions {
    std::string group;
    std::optional<std::string> type;
    bool cancel = false;
    bool show = false;
    bool interactive = false;
    std::vector<RecordOp> ops;
    std::vector<RecordRef> only;    // the records written, in this order; empty for all of them
    std::string format = "table";
    int part = 1;
    bool partGiven = false;  // the table then shows the messages for that part
    int note = -1;           // --note: a Drum Setup step's drum note, 13..91
    std::string output;
    bool outputGiven = false;  // -o came, `-o -` too: standard output was asked for
    midi::SmfTiming timing;  // --format mid
    std::string into;                    // the song the messages go into
    std::optional<uint64_t> leadInBars;  // how far the song moves later for them
};

// Run a command, or tell of zphost itself.
enum class Request { Run, Help, Version };

struct Options {
    Request request = Request::Run;
    std::string helpTopic;        // Help: a command, or empty for all of them
    std::string plugin;
    std::string command;
    GenerateOptions generate;     // for setup, the options of the whole run
    bool formatGiven = false;     // --format came on the command line
    bool verbose = false;         // decode: each track's counts too
    bool quiet = false;           // standard error keeps errors and warnings alone
    std::vector<std::string> files;  // setup FILE, decode FILE...
};

// --help or -h ends the command line: what came before it chooses the topic.
// Throws UsageError.
Options ParseOptions(const std::vector<std::string>& args);

// One step of a setup file: GROUP and the options that act on its list
// (--type, --cancel, --set, --text, --edit, --edit-cancel, --only, --part).
// Throws UsageError.
GenerateOptions ParseStep(const std::vector<std::string>& words);

// A number in an option: decimal, or hexadecimal behind 0x, at most `max`.
unsigned long ParseUnsigned(const std::string& text, unsigned long max, const std::string& what);

}  // namespace zphost

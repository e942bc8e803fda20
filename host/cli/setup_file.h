// A setup file as data: one step a line, each step what it addresses and
// its options, read from the text and written back to it here alone, so
// that zphost's setup, decode's setup of a song and the page's edits all
// read and write the same text. A step is a group and the options that act
// on its list, quoted as a shell quotes them, or `SysEx f0 ... f7`: one
// message as hex bytes; `#` starts a comment, blank lines are skipped.
// Lines that no edit touched are written back as they were read, comments
// and quoting included; an edited step keeps its line's comment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zphost {

// What a step addresses.
enum class StepTarget {
    PluginGroup,  // a group the plug-in lists, by its display name or id: its list made through the plug-in
    MapArea,      // a group of the XG map (host/cli/map_step.h) with its part or note
    Bytes,        // one SysEx message as it stands
};

// The word that begins a step of bytes.
inline constexpr std::string_view kBytesStep = "SysEx";

// An option of a step as written, with its value where it takes one.
struct StepOption {
    std::string name;  // as written: "--text"; a word that is no option stands here alone
    std::string value;
    bool hasValue = false;
};

struct SetupStep {
    int line = 0;  // from 1
    StepTarget target = StepTarget::PluginGroup;
    std::string group;                 // PluginGroup, MapArea: the group as written
    std::vector<StepOption> options;   // PluginGroup, MapArea: in their order
    std::vector<uint8_t> bytes;        // Bytes: F0 ... F7

    // The group, then each option and its value: what ParseStep takes;
    // for a step of bytes, its words as the writer writes them.
    std::vector<std::string> Words() const;

    // Takes out every option that `drop` names (its name as the option table
    // has it, or as written when it has none, and its value).
    template <class Drop>
    void DropOptions(Drop drop);
    // The same, giving where the first option taken out stood (the end where
    // none was): an option put there in their stead keeps the order of the
    // step's messages.
    template <class Drop>
    std::size_t TakeOutOptions(Drop drop);
    void AddOption(std::string name, std::string value);
    void AddOption(std::size_t at, std::string name, std::string value);
};

// One line of the text.
struct SetupLine {
    std::string text;  // as read, without its newline
    std::optional<SetupStep> step;
    std::string error;  // why the line is no step: an open quote, bytes that are no message
    std::string comment;  // from the blanks before its `#`, or a CR that ends it, kept through an edit
    bool edited = false;
};

// The whole text as lines; Text() gives back the very text read, and an
// edited step's line written anew.
class SetupText {
public:
    explicit SetupText(std::string_view text);

    std::vector<SetupLine>& Lines() { return lines_; }
    const std::vector<SetupLine>& Lines() const { return lines_; }
    // The line `line` (from 1), or null.
    SetupLine* Line(int line);
    // The step at `line`, marked edited so that its line is written anew.
    SetupStep& Edit(int line);
    void Remove(int line);
    void Append(SetupStep step);
    std::string Text() const;

private:
    std::string byteOrderMark_;
    std::vector<SetupLine> lines_;
    bool endsWithNewline_ = true;
};

// The steps of the text, in order. False, with `line` and `error` set, at
// the first line that is no step and not blank or a comment.
bool ReadSetupText(std::string_view text, std::vector<SetupStep>& steps, int& line, std::string& error);

// The same for a file; "-" reads standard input.
bool ReadSetupFile(const std::string& path, std::vector<SetupStep>& steps, int& line, std::string& error);

// A step's line as the setup file holds it: the words quoted where they
// must be, then `comment`.
std::string StepLine(const SetupStep& step, const std::string& comment = "");

// The step of `message` (F0 ... F7) as bytes.
SetupStep BytesStep(const uint8_t* message, std::size_t size);

// Whether a step of bytes can hold `message`: F0 first, F7 last, every byte
// between them below 0x80. (A song's reader joins a SysEx event and the
// packets that continue it, whatever they hold.)
bool IsWholeMessage(const uint8_t* message, std::size_t size);

// Splits one line as a POSIX shell splits words: blanks separate, '...'
// keeps everything, "..." keeps everything but \" \\ \$ \`, a backslash
// outside quotes keeps the next character, and # at the start of a word
// begins a comment. False, with `error`, on an open quote. `commentAt`, when
// given, is where the comment begins (the blanks before it included), or
// the line's size when it has none.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error,
                std::size_t* commentAt = nullptr);

// The word as the setup file reads it back: as it is when it holds nothing
// a shell would read, else in double quotes with \", \\, \$ and \` inside.
std::string QuotedWord(const std::string& word);

// The options of a step that act on a record's value: --set, --text,
// --edit, --edit-cancel.
bool IsRecordOption(std::string_view option);

// The record an action's value names: what comes before its first "=".
std::string OperandRecord(const std::string& operand);

// The option as the option table names it (an alias read as its name);
// empty for a word that is no option.
std::string_view OptionOf(const StepOption& option);

// Whether `option` acts on the value of the record named `name` (case
// ignored, as zphost finds records) or numbered `index`: "--text
// Volume=100" and "--set 11=100" both act on Volume.
bool ActsOnRecord(const StepOption& option, std::string_view name, unsigned index);

template <class Drop>
void SetupStep::DropOptions(Drop drop) {
    std::erase_if(options, [&](const StepOption& o) { return drop(o); });
}

template <class Drop>
std::size_t SetupStep::TakeOutOptions(Drop drop) {
    std::size_t first = options.size();
    for (std::size_t k = options.size(); k-- > 0;) {
        if (!drop(options[k])) continue;
        first = k;
        options.erase(options.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return first;
}

}  // namespace zphost

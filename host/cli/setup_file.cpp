/*
 * Turns the text of a setup file into steps and back into text. ReadSetupFile turns away MIDI and
 * SysEx files and passes the text to ReadSetupText, which has SetupText read it line by line:
 * SplitWords cuts a line into words and ReadStep makes a step of them. SetupText keeps each line's
 * text and comment beside its step, so Text() gives untouched lines back as they were and writes
 * only edited ones anew with StepLine. QuotedWord and SplitWords must agree on quoting for a
 * written step to read back the same.
 */
#include "host/cli/setup_file.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "host/cli/input_file.h"
#include "host/cli/map_step.h"
#include "midi/midi_input.h"
#include "host/cli/option_table.h"
#include "host/text/name_lookup.h"
#include "host/text/number_text.h"

namespace zphost {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What a step of bytes must hold, said with every refusal of one.
constexpr std::string_view kBytesForm =
    "a SysEx step holds one whole message as hex bytes, f0 first, f7 last and every byte between them below 80 "
    "(SysEx f0 43 10 4c 00 00 04 64 f7)";

// CR is a blank, so a CR LF line ends without a CR in its last word.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// What a word may hold and still be read back as it stands.
bool IsPlain(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("_-+=.,:/%@^").find(c) != std::string_view::npos;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The message of a step of bytes, its words after "SysEx"; false, with
// `error`, where they are no one whole message.
bool ReadBytes(const std::vector<std::string>& words, std::vector<uint8_t>& bytes, std::string& error) {
    bytes.clear();
    for (std::size_t k = 1; k < words.size(); ++k) {
        const std::string& w = words[k];
        // One digit is enough: "7" gives high 0 and low 7, while "4c" gives 4 and 12, so 0x4C. An
        // empty word or one of three characters gets low -1 and is refused.
        const int high = w.size() == 2 ? HexDigit(w[0]) : 0;
        const int low = w.empty() || w.size() > 2 ? -1 : HexDigit(w.back());
        if (high < 0 || low < 0) {
            error = "\"" + w + "\" is no hex byte: " + std::string(kBytesForm);
            return false;
        }
        bytes.push_back(static_cast<uint8_t>(high << 4 | low));
    }
    const auto fault = [&](const std::string& why) {
        error = why + ": " + std::string(kBytesForm);
        return false;
    };
    if (bytes.empty()) return fault("it holds no bytes");
    if (bytes.front() != 0xF0) return fault("it begins with " + words[1] + ", not f0");
    if (bytes.size() < 2 || bytes.back() != 0xF7) return fault("it ends with " + words.back() + ", not f7");
    // bytes[k] came from words[k + 1], as words[0] is the step's name. In f0 43 f7 f0 43 f7 the
    // inner f7 at k = 2 is reported as byte 3, with the hint about one message a step.
    for (std::size_t k = 1; k + 1 < bytes.size(); ++k) {
        if (bytes[k] >= 0x80)
            return fault("byte " + std::to_string(k + 1) + ", " + words[k + 1] + ", is not below 80" +
                         (bytes[k] == 0xF7 ? " (one message a step: each message goes on a line of its own)" : ""));
    }
    return true;
}

// The step that a line's words make; false, with `error`, for bytes that
// are no message.
bool ReadStep(std::vector<std::string> words, int line, SetupStep& step, std::string& error) {
    step = SetupStep{};
    step.line = line;
    if (words[0] == kBytesStep) {
        step.target = StepTarget::Bytes;
        return ReadBytes(words, step.bytes, error);
    }
    // A group that the XG map names ("Multi Part", "Drum Setup 1", ...) is
    // a MapArea; no plug-in group has one of their names.
    step.target = IsMapStepGroup(words[0]) ? StepTarget::MapArea : StepTarget::PluginGroup;
    step.group = std::move(words[0]);
    for (std::size_t k = 1; k < words.size(); ++k) {
        // Looked up before the word is moved away below. An option whose row names a value takes
        // the next word, whatever it looks like; at the end of the line it stays without one.
        // Unknown words are kept as they are, and nothing is refused here.
        const OptionSpec* row = FindOption(words[k]);
        StepOption option{std::move(words[k]), {}, false};
        if (row && !row->value.empty() && k + 1 < words.size()) {
            option.value = std::move(words[++k]);
            option.hasValue = true;
        }
        step.options.push_back(std::move(option));
    }
    return true;
}

SetupLine ReadLine(std::string_view text, int line) {
    SetupLine read;
    read.text = text;
    std::vector<std::string> words;
    std::size_t commentAt = 0;
    if (!SplitWords(read.text, words, read.error, &commentAt)) return read;
    read.comment = read.text.substr(commentAt);
    if (words.empty()) return read;
    SetupStep step;
    if (ReadStep(std::move(words), line, step, read.error)) read.step = std::move(step);
    return read;
}

}  // namespace

std::vector<std::string> SetupStep::Words() const {
    std::vector<std::string> words;
    if (target == StepTarget::Bytes) {
        static constexpr char kDigits[] = "0123456789abcdef";
        words.emplace_back(kBytesStep);
        for (uint8_t b : bytes) words.push_back({kDigits[b >> 4], kDigits[b & 0x0F]});
        return words;
    }
    words.push_back(group);
    for (const StepOption& o : options) {
        words.push_back(o.name);
        if (o.hasValue) words.push_back(o.value);
    }
    return words;
}

void SetupStep::AddOption(std::string name, std::string value) {
    options.push_back({std::move(name), std::move(value), true});
}

void SetupStep::AddOption(std::size_t at, std::string name, std::string value) {
    options.insert(options.begin() + static_cast<std::ptrdiff_t>(std::min(at, options.size())),
                   StepOption{std::move(name), std::move(value), true});
}

SetupText::SetupText(std::string_view text) {
    // Windows Notepad begins a file saved as UTF-8 with a byte order mark.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        byteOrderMark_ = kByteOrderMark;
        text.remove_prefix(kByteOrderMark.size());
    }
    endsWithNewline_ = text.empty() || text.back() == '\n';
    while (!text.empty()) {
        // Without a newline left, the rest of the text is the line. A text that ends in a newline
        // gets no empty line after it: "a\nb\n" makes two lines.
        const std::size_t end = std::min(text.find('\n'), text.size());
        lines_.push_back(ReadLine(text.substr(0, end), static_cast<int>(lines_.size()) + 1));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

SetupLine* SetupText::Line(int line) {
    return line >= 1 && static_cast<std::size_t>(line) <= lines_.size() ? &lines_[static_cast<std::size_t>(line - 1)]
                                                                       : nullptr;
}

SetupStep& SetupText::Edit(int line) {
    // Throws where there is no such line, and below where the line holds no step. The mark makes
    // Text() write the step anew, with the line's comment, so a caller's changes reach the text.
    SetupLine& l = lines_.at(static_cast<std::size_t>(line - 1));
    l.edited = true;
    return l.step.value();
}

void SetupText::Remove(int line) {
    // `line` must be a line of the text, counted from 1. Later steps move up by one, so their
    // numbers are set again to match.
    lines_.erase(lines_.begin() + (line - 1));
    for (std::size_t k = static_cast<std::size_t>(line - 1); k < lines_.size(); ++k) {
        if (lines_[k].step) lines_[k].step->line = static_cast<int>(k) + 1;
    }
}

void SetupText::Append(SetupStep step) {
    step.line = static_cast<int>(lines_.size()) + 1;
    SetupLine line;
    line.step = std::move(step);
    line.edited = true;
    lines_.push_back(std::move(line));
    endsWithNewline_ = true;
}

std::string SetupText::Text() const {
    std::string text = byteOrderMark_;
    for (const SetupLine& line : lines_) {
        text.append(line.edited && line.step ? StepLine(*line.step, line.comment) : line.text) += '\n';
    }
    // Every line got a newline above; the last loses its own where the text read had none.
    if (!endsWithNewline_ && !text.empty()) text.pop_back();
    return text;
}

bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error, std::size_t* commentAt) {
    words.clear();
    std::string word;
    bool inWord = false;
    std::size_t i = 0;
    std::size_t lastEnd = 0;  // where the last word ended
    // A CR that ends the line (a CR LF file) goes with the comment, so that
    // a step written anew keeps its line's end.
    std::size_t comment = line.size() - (!line.empty() && line.back() == '\r' ? 1 : 0);
    while (i < line.size()) {
        const char c = line[i];
        if (IsBlank(c)) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            ++i;
        } else if (c == '#' && !inWord) {
            // The blanks before the # go with the comment: in "Reverb  # x" it starts at 6, so a
            // line written anew keeps its spacing.
            comment = lastEnd;
            break;
        } else if (c == '\'') {
            const std::size_t close = line.find('\'', i + 1);
            if (close == std::string::npos) {
                error = "a ' is not closed";
                return false;
            }
            word.append(line, i + 1, close - i - 1);
            inWord = true;
            i = close + 1;
        } else if (c == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == '\\' || line[i + 1] == '$' || line[i + 1] == '`'))
                    ++i;
                word.push_back(line[i++]);
            }
            if (i >= line.size()) {
                error = "a \" is not closed";
                return false;
            }
            inWord = true;
            ++i;
        } else if (c == '\\') {
            if (i + 1 < line.size()) word.push_back(line[i + 1]);
            inWord = true;
            i += 2;
        } else {
            word.push_back(c);
            inWord = true;
            ++i;
        }
        if (inWord) lastEnd = std::min(i, line.size());
    }
    if (inWord) words.push_back(word);
    // A backslash before the final CR takes the CR into the word; the max then keeps it out of the
    // comment, or it would be written twice.
    if (commentAt) *commentAt = std::max(std::min(comment, line.size()), lastEnd);
    return true;
}

bool ReadSetupFile(const std::string& path, std::vector<SetupStep>& steps, int& line, std::string& error) {
    steps.clear();
    line = 0;
    std::vector<uint8_t> bytes;
    if (!ReadInput(path, bytes, error)) {
        error = "cannot be read: " + error;
        return false;
    }
    // A song or a .syx given in the setup's place would be read as words of
    // raw bytes: it is named for what it is.
    const std::string name = path == "-" ? "FILE" : path;
    if (midi::LooksLikeSmf(bytes.data(), bytes.size())) {
        error = "is a MIDI file, not a setup file: a song is given with --into (zphost setup STEPS --into " + name +
                " -o OUT.mid), and zphost decode " + name + " --format setup writes its setup as a setup file";
        return false;
    }
    if (!bytes.empty() && bytes[0] == 0xF0) {
        error = "is a SysEx file, not a setup file: zphost decode " + name + " reads it, and with --format setup "
                "writes it as a setup file";
        return false;
    }
    return ReadSetupText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), steps, line,
                         error);
}

bool ReadSetupText(std::string_view text, std::vector<SetupStep>& steps, int& line, std::string& error) {
    steps.clear();
    line = 0;
    SetupText read(text);
    for (SetupLine& l : read.Lines()) {
        // Blank and comment lines count too, so on failure `line` is the faulty line's number in
        // the file.
        ++line;
        if (!l.error.empty()) {
            error = l.error;
            return false;
        }
        if (l.step) steps.push_back(std::move(*l.step));
    }
    return true;
}

std::string StepLine(const SetupStep& step, const std::string& comment) {
    std::string line;
    for (const std::string& w : step.Words()) line.append(line.empty() ? "" : " ").append(QuotedWord(w));
    // The comment brings its own blanks or CR and is joined as it stands.
    return line + comment;
}

SetupStep BytesStep(const uint8_t* message, std::size_t size) {
    SetupStep step;
    step.target = StepTarget::Bytes;
    step.bytes.assign(message, message + size);
    return step;
}

bool IsWholeMessage(const uint8_t* m, std::size_t size) {
    // The size test comes first, as m[size - 1] needs a byte. f0 f7 alone passes, as it does in
    // ReadBytes.
    if (size < 2 || m[0] != 0xF0 || m[size - 1] != 0xF7) return false;
    return std::all_of(m + 1, m + size - 1, [](uint8_t b) { return b < 0x80; });
}

std::string QuotedWord(const std::string& word) {
    if (!word.empty() && std::all_of(word.begin(), word.end(), IsPlain)) return word;
    std::string quoted = "\"";
    for (const char c : word) {
        // The four characters that SplitWords unescapes in double quotes: a"b becomes "a\"b" and
        // reads back as a"b.
        if (c == '"' || c == '\\' || c == '$' || c == '`') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

bool IsRecordOption(std::string_view option) {
    return option == "--set" || option == "--text" || option == "--edit" || option == "--edit-cancel";
}

// 3=64 gives 3; an operand without = is the record whole.
std::string OperandRecord(const std::string& operand) { return operand.substr(0, operand.find('=')); }

// Gives the name in the option table, so that any other spelling FindOption accepts compares
// equal; an unknown option gives an empty view, which IsRecordOption refuses.
std::string_view OptionOf(const StepOption& option) {
    const OptionSpec* row = FindOption(option.name);
    return row ? row->name : std::string_view();
}

// The name is tried first, then the number: --set 4=10 acts on the record with index 4 or one
// named 4.
bool ActsOnRecord(const StepOption& option, std::string_view name, unsigned index) {
    if (!option.hasValue || !IsRecordOption(OptionOf(option))) return false;
    const std::string record = OperandRecord(option.value);
    if (SameIgnoringCase(record, name)) return true;
    const std::optional<uint64_t> number = ReadUnsignedWhole(record, 0xFFFF);
    return number && *number == index;
}

}  // namespace zphost

/*
 * Splits a setup text into lines that can be changed by number and joined again, and quotes words
 * so that they read back unchanged. Line numbers start at 1, and only Has checks them, so it comes
 * before At, Replace or Remove.
 */
#include "web/setup_lines.h"

#include <algorithm>

namespace zpxg::web {

namespace {

// What a word may hold and still be read back as it stands.
bool IsPlain(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("_-+=.,:/%@^").find(c) != std::string_view::npos;
}

}  // namespace

SetupLines::SetupLines(std::string_view text) {
    while (!text.empty()) {
        // A last line without a newline ends at the text's size; "a\nb" and "a\nb\n" both give two
        // lines.
        const std::size_t end = std::min(text.find('\n'), text.size());
        lines_.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

bool SetupLines::Has(int line) const { return line >= 1 && static_cast<std::size_t>(line) <= lines_.size(); }

// Lines after the removed one move up, so numbers held for them are then one too high.
void SetupLines::Remove(int line) { lines_.erase(lines_.begin() + (line - 1)); }

void SetupLines::Append(std::string text) { lines_.push_back(std::move(text)); }

std::string SetupLines::Text() const {
    std::string text;
    for (const std::string& line : lines_) text.append(line) += '\n';
    return text;
}

std::string QuoteWord(const std::string& word) {
    // An empty word is quoted too, or it would vanish from the line.
    if (!word.empty() && std::all_of(word.begin(), word.end(), IsPlain)) return word;
    std::string quoted = "\"";
    for (const char c : word) {
        // Inside double quotes these four still need a backslash: a$b becomes "a\$b".
        if (c == '"' || c == '\\' || c == '$' || c == '`') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

std::string JoinWords(const std::vector<std::string>& words) {
    std::string line;
    // An empty line marks the first word; this holds because QuoteWord never returns an empty
    // string.
    for (const std::string& w : words) line.append(line.empty() ? "" : " ").append(QuoteWord(w));
    return line;
}

bool IsRecordOption(std::string_view option) {
    return option == "--set" || option == "--text" || option == "--edit" || option == "--edit-cancel";
}

// An operand without "=" is returned whole.
std::string OperandRecord(const std::string& operand) { return operand.substr(0, operand.find('=')); }

}  // namespace zpxg::web

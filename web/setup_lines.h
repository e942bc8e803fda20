// A setup text as lines that the page rewrites one step at a time, each
// step's words quoted back as the setup file splits them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zpxg::web {

class SetupLines {
public:
    explicit SetupLines(std::string_view text);

    // Line `line` (from 1); false when there is none.
    bool Has(int line) const;
    const std::string& At(int line) const { return lines_[static_cast<std::size_t>(line - 1)]; }
    void Replace(int line, std::string text) { lines_[static_cast<std::size_t>(line - 1)] = std::move(text); }
    void Remove(int line);
    void Append(std::string text);

    // The whole text, each line ended by a newline.
    std::string Text() const;

private:
    std::vector<std::string> lines_;
};

// The word as the setup file reads it back: as it is when it holds nothing
// a shell would read, else in double quotes.
std::string QuoteWord(const std::string& word);

// The words quoted and joined by blanks.
std::string JoinWords(const std::vector<std::string>& words);

// The options that act on a record's value: --set, --text, --edit,
// --edit-cancel.
bool IsRecordOption(std::string_view option);

// The record an action's operand names: what comes before its first "=".
std::string OperandRecord(const std::string& operand);

}  // namespace zpxg::web

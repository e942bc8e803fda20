// A setup file: one generation step a line, a group and its options quoted
// as a shell quotes them; `#` starts a comment, blank lines are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zphost {

struct SetupStep {
    int line;                        // from 1
    std::vector<std::string> words;  // the group first
};

// False, with `line` and `error` set, when the file cannot be read or a line
// cannot be split into words; "-" reads standard input.
bool ReadSetupFile(const std::string& path, std::vector<SetupStep>& steps, int& line, std::string& error);

// The same for the file's text: false, with `line` and `error` set, when a
// line cannot be split into words.
bool ReadSetupText(std::string_view text, std::vector<SetupStep>& steps, int& line, std::string& error);

// Splits one line as a POSIX shell splits words: blanks separate, '...'
// keeps everything, "..." keeps everything but \" \\ \$ \`, a backslash
// outside quotes keeps the next character, and # at the start of a word
// begins a comment. False, with `error`, on an open quote.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error);

}  // namespace zphost

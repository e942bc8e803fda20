#include "host/cli/setup_file.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "host/cli/input_file.h"
#include "midi/midi_input.h"

namespace zphost {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::string word;
    bool inWord = false;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (IsBlank(c)) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            ++i;
        } else if (c == '#' && !inWord) {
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
    }
    if (inWord) words.push_back(word);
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
    // Windows Notepad begins a file saved as UTF-8 with a byte order mark.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        ++line;
        std::vector<std::string> words;
        if (!SplitWords(std::string(text.substr(0, end)), words, error)) return false;
        if (!words.empty()) steps.push_back({line, std::move(words)});
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return true;
}

}  // namespace zphost

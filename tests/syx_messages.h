// The SysEx messages of a .syx file's bytes, each in hex as the tests
// write what they expect: "f0 43 10 4c 00 00 7e 00 f7".
#pragma once

#include <string>
#include <vector>

namespace zpxg::testing {

inline std::vector<std::string> MessagesOf(const std::string& syx) {
    std::vector<std::string> messages(1);
    static constexpr char kDigits[] = "0123456789abcdef";
    for (unsigned char b : syx) {
        std::string& m = messages.back();
        if (!m.empty()) m += ' ';
        m += kDigits[b >> 4];
        m += kDigits[b & 0x0F];
        if (b == 0xF7) messages.emplace_back();
    }
    messages.pop_back();
    return messages;
}

}  // namespace zpxg::testing

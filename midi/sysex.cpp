/*
 * Cuts a byte string after each F7, which stays at the end of its message.
 */
#include "midi/sysex.h"

namespace midi {

std::vector<std::vector<uint8_t>> SplitSysex(const std::string& bytes) {
    std::vector<std::vector<uint8_t>> messages(1);
    for (char c : bytes) {
        messages.back().push_back(static_cast<uint8_t>(c));
        if (static_cast<uint8_t>(c) == 0xF7) messages.emplace_back();
    }
    // Drops what follows the last F7: an empty vector or an unended message.
    messages.pop_back();
    return messages;
}

}  // namespace midi

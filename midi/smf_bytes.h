// Numbers as a Standard MIDI File writes them: big-endian fields and
// variable-length quantities.
#pragma once

#include <cstdint>
#include <string>

namespace midi::smf {

// A variable-length quantity has at most four bytes of seven bits.
inline constexpr uint32_t kLargestVarLength = 0x0FFFFFFF;

inline void PutBigEndian(std::string& out, uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// 7 bits a byte, high group first, bit 7 set on all but the last.
inline void PutVarLength(std::string& out, uint32_t value) {
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n-- > 0) out.push_back(static_cast<char>(groups[n] | (n > 0 ? 0x80 : 0)));
}

}  // namespace midi::smf

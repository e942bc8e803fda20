// Numbers as a Standard MIDI File holds them: big-endian fields and
// variable-length quantities, for its readers and writers alike.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace midi::smf {

// A variable-length quantity has at most four bytes of seven bits.
inline constexpr uint32_t kLargestVarLength = 0x0FFFFFFF;

// A big-endian field of `bytes` bytes.
inline uint32_t BigEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
    return v;
}

// A byte as the readers name it: "0x9F".
inline std::string HexByte(uint8_t b) {
    char two[8];
    std::snprintf(two, sizeof two, "0x%02X", b);
    return two;
}

inline void PutBigEndian(std::string& out, uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// A variable-length quantity's bytes into `out`, and their count: 7 bits a
// byte, high group first, bit 7 set on all but the last.
inline int VarLengthBytes(uint32_t value, uint8_t (&out)[5]) {
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    for (int k = 0; k < n; ++k) out[k] = static_cast<uint8_t>(groups[n - 1 - k] | (k + 1 < n ? 0x80 : 0));
    return n;
}

inline void PutVarLength(std::string& out, uint32_t value) {
    uint8_t bytes[5];
    out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(VarLengthBytes(value, bytes)));
}

}  // namespace midi::smf

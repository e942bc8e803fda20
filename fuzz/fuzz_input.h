// Reading a fuzzer's input front to back. Past the end every read gives
// zeros, so that any input, however short, is a complete case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zpxg::fuzz {

class Input {
public:
    Input(const uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}

    bool Empty() const { return p_ == end_; }
    std::size_t Left() const { return static_cast<std::size_t>(end_ - p_); }

    uint8_t U8() { return p_ != end_ ? *p_++ : 0; }
    uint16_t U16() { return static_cast<uint16_t>(U8() | U8() << 8); }
    uint32_t U32() {
        const uint32_t lo = U16();
        return lo | static_cast<uint32_t>(U16()) << 16;
    }

    // Up to `n` bytes into `out` (zeros where the input ran out).
    void Bytes(uint8_t* out, std::size_t n) {
        const std::size_t k = n < Left() ? n : Left();
        std::memcpy(out, p_, k);
        std::memset(out + k, 0, n - k);
        p_ += k;
    }

    // Up to `n` bytes taken as they are: a view into the input.
    const uint8_t* Take(std::size_t n, std::size_t* got) {
        *got = n < Left() ? n : Left();
        const uint8_t* at = p_;
        p_ += *got;
        return at;
    }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

}  // namespace zpxg::fuzz

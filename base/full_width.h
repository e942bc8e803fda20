// Digits and signs as a Japanese input method types them into a number
// field, full width: '０'..'９' (U+FF10..U+FF19), '＋' (U+FF0B) and '－'
// (U+FF0D). Every reader of a typed number takes them as their ASCII forms,
// so that a field, its spin button and whatever is computed from it agree.
// In UTF-8 each is three bytes: EF BC 90..99, EF BC 8B and EF BC 8D.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "base/text_scan.h"

namespace zpxg {

inline constexpr std::size_t kFullWidthBytes = 3;

// The ASCII form of the full-width digit or sign that starts at text[at],
// or '\0' when none starts there.
constexpr char FullWidthAscii(std::string_view text, std::size_t at) {
    if (at > text.size() || text.size() - at < kFullWidthBytes) return '\0';
    if (text[at] != '\xEF' || text[at + 1] != '\xBC') return '\0';
    const unsigned char last = static_cast<unsigned char>(text[at + 2]);
    if (last >= 0x90 && last <= 0x99) return static_cast<char>('0' + (last - 0x90));
    if (last == 0x8B) return '+';
    if (last == 0x8D) return '-';
    return '\0';
}

// `text` with each full-width digit and sign in its ASCII form, written into
// `out`: as much of it as `out` holds. Everything else is copied unchanged.
// Kept out of line, so that the readers calling it share one copy.
[[gnu::noinline]] inline std::string_view FoldFullWidth(std::string_view text, std::span<char> out) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size() && n < out.size(); ++n) {
        if (const char ascii = FullWidthAscii(text, i)) {
            out[n] = ascii;
            i += kFullWidthBytes;
        } else {
            out[n] = text[i++];
        }
    }
    return {out.data(), n};
}

// The integer a person typed at the start of `typed`, full-width digits and
// signs read as their ASCII forms. The first kTypedRoom characters are read:
// no form's edit holds more.
inline constexpr std::size_t kTypedRoom = 255;

inline IntegerScan ScanTypedInteger(std::string_view typed) {
    char folded[kTypedRoom];
    return ScanInteger(FoldFullWidth(typed, folded));
}

}  // namespace zpxg

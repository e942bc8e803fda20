// The one reader of numbers in typed text. Every number the plug-in reads
// (a value text, a spin button's typed position, a tempo, a shown delay
// time) is read here, so that all of them agree on what white space is,
// where a number ends and what happens to one too large to hold.
//
// A number is read from the start of the text, after any white space, up to
// the first character that cannot continue it; what follows is left to the
// caller. No locale is consulted: a decimal point is always '.'.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zpxg {

// White space as the C library's number readers skip it.
constexpr bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `text` without its leading white space.
std::string_view SkipWhiteSpace(std::string_view text);
// `text` without white space at either end.
std::string_view TrimWhiteSpace(std::string_view text);

// What `text` holds behind its first `n` characters; empty past its end.
constexpr std::string_view TailFrom(std::string_view text, std::size_t n) {
    return n < text.size() ? std::string_view(text.data() + n, text.size() - n) : std::string_view();
}
// The first `n` characters of `text`, or all of it.
constexpr std::string_view HeadOf(std::string_view text, std::size_t n) {
    return std::string_view(text.data(), n < text.size() ? n : text.size());
}

// An integer is held within this magnitude: wide enough that adding a small
// offset and then cutting to 32 bits gives the same as exact arithmetic.
inline constexpr int64_t kScanLimit = int64_t{1} << 40;

struct IntegerScan {
    bool found;          // false: no digit where the number should be
    std::size_t length;  // characters taken, white space included
    int64_t value;       // within -kScanLimit..kScanLimit; 0 when not found
};

struct DecimalScan {
    bool found;
    std::size_t length;
    double value;  // the largest double beyond the range of a double; 0 when not found
};

// White space, an optional sign, decimal digits; saturates at kScanLimit.
IntegerScan ScanInteger(std::string_view text);

// White space, an optional sign, digits with an optional fraction, then an
// optional exponent ("e" or "E", optional sign, digits). At least one digit
// is needed before or after the point; an exponent without digits is not
// taken.
DecimalScan ScanDecimal(std::string_view text);

// ScanDecimal's number times ten, truncated toward zero and held within
// kScanLimit. The product is formed in double precision, so a text with one
// decimal place gives exactly its tenths: "83.3" gives 833, "0.05" gives 0.
IntegerScan ScanTenths(std::string_view text);

// Digits alone, the whole text: no white space, no sign, nothing after.
bool ReadWholeDigits(std::string_view text, int64_t* value);

}  // namespace zpxg

// Reading the decimal number at the start of a value text, the same way for
// the plain reading and for setting a value from text. It never consults the
// C locale, so a host that switched to a decimal comma reads "0.5" as 0.5.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "catalogue/decimal_number.h"
#include "catalogue/param_descriptor.h"

namespace zpxg::number_reading {

// Which number a numeric display type reads and what it adds to it.
enum class Form : uint8_t {
    None,     // not readable as a number: reads as 0
    Integer,  // optional sign, decimal digits
    Tenths,   // decimal fraction with optional exponent, times ten, truncated toward zero
};

struct Reading {
    int32_t displayType;
    Form form;
    int32_t offset;
};

// displayType                  form           offset
inline constexpr Reading kReadings[] = {
    {DisplayType::Tenths,       Form::Tenths,    0},
    {DisplayType::Offset64,     Form::Integer,  64},
    {DisplayType::Plain,        Form::Integer,   0},
    {DisplayType::DetuneHz,     Form::Tenths,  128},
    {DisplayType::DryWet,       Form::Integer,  64},
    {DisplayType::ErRevBalance, Form::Integer,  64},
    {DisplayType::Offset127,    Form::Integer, 127},
};
static_assert(sizeof(kReadings) / sizeof(kReadings[0]) == 7);

// Table codes, EffectType and unknown codes read no number and add nothing.
constexpr Reading ReadingOf(int32_t displayType) {
    for (const Reading& r : kReadings) {
        if (r.displayType == displayType) return r;
    }
    return {displayType, Form::None, 0};
}

// A reading is held within this magnitude while it is built, so that adding
// an offset cannot overflow; the cut to 32 bits comes last and saturates.
inline constexpr int64_t kHeldLimit = int64_t{1} << 40;

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// White space as the C library's number readers skip it.
constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr int32_t SaturateToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

struct Scan {
    bool found;       // false: no digit where the number should be
    const char* end;  // one past the last character of the number
    int64_t value;    // within -kHeldLimit..kHeldLimit
};

// Optional sign, then decimal digits, starting at `p` (no white space skipped).
inline Scan ScanInteger(const char* p, const char* end) {
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    const char* digits = p;
    int64_t value = 0;
    for (; p != end && IsDigit(*p); ++p) {
        if (value < kHeldLimit) value = value * 10 + (*p - '0');
    }
    if (p == digits) return {false, digits, 0};
    if (value > kHeldLimit) value = kHeldLimit;
    return {true, p, negative ? -value : value};
}

// A decimal number with optional fraction and exponent, starting at `p`; the
// value is the number times ten in double precision, truncated toward zero,
// so a text with one decimal place gives exactly its tenths (83.3 gives 833).
inline Scan ScanTenths(const char* p, const char* end) {
    const char* start = p;
    if (p != end && (*p == '+' || *p == '-')) ++p;
    bool anyDigit = false;
    for (; p != end && IsDigit(*p); ++p) anyDigit = true;
    if (p != end && *p == '.') {
        for (++p; p != end && IsDigit(*p); ++p) anyDigit = true;
    }
    if (!anyDigit) return {false, start, 0};
    if (p != end && (*p == 'e' || *p == 'E')) {
        const Scan e = ScanInteger(p + 1, end);
        if (e.found) p = e.end;
    }

    // The extent is checked: the digits behind the sign convert as they stand.
    const bool negative = *start == '-';
    const char* digitsStart = (*start == '+' || *start == '-') ? start + 1 : start;
    const double magnitude = DecimalToDouble(digitsStart, p);
    const double number = negative ? -magnitude : magnitude;

    const double tenths = std::trunc(number * 10.0);
    int64_t value = 0;
    if (std::isnan(tenths)) {
        value = 0;
    } else if (tenths >= static_cast<double>(kHeldLimit)) {
        value = kHeldLimit;
    } else if (tenths <= -static_cast<double>(kHeldLimit)) {
        value = -kHeldLimit;
    } else {
        value = static_cast<int64_t>(tenths);
    }
    return {true, p, value};
}

inline Scan ScanNumber(Form form, const char* p, const char* end) {
    switch (form) {
        case Form::Integer: return ScanInteger(p, end);
        case Form::Tenths: return ScanTenths(p, end);
        case Form::None: break;
    }
    return {false, p, 0};
}

}  // namespace zpxg::number_reading

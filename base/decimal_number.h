// Turning decimal digits into a double without the C library: no locale
// decides what a decimal point is, and the plug-in carries none of the
// library's general floating-point conversion tables.
#pragma once

#include <cstdint>
#include <limits>

namespace zpxg {

// The value of an unsigned decimal number already checked to be of the form
// digits [ "." digits ] [ ("e" | "E") [sign] digits ], from `p` to `end`.
// Up to 15 significant digits with a decimal exponent within +-22 (every
// number a user types here) give the correctly rounded double, as strtod
// does; longer or larger numbers come within a few units in the last place.
// A number beyond the largest double gives the largest double, one below
// the smallest gives 0: no step overflows, so the answer never depends on
// infinity, and a host that unmasks overflow sees no trap.
inline double DecimalToDouble(const char* p, const char* end) {
    constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int kMaxExact = 22;
    constexpr int kMaxDigits = 19;  // what a uint64 holds

    uint64_t mantissa = 0;
    int digits = 0;
    int64_t exponent = 0;
    bool fraction = false;
    for (; p != end; ++p) {
        const char c = *p;
        if (c == '.') {
            fraction = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        if (mantissa == 0 && c == '0') {
            if (fraction) --exponent;  // leading zeros of a fraction
            continue;
        }
        if (digits < kMaxDigits) {
            mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
            ++digits;
            if (fraction) --exponent;
        } else if (!fraction) {
            ++exponent;  // a dropped integer digit still counts
        }
    }
    if (p != end) {  // the exponent
        ++p;
        bool negative = false;
        if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
        int64_t e = 0;
        for (; p != end && *p >= '0' && *p <= '9'; ++p) {
            if (e < 100000) e = e * 10 + (*p - '0');
        }
        exponent += negative ? -e : e;
    }
    if (mantissa == 0) return 0.0;
    // The number lies below 10^(digits + exponent): 10^-330 and less is 0,
    // 10^309 and more is beyond the largest double (1.8e308).
    constexpr double kLargest = std::numeric_limits<double>::max();
    if (digits + exponent <= -330) return 0.0;
    if (digits + exponent > 309) return kLargest;

    // Up to 2^53 with a power up to 10^22 both operands are exact, and the
    // loops do not run: one correctly rounded operation.
    double value = static_cast<double>(mantissa);
    for (; exponent > kMaxExact; exponent -= kMaxExact) value *= kExactPowers[kMaxExact];
    for (; exponent < -kMaxExact; exponent += kMaxExact) value /= kExactPowers[kMaxExact];
    if (exponent < 0) return value / kExactPowers[-exponent];
    // The steps before this one leave at most a tenth of the number, below
    // 10^308. This one stops at the largest double: below the rounded
    // quotient the exact product stays below the largest double, so it
    // cannot round up to overflow; at or above it, the product lies within
    // one unit in the last place of the largest double.
    const double power = kExactPowers[exponent];
    return value >= kLargest / power ? kLargest : value * power;
}

}  // namespace zpxg

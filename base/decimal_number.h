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
// Beyond the range of a double it gives infinity or 0.
inline double DecimalToDouble(const char* p, const char* end) {
    constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int kMaxExact = 22;
    constexpr int kMaxDigits = 19;  // what a uint64 holds
    constexpr uint64_t kExactMantissa = uint64_t{1} << 53;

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
    if (exponent > 330) return std::numeric_limits<double>::infinity();
    if (exponent < -360) return 0.0;

    double value = static_cast<double>(mantissa);
    if (mantissa <= kExactMantissa && exponent >= -kMaxExact && exponent <= kMaxExact) {
        // Both operands exact: one correctly rounded operation.
        return exponent >= 0 ? value * kExactPowers[exponent] : value / kExactPowers[-exponent];
    }
    for (; exponent > kMaxExact; exponent -= kMaxExact) value *= kExactPowers[kMaxExact];
    for (; exponent < -kMaxExact; exponent += kMaxExact) value /= kExactPowers[kMaxExact];
    return exponent >= 0 ? value * kExactPowers[exponent] : value / kExactPowers[-exponent];
}

}  // namespace zpxg

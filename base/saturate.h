// Forcing a number into a range. Every clamp of the plug-in goes through
// these, so that a bound is never applied by hand with a different rule.
#pragma once

#include <cstdint>
#include <limits>

namespace zpxg {

template <class T>
constexpr T Clamp(T value, T low, T high) {
    return value < low ? low : (value > high ? high : value);
}

constexpr int32_t SaturateToInt32(int64_t v) {
    return static_cast<int32_t>(
        Clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A double truncated toward zero and held within -limit..limit; NaN gives 0.
constexpr int64_t TruncateWithin(double v, int64_t limit) {
    if (!(v == v)) return 0;
    if (v >= static_cast<double>(limit)) return limit;
    if (v <= -static_cast<double>(limit)) return -limit;
    return static_cast<int64_t>(v);  // the conversion truncates toward zero
}

}  // namespace zpxg

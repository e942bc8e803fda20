// Which number each numeric display type reads from a text and what it adds
// to it, the same for the plain reading and for setting a value from text.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/saturate.h"
#include "base/text_scan.h"
#include "catalogue/param_descriptor.h"

namespace zpxg::number_reading {

enum class NumberKind : uint8_t {
    None,     // not readable as a number
    Integer,  // optional sign, decimal digits
    Tenths,   // decimal fraction with optional exponent, times ten, truncated toward zero
};

struct Reading {
    int32_t displayType;
    NumberKind kind;
    int32_t offset;
};

// displayType                  kind                offset
inline constexpr Reading kReadings[] = {
    {DisplayType::Tenths,       NumberKind::Tenths,    0},
    {DisplayType::Offset64,     NumberKind::Integer,  64},
    {DisplayType::Plain,        NumberKind::Integer,   0},
    {DisplayType::DetuneHz,     NumberKind::Tenths,  128},
    {DisplayType::DryWet,       NumberKind::Integer,  64},
    {DisplayType::ErRevBalance, NumberKind::Integer,  64},
    {DisplayType::Offset127,    NumberKind::Integer, 127},
};
static_assert(sizeof(kReadings) / sizeof(kReadings[0]) == 7);

// Table codes, EffectType and unknown codes read no number and add nothing.
constexpr Reading ReadingOf(int32_t displayType) {
    for (const Reading& r : kReadings) {
        if (r.displayType == displayType) return r;
    }
    return {displayType, NumberKind::None, 0};
}

struct NumberRead {
    bool found;   // false: the text does not start with a number
    int32_t value;
};

// The number at the start of `text` under `reading`, its offset added,
// saturated at the int32 range.
inline NumberRead ReadLeadingNumber(const Reading& reading, std::string_view text) {
    switch (reading.kind) {
        case NumberKind::Integer: {
            const IntegerScan scan = ScanInteger(text);
            return {scan.found, SaturateToInt32(scan.value + reading.offset)};
        }
        case NumberKind::Tenths: {
            const IntegerScan scan = ScanTenths(text);
            return {scan.found, SaturateToInt32(scan.value + reading.offset)};
        }
        case NumberKind::None: break;
    }
    return {false, 0};
}

}  // namespace zpxg::number_reading

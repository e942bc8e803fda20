// One parameter of an XG message: data size, range, default, how its value is
// shown, its unit and its name. Every descriptor is constant catalogue data.
#pragma once

#include <cstdint>

namespace zpxg {

// Codes 0..16 name a value table; 100 and above are numeric formats.
namespace DisplayType {
inline constexpr int32_t kLastValueTable = 16;
inline constexpr int32_t Tenths = 100;        // "%d.%d", tenths
inline constexpr int32_t Offset64 = 101;      // value - 64
inline constexpr int32_t Plain = 102;         // value
inline constexpr int32_t DetuneHz = 103;      // (value - 128) tenths of a hertz, signed
inline constexpr int32_t DryWet = 104;        // "D=W", "D10>W", "D<W10"
inline constexpr int32_t ErRevBalance = 105;  // "E=R", "E10>R", "E<R10"
inline constexpr int32_t EffectType = 106;    // the name of an effect type
inline constexpr int32_t Offset127 = 108;     // value - 127
}  // namespace DisplayType

struct ParamDescriptor {
    uint8_t dataSize;       // 0 marks an empty parameter slot
    int32_t minValue;
    int32_t maxValue;
    int32_t defaultValue;   // may lie below minValue; value assignment raises it
    int32_t displayType;
    const char* unit;       // null where the slot is empty
    const char* shortName;  // null where the slot is empty
};

constexpr bool IsValueTableCode(int32_t displayType) {
    return displayType >= 0 && displayType <= DisplayType::kLastValueTable;
}

}  // namespace zpxg

// The 63 XG effect types with their parameters, and the three settings that
// every effect block has whatever its type.
#pragma once

#include <array>
#include <cstdint>

#include "catalogue/param_descriptor.h"

namespace zpxg {

inline constexpr int kEffectParamCount = 16;

struct EffectTypeEntry {
    const char* name;  // null in the end entry
    uint8_t typeMsb;
    uint8_t typeLsb;
    std::array<ParamDescriptor, kEffectParamCount> params;  // params[n-1]: parameter n
};

inline constexpr int kEffectTypeCount = 63;
extern const std::array<EffectTypeEntry, kEffectTypeCount + 1> EffectTypeTable;

// Slots of a block's records, kept in the low byte of the ItemKey.
namespace Slot {
inline constexpr uint32_t EffectType = 0;
inline constexpr uint32_t Connect = 1;
inline constexpr uint32_t Part = 2;
inline constexpr uint32_t FirstParam = 16;  // parameter n has slot 15 + n
inline constexpr uint32_t LastParam = 31;
}  // namespace Slot

extern const std::array<ParamDescriptor, 3> CommonDescriptors;

// First entry in table order with this type number, or null.
const EffectTypeEntry* FindEffectType(uint32_t msb, uint32_t lsb);

// The type an ItemKey names: MSB in bits 31..24, LSB in bits 23..16.
const EffectTypeEntry* FindEffectTypeByKey(uint32_t itemKey);

// Index of an entry in EffectTypeTable.
int EffectTypeIndex(const EffectTypeEntry& entry);

}  // namespace zpxg

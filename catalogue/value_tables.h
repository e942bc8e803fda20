// The seventeen tables of value texts that display types 0..16 name.
#pragma once

#include <array>
#include <cstdint>

#include "catalogue/param_descriptor.h"

namespace zpxg {

struct ValueTableEntry {
    int32_t key;       // the entry's index; -1 marks the end entry
    const char* text;  // null in the end entry and in empty entries
};

inline constexpr int kValueTableCount = 17;
inline constexpr int kValueTableRoom = 128;

using ValueTable = std::array<ValueTableEntry, kValueTableRoom>;

extern const std::array<ValueTable, kValueTableCount> ValueTables;

// Entry `index` of table `table` by position; the empty text past its texts.
const char* ValueTableText(int32_t table, uint32_t index);

// The number of choices a table-shown descriptor offers: entries minValue
// upward, up to maxValue, stopping before an entry with a negative key.
int ValueTableChoiceCount(const ParamDescriptor& descriptor);

}  // namespace zpxg

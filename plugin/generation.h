// Writing the record list of one group into the host's buffer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "catalogue/effect_types.h"
#include "catalogue/group_table.h"

namespace zpxg {

// Writes the records of `group` (for an effect block, of effect type
// `type`) and the end word from `buffer` on; returns the bytes written.
// The buffer must hold record::kMaxListSize bytes.
std::size_t WriteRecordList(uint8_t* buffer, const GroupEntry& group, const EffectTypeEntry* type);

// The whole entry point: finds the group, asks for the effect type of a
// block in the effect type dialog, writes the list. Returns 1 when written,
// 0 with the buffer untouched otherwise.
int32_t GeneratePluginData(void* parentWindow, uint32_t groupId, uint8_t* buffer);

}  // namespace zpxg

// The fifteen groups the host lists, and the tests on a group id that tell
// its kind and effect block.
#pragma once

#include <array>
#include <cstdint>

#include "catalogue/param_descriptor.h"

namespace zpxg {

struct GroupEntry {
    int32_t id;                   // 16-bit group id widened; -1 ends the table
    const char* displayName;
    ParamDescriptor descriptor;   // empty for the effect blocks
};

inline constexpr int kGroupCount = 15;
extern const std::array<GroupEntry, kGroupCount + 1> GroupTable;

// The row whose id equals `groupId` as a whole 32-bit value, or null.
const GroupEntry* FindGroupEntry(uint32_t groupId);

// Rows before the end row, counted on every call.
int32_t CountGroups() noexcept;

enum class Block { None, Reverb, Chorus, Variation, Insertion1, Insertion2 };

// The high byte of a group id tells its kind.
constexpr bool IsSystemId(uint32_t id) { return (id & 0xFF00u) == 0x0000u; }
constexpr bool IsEffectBlockId(uint32_t id) { return (id & 0xFF00u) == 0x0200u; }
constexpr bool IsMultiPartId(uint32_t id) { return (id & 0xFF00u) == 0x0400u; }
// Variation, the block whose first ten parameters always send two data bytes.
constexpr bool IsVariationId(uint32_t id) { return (id & 0xFFF0u) == 0x0210u; }

// The block a group id names, by the label rule (low four bits for Insertion).
Block BlockOf(uint32_t id);

// "Rev", "Crs", "Var", "Ins1", "Ins2", or "" outside the effect blocks.
const char* BlockLabel(Block block);

}  // namespace zpxg

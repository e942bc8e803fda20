/*
 * Turns a group index into a row of the table, checking index and pointer first so a refusal
 * stores nothing.
 */
#include "plugin/identity.h"

#include "catalogue/group_table.h"

namespace zpxg {

const char* GroupDisplayName(int32_t index, uint16_t* groupId) noexcept {
    if (!groupId || index < 0 || index >= CountGroups()) return nullptr;
    const GroupEntry& row = GroupTable[static_cast<std::size_t>(index)];
    *groupId = static_cast<uint16_t>(row.id);
    return row.displayName;
}

}  // namespace zpxg

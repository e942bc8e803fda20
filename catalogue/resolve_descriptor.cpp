// The descriptor that governs a record, from its group id and ItemKey.
#include "catalogue/resolve_descriptor.h"

#include "catalogue/effect_types.h"
#include "catalogue/group_table.h"

namespace zpxg {

const ParamDescriptor* ResolveDescriptor(uint32_t groupId, uint32_t itemKey) {
    const GroupEntry* group = FindGroupEntry(groupId);
    if (!group) return nullptr;
    // Outside the effect blocks the ItemKey carries nothing.
    if (!IsEffectBlockId(groupId)) return &group->descriptor;

    const EffectTypeEntry* type = FindEffectTypeByKey(itemKey);
    if (!type) return nullptr;
    const uint32_t slot = itemKey & 0xFFu;
    if (slot <= Slot::Part) return &CommonDescriptors[slot];
    // Slots 3..15 are never written, and neither are parameters a type lacks;
    // such a record can only come from outside and governs nothing.
    if (slot < Slot::FirstParam || slot > Slot::LastParam) return nullptr;
    const ParamDescriptor& param = type->params[slot - Slot::FirstParam];
    return param.dataSize != 0 ? &param : nullptr;
}

}  // namespace zpxg

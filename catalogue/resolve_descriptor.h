// Which descriptor governs a record: every entry point that changes a
// record asks this first.
#pragma once

#include <cstdint>

#include "catalogue/param_descriptor.h"

namespace zpxg {

// The descriptor that governs a record with these fields, or null: the
// group's own for groups outside the effect blocks; for a block, the common
// descriptor of slots 0..2 or the type's parameter of slots 16..31. Slots
// 3..15, above 31, and parameters of data size 0 govern nothing.
const ParamDescriptor* ResolveDescriptor(uint32_t groupId, uint32_t itemKey);

}  // namespace zpxg

// The one way a record's value changes: the value is clamped into its
// descriptor's range, and the value text and message data bytes follow.
#pragma once

#include <cstdint>

#include "catalogue/param_descriptor.h"

namespace zpxg {

// Sets `value`, compared unsigned against the range. On an effect type
// record the value must name a catalogue type, whose bytes the ItemKey then
// takes. Returns `resultCode`, or 0 with the record untouched when nothing
// governs it or the value names no type.
int32_t SetValue(uint8_t* record, int32_t resultCode, uint32_t value);

// Sets the value read from `text`; a signed reading is clamped as signed.
// Returns `resultCode`, or 0 with the record untouched when nothing governs
// it or nothing can be read.
int32_t SetString(uint8_t* record, int32_t resultCode, const char* text);

// Value assignment for a record generation has just written, whose
// descriptor it already knows and whose ItemKey already names its type:
// clamps `value` and writes it with its text and data bytes.
void AssignFreshRecord(uint8_t* record, const ParamDescriptor& descriptor, uint32_t value);

}  // namespace zpxg

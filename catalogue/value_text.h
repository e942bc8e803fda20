// Showing a value of a numeric display type, and reading it back from text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/fixed_text.h"
#include "catalogue/param_descriptor.h"

namespace zpxg {

using ValueText = FixedText<15>;

// The text of `value` under a numeric format (100..105, 108); the empty text
// for table codes, EffectType and any other code. The unit is not included.
ValueText FormatValueText(const ParamDescriptor& descriptor, int32_t value);

// The plain reading of a text: a signed number and the format's offset,
// 0 for table codes and EffectType. Not clamped. Saturates at the int32 range.
int32_t ParseValueText(const ParamDescriptor& descriptor, const char* text);

}  // namespace zpxg

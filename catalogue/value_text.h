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

// The reading that setting a value from text uses: everything ParseValueText
// reads, plus the forms the plug-in itself shows (table choices, D10>W and
// E<R10, a trailing unit). Nothing when the text holds nothing readable.
// Effect type names are read by ReadEffectTypeText.
std::optional<int32_t> ReadValueText(const ParamDescriptor& descriptor, std::string_view text);

// An effect type name (the 15-character cut form of a longer one too, case
// ignored) or "MSB/LSB" in decimal, as MSB * 256 + LSB of a catalogue type.
std::optional<int32_t> ReadEffectTypeText(std::string_view text);

}  // namespace zpxg

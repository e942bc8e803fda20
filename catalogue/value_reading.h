// Setting a value from text: what a user may type back.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "catalogue/param_descriptor.h"

namespace zpxg {

// The reading that setting a value from text uses: the number the text starts
// with, as ParseValueText reads it, or a form the plug-in itself shows
// (a table choice, D10>W or E<R10, with or without the unit). Nothing when
// the text matches no shown form and starts with no number.
// Effect type names are read by ReadEffectTypeText.
std::optional<int32_t> ReadValueText(const ParamDescriptor& descriptor, std::string_view text);

// An effect type name (the 15-character cut form of a longer one too, case
// ignored) or "MSB/LSB" in decimal, as MSB * 256 + LSB of a catalogue type.
// Two long names may share their cut form: the first in table order is read,
// unless `shownType` (MSB * 256 + LSB of the type the record shows, 0 for
// none) is one of them, so that a record's own text reads back as its type.
std::optional<int32_t> ReadEffectTypeText(std::string_view text, uint32_t shownType = 0);

}  // namespace zpxg

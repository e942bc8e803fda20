// The categories a musician looks for an XG voice by: the sixteen families
// of eight programs that the General MIDI list groups its voices in (which
// the XG list keeps for the normal voices of every bank), then the SFX
// voices and the two kinds of kit.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "host/xg/xg_voices.h"

namespace zphost {

struct XgVoiceCategory {
    std::string_view name;
};

// Every category, in the order shown.
std::span<const XgVoiceCategory> XgVoiceCategories();

// The index of the category `voice` is in.
std::size_t XgVoiceCategoryOf(const XgVoice& voice);

}  // namespace zphost

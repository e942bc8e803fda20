// Who the plug-in is, and the groups it offers the host.
#pragma once

#include <cstdint>

namespace zpxg {

inline constexpr const char* kPluginName = "Zorvik Plugin for XG beta 2";
// Stated once in CMakeLists.txt, which puts it into the version resources too.
inline constexpr const char* kCopyright = ZPXG_COPYRIGHT;

// Group `index`: its display name, with its id stored in *groupId; null,
// with nothing stored, outside 0..count-1 or for a null word.
const char* GroupDisplayName(int32_t index, uint16_t* groupId) noexcept;

}  // namespace zpxg

// XG's five effect blocks as an XG device knows them: where each block's
// effect type message lies, the type the device gives the block at power-on
// and after XG System ON, and the types it takes there. zphost knows the
// blocks by the address of their type message, which every list of a block
// begins with; the plug-in itself lets any of its types be chosen anywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/loader/plugin_library.h"

namespace zphost {

// Where the address lies in an XG parameter change: F0 43 1n 4C a1 a2 a3 ...
inline constexpr std::size_t kXgAddressOffset = 4;

struct XgEffectBlock {
    std::string_view name;             // "Reverb", as people call the block
    uint8_t a1, a2, a3;                // the address of its effect type message
    bool anyA2;                        // the Insertion blocks: a2 numbers the block
    uint16_t defaultType;              // MSB << 8 | LSB
    std::span<const uint16_t> types;   // the types the device takes here; empty: every type
};

// The block whose effect type message has `address` (three bytes); null for
// any other address.
const XgEffectBlock* XgBlockOfTypeAddress(const uint8_t* address);

// Whether an XG device takes `type` (MSB << 8 | LSB) in `block`.
bool XgBlockTakes(const XgEffectBlock& block, uint32_t type);

// The names of the types an XG device takes in the block of `typeRecord`
// (an effect type record, without its size word), as the plug-in shows
// them, in the block's order; the plug-in's own types only (it has no NO
// EFFECT). Empty for a block that takes every type, and for any other record.
std::vector<std::string> XgBlockTypeNames(PluginLibrary& plugin, const std::vector<uint8_t>& typeRecord);

// For an effect type record (`typeRecord`, without its size word) that
// names a type its block does not take on an XG device, what a person is
// told: "VOICE CANCEL is no type of the Chorus block on an XG device, which
// takes CHORUS 1, ..."; the names are the plug-in's. Empty for a type the
// block takes, and for any other record.
std::string ForeignTypeNote(PluginLibrary& plugin, const std::vector<uint8_t>& typeRecord);

}  // namespace zphost

#include "host/xg/xg_effect_blocks.h"

#include <algorithm>
#include <array>

#include "host/xg/record_list.h"

namespace zphost {

namespace {

constexpr uint16_t Type(uint8_t msb, uint8_t lsb) { return static_cast<uint16_t>(msb << 8 | lsb); }

// The types of the Reverb and Chorus blocks as XG's effect type list gives
// them, in QXGEdit's per-block tables (rncbc/qxgedit, src/XGParam.cpp:
// REVERBEffectTab and CHORUSEffectTab). NO EFFECT (00/00) is a type there
// too, though not one the plug-in has. The Variation and Insertion blocks
// take every type.
constexpr std::array<uint16_t, 12> kReverbTypes = {{
    Type(0x00, 0x00),  // NO EFFECT
    Type(0x01, 0x00),  // HALL 1
    Type(0x01, 0x01),  // HALL 2
    Type(0x02, 0x00),  // ROOM 1
    Type(0x02, 0x01),  // ROOM 2
    Type(0x02, 0x02),  // ROOM 3
    Type(0x03, 0x00),  // STAGE 1
    Type(0x03, 0x01),  // STAGE 2
    Type(0x04, 0x00),  // PLATE
    Type(0x10, 0x00),  // WHITE ROOM
    Type(0x11, 0x00),  // TUNNEL
    Type(0x13, 0x00),  // BASEMENT
}};
constexpr std::array<uint16_t, 12> kChorusTypes = {{
    Type(0x00, 0x00),  // NO EFFECT
    Type(0x41, 0x00),  // CHORUS 1
    Type(0x41, 0x01),  // CHORUS 2
    Type(0x41, 0x02),  // CHORUS 3
    Type(0x41, 0x08),  // CHORUS 4
    Type(0x42, 0x00),  // CELESTE 1
    Type(0x42, 0x01),  // CELESTE 2
    Type(0x42, 0x02),  // CELESTE 3
    Type(0x42, 0x08),  // CELESTE 4
    Type(0x43, 0x00),  // FLANGER 1
    Type(0x43, 0x01),  // FLANGER 2
    Type(0x43, 0x08),  // FLANGER 3
}};

//   name         a1    a2    a3    anyA2  default type      types
constexpr std::array<XgEffectBlock, 4> kBlocks = {{
    {"Reverb",    0x02, 0x01, 0x00, false, Type(0x01, 0x00), kReverbTypes},  // HALL 1
    {"Chorus",    0x02, 0x01, 0x20, false, Type(0x41, 0x00), kChorusTypes},  // CHORUS 1
    {"Variation", 0x02, 0x01, 0x40, false, Type(0x05, 0x00), {}},            // DELAY LCR
    {"Insertion", 0x03, 0x00, 0x00, true,  Type(0x49, 0x00), {}},            // DISTORTION
}};
static_assert(kBlocks.size() == 4, "Reverb, Chorus, Variation, and the Insertion blocks by their number");

}  // namespace

const XgEffectBlock* XgBlockOfTypeAddress(const uint8_t* a) {
    for (const XgEffectBlock& b : kBlocks) {
        if (a[0] == b.a1 && (b.anyA2 || a[1] == b.a2) && a[2] == b.a3) return &b;
    }
    return nullptr;
}

bool XgBlockTakes(const XgEffectBlock& block, uint32_t type) {
    return block.types.empty() || std::find(block.types.begin(), block.types.end(), type) != block.types.end();
}

std::vector<std::string> XgBlockTypeNames(PluginLibrary& plugin, const std::vector<uint8_t>& typeRecord) {
    std::vector<std::string> names;
    if (!IsEffectTypeRecord(typeRecord.data())) return names;
    const XgEffectBlock* block = XgBlockOfTypeAddress(MessageStart(typeRecord.data()) + kXgAddressOffset);
    if (!block) return names;
    std::vector<uint8_t> copy;
    for (uint16_t taken : block->types) {
        copy = typeRecord;
        // NO EFFECT is not the plug-in's: it names the types it has.
        if (plugin.SetValue(copy.data(), 1, taken) == 0 || Value(copy.data()) != taken) continue;
        names.push_back(ValueText(copy.data()));
    }
    return names;
}

std::string ForeignTypeNote(PluginLibrary& plugin, const std::vector<uint8_t>& typeRecord) {
    if (!IsEffectTypeRecord(typeRecord.data())) return {};
    const XgEffectBlock* block = XgBlockOfTypeAddress(MessageStart(typeRecord.data()) + kXgAddressOffset);
    const uint32_t type = Value(typeRecord.data());
    if (!block || XgBlockTakes(*block, type)) return {};
    std::string names;
    for (const std::string& name : XgBlockTypeNames(plugin, typeRecord)) names += (names.empty() ? "" : ", ") + name;
    return ValueText(typeRecord.data()) + " is no type of the " + std::string(block->name) +
           " block on an XG device, which takes " + names;
}

}  // namespace zphost

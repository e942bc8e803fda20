// The groups in the order the host lists them. The high byte of an id is the
// kind of group (0x00 system, 0x02 effect block, 0x04 multi-part), the low
// byte the parameter's address, or the block, within that kind.
#include "catalogue/group_table.h"

namespace zpxg {
namespace {

using namespace DisplayType;

// The effect blocks take every descriptor from their effect type.
constexpr ParamDescriptor kNoDescriptor{0, 0, 0, 0, 0, nullptr, nullptr};

}  // namespace

constexpr std::array<GroupEntry, kGroupCount + 1> GroupTable{{
    // id    displayName               size min max def   display   unit  shortName
    {0x0004, "Master Volume",            {1,   0, 127, 127, Plain,    "",   "M.Volume"}},
    {0x007E, "XG System ON",             {0,   0,   0,   0, 0,        "",   "XG System ON"}},
    {0x0200, "Reverb Parameter",         kNoDescriptor},
    {0x0201, "Chorus Parameter",         kNoDescriptor},
    {0x0210, "Variation Parameter",      kNoDescriptor},
    {0x0220, "Insertion1 Parameter",     kNoDescriptor},
    {0x0221, "Insertion2 Parameter",     kNoDescriptor},
    {0x0409, "Detune",                   {2,   0, 255, 128, DetuneHz, "Hz", "Detune"}},
    {0x0411, "Dry Level",                {1,   0, 127,   0, Plain,    "",   "DryLevel"}},
    {0x041D, "MW Pitch Control",         {1,  40,  87,  64, Offset64, "",   "MW Pitch"}},
    {0x041E, "MW Filter Control",        {1,   0, 127,  64, Offset64, "",   "MW LPF Freq"}},
    {0x041F, "MW Amplitude Control",     {1,   0, 127,  64, Offset64, "",   "MW Amp."}},
    {0x0420, "MW LFO Pitch Mod. Depth",  {1,   0, 127,  64, Offset64, "",   "MW PLFO"}},
    {0x0421, "MW LFO Filter Mod. Depth", {1,   0, 127,  64, Offset64, "",   "MW FLFO"}},
    {0x0422, "MW LFO Amp. Mod. Depth",   {1,   0, 127,  64, Offset64, "",   "MW ALFO"}},
    {-1,     nullptr,                    kNoDescriptor},
}};
static_assert(GroupTable.size() == 16);

const GroupEntry* FindGroupEntry(uint32_t groupId) {
    for (const GroupEntry& entry : GroupTable) {
        if (entry.id < 0) return nullptr;
        if (static_cast<uint32_t>(entry.id) == groupId) return &entry;
    }
    return nullptr;
}

int32_t CountGroups() noexcept {
    int32_t count = 0;
    while (GroupTable[static_cast<std::size_t>(count)].id >= 0) ++count;
    return count;
}

Block BlockOf(uint32_t id) {
    const uint32_t member = id & 0x000Fu;
    switch (id & 0xFFF0u) {
        case 0x0200u: return member != 0 ? Block::Chorus : Block::Reverb;
        case 0x0210u: return Block::Variation;
        case 0x0220u: return member != 0 ? Block::Insertion2 : Block::Insertion1;
        default: return Block::None;
    }
}

const char* BlockLabel(Block block) {
    switch (block) {
        case Block::Reverb: return "Rev";
        case Block::Chorus: return "Crs";
        case Block::Variation: return "Var";
        case Block::Insertion1: return "Ins1";
        case Block::Insertion2: return "Ins2";
        case Block::None: break;
    }
    return "";
}

}  // namespace zpxg

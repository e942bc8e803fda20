#include "plugin/xg_message.h"

#include "catalogue/effect_types.h"
#include "catalogue/group_table.h"
#include "catalogue/param_descriptor.h"
#include "plugin/record_format.h"

namespace zpxg {

namespace {

// Where each effect block keeps its settings: the low address byte of the
// effect type, Connect and Part records (kNone where a block has none), of
// parameter 1 and the step to the next for parameters 1..10 sent with one
// and with two data bytes, and of parameter 11 (11..16 follow one apart).
constexpr int kNone = -1;

// The high and mid address bytes of the system and multi-part groups; their
// low byte is the group id's own.
constexpr uint8_t kSystemHigh = 0x00;
constexpr uint8_t kSystemMid = 0x00;
constexpr uint8_t kMultiPartHigh = 0x08;

// Variation parameters 1 to 10 go out with two data bytes.
constexpr uint32_t kVariationTwoByteParams = 10;

struct BlockAddresses {
    uint8_t high, mid;
    int type, connect, part;
    int param1OneByte, stepOneByte;
    int param1TwoBytes, stepTwoBytes;
    int param11;
};

//                                      high  mid   type  conn   part   p1/1B step p1/2B step p11
constexpr BlockAddresses kReverb     = {0x02, 0x01, 0x00, kNone, kNone, 0x02, 1,   0x02, 1,   0x10};
constexpr BlockAddresses kChorus     = {0x02, 0x01, 0x20, kNone, kNone, 0x22, 1,   0x22, 1,   0x30};
constexpr BlockAddresses kVariation  = {0x02, 0x01, 0x40, 0x5A,  0x5B,  0x42, 2,   0x42, 2,   0x70};
constexpr BlockAddresses kInsertion1 = {0x03, 0x00, 0x00, kNone, 0x0C,  0x02, 1,   0x30, 2,   0x20};
constexpr BlockAddresses kInsertion2 = {0x03, 0x01, 0x00, kNone, 0x0C,  0x02, 1,   0x30, 2,   0x20};

// The address rule tells the Insertion blocks apart by bit 0 of the id,
// where the block label looks at the low four bits.
const BlockAddresses* AddressesOf(uint32_t id) {
    switch (id & 0xFFF0) {
        case 0x0200: return (id & 0x000F) == 0 ? &kReverb : &kChorus;
        case 0x0210: return &kVariation;
        case 0x0220: return (id & 0x0001) == 0 ? &kInsertion1 : &kInsertion2;
        default: return nullptr;
    }
}

std::optional<XgAddress> BlockAddress(const BlockAddresses& b, uint32_t slot, int dataBytes) {
    int low = kNone;
    if (slot == Slot::EffectType) {
        low = b.type;
    } else if (slot == Slot::Connect) {
        low = b.connect;
    } else if (slot == Slot::Part) {
        low = b.part;
    } else if (slot >= Slot::FirstParam && slot <= Slot::LastParam) {
        const int n = static_cast<int>(slot - Slot::FirstParam) + 1;
        if (n > 10) {
            low = b.param11 + (n - 11);
        } else if (dataBytes == 2) {
            low = b.param1TwoBytes + b.stepTwoBytes * (n - 1);
        } else {
            low = b.param1OneByte + b.stepOneByte * (n - 1);
        }
    }
    if (low == kNone) return std::nullopt;
    return XgAddress{b.high, b.mid, static_cast<uint8_t>(low)};
}

}  // namespace

std::optional<XgAddress> AddressOf(uint32_t groupId, uint32_t slot, int dataBytes) {
    const uint32_t id = groupId & 0xFFFF;
    const auto low = static_cast<uint8_t>(id);
    if (IsSystemId(id)) return XgAddress{kSystemHigh, kSystemMid, low};
    if (IsMultiPartId(id)) return XgAddress{kMultiPartHigh, kMultiPartPlaceholder, low};
    if (IsEffectBlockId(id)) {
        if (const BlockAddresses* block = AddressesOf(id)) return BlockAddress(*block, slot, dataBytes);
    }
    return std::nullopt;
}

bool AlwaysTwoDataBytes(uint32_t groupId, uint32_t slot) {
    return IsVariationId(groupId & 0xFFFF) && slot >= Slot::FirstParam &&
           slot < Slot::FirstParam + kVariationTwoByteParams;
}

void WriteDataBytes(uint8_t* sysex, uint32_t sysexLength, int32_t displayType, uint32_t value) {
    uint8_t* data = sysex + record::kFirstData;
    if (sysexLength == record::kShortMessage) {
        data[0] = static_cast<uint8_t>(value & 0x7F);
    } else if (sysexLength == record::kLongMessage) {
        if (displayType == DisplayType::EffectType) {
            data[0] = static_cast<uint8_t>((value >> 8) & 0x7F);  // type MSB
            data[1] = static_cast<uint8_t>(value & 0x7F);         // type LSB
        } else if (displayType == DisplayType::DetuneHz) {
            data[0] = static_cast<uint8_t>((value >> 4) & 0x0F);  // XG sends Detune as two nibbles
            data[1] = static_cast<uint8_t>(value & 0x0F);
        } else {
            data[0] = static_cast<uint8_t>((value >> 7) & 0x7F);  // two 7-bit groups, high first
            data[1] = static_cast<uint8_t>(value & 0x7F);
        }
    }
}

}  // namespace zpxg

#include "plugin/generation.h"

#include <cstring>

#include "base/fixed_text.h"
#include "dialogs/Unit3.h"
#include "forms/form.h"
#include "plugin/record_format.h"
#include "plugin/value_assignment.h"
#include "plugin/xg_message.h"

namespace zpxg {

namespace {

struct RecordPlan {
    const ParamDescriptor* descriptor;
    uint32_t slot;
};

// The slots a block writes, in order: the effect type, Variation's Connect
// and Part, the Insertion blocks' Part, then every parameter the type has.
int PlanBlock(const GroupEntry& group, const EffectTypeEntry& type, RecordPlan (&plan)[record::kMaxRecords]) {
    int n = 0;
    plan[n++] = {&CommonDescriptors[Slot::EffectType], Slot::EffectType};
    switch (BlockOf(static_cast<uint32_t>(group.id))) {
        case Block::Variation:
            plan[n++] = {&CommonDescriptors[Slot::Connect], Slot::Connect};
            plan[n++] = {&CommonDescriptors[Slot::Part], Slot::Part};
            break;
        case Block::Insertion1:
        case Block::Insertion2:
            plan[n++] = {&CommonDescriptors[Slot::Part], Slot::Part};
            break;
        default:
            break;
    }
    for (uint32_t slot = Slot::FirstParam; slot <= Slot::LastParam; ++slot) {
        const ParamDescriptor& d = type.params[slot - Slot::FirstParam];
        if (d.dataSize != 0) plan[n++] = {&d, slot};
    }
    return n;
}

void WriteLabel(uint8_t* record, const char* blockLabel, const char* shortName) {
    // "XG:%s %s"; the bytes behind the NUL keep what the buffer held.
    FixedText<record::kLabelSize - 1> label("XG:");
    label.Append(blockLabel);
    label.Append(" ");
    label.Append(shortName ? shortName : "");
    std::memcpy(record + record::kLabel, label.c_str(), label.size() + 1);
}

// Writes one record behind its size word at `at`; returns the bytes used.
std::size_t WriteRecord(uint8_t* at, uint32_t groupId, const char* blockLabel, const RecordPlan& plan,
                        const EffectTypeEntry* type) {
    const ParamDescriptor& d = *plan.descriptor;
    const bool block = type != nullptr;
    const int dataBytes = (d.dataSize == 2 || AlwaysTwoDataBytes(groupId, plan.slot)) ? 2 : 1;
    const std::size_t sysexLength = dataBytes == 2 ? record::kLongMessage : record::kShortMessage;
    const std::size_t recordSize = record::kFixedPart + sysexLength;

    uint8_t* r = at + record::kSizeWord;
    StoreU16(r + record::kTag, 1);
    StoreU16(r + record::kReserved, 0);
    StoreU32(r + record::kGroupId, groupId);
    StoreU32(r + record::kItemKey,
             block ? record::MakeItemKey(type->typeMsb, type->typeLsb, d.dataSize, plan.slot) : 0);
    const uint32_t initial = (block && plan.slot == Slot::EffectType)
                                 ? (static_cast<uint32_t>(type->typeMsb) << 8 | type->typeLsb)
                                 : static_cast<uint32_t>(d.defaultValue);
    StoreU32(r + record::kValue, initial);
    WriteLabel(r, blockLabel, d.shortName);
    StoreU16(r + record::kSysexLength, static_cast<uint16_t>(sysexLength));

    uint8_t* sysex = r + record::kSysex;
    std::memcpy(sysex, kXgParameterChange.data(), kXgParameterChange.size());
    const XgAddress address = AddressOf(groupId, plan.slot, dataBytes).value_or(XgAddress{0, 0, 0});
    sysex[record::kAddress] = address.high;
    sysex[record::kAddress + 1] = address.mid;
    sysex[record::kAddress + 2] = address.low;
    std::memset(sysex + record::kFirstData, 0, sysexLength - record::kFirstData - 1);
    sysex[sysexLength - 1] = kEndOfExclusive;
    StoreU16(sysex + sysexLength, 0);  // trailer

    // Value assignment clamps the start value and fills the text and data bytes.
    AssignFreshRecord(r, d, initial);
    StoreU16(at, static_cast<uint16_t>(recordSize));
    return record::kSizeWord + recordSize;
}

// Asks for the block's effect type; null when the dialog was not confirmed
// or names no catalogue type.
const EffectTypeEntry* ChooseEffectType(void* parentWindow) {
    int32_t msb = 1;  // "HALL 1" comes preselected
    int32_t lsb = 0;
    int result = forms::kModalCancel;
    {
        forms::OwnerControl owner(parentWindow);
        if (!owner.Created()) return nullptr;
        result = owner.CreateForm<dialogs::TForm3>(&msb, &lsb)->ShowModal();
    }
    if (result != forms::kModalOk) return nullptr;
    return FindEffectType(static_cast<uint32_t>(msb), static_cast<uint32_t>(lsb));
}

}  // namespace

std::size_t WriteRecordList(uint8_t* buffer, const GroupEntry& group, const EffectTypeEntry* type) {
    const auto groupId = static_cast<uint32_t>(group.id);
    RecordPlan plan[record::kMaxRecords];
    int count = 1;
    const char* blockLabel = "";
    if (type) {
        count = PlanBlock(group, *type, plan);
        blockLabel = BlockLabel(BlockOf(groupId));
    } else {
        plan[0] = {&group.descriptor, 0};
    }
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) at += WriteRecord(buffer + at, groupId, blockLabel, plan[i], type);
    StoreU16(buffer + at, 0);  // end word
    return at + record::kSizeWord;
}

int32_t GeneratePluginData(void* parentWindow, uint32_t groupId, uint8_t* buffer) {
    if (!buffer) return 0;
    const uint32_t id = groupId & 0xFFFF;  // a 16-bit argument: the upper half is not read
    const GroupEntry* group = FindGroupEntry(id);
    if (!group) return 0;
    const EffectTypeEntry* type = nullptr;
    if (IsEffectBlockId(id)) {
        type = ChooseEffectType(parentWindow);
        if (!type) return 0;
    }
    WriteRecordList(buffer, *group, type);
    return 1;
}

}  // namespace zpxg

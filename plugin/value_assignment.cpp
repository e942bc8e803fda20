#include "plugin/value_assignment.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "catalogue/effect_types.h"
#include "catalogue/resolve_descriptor.h"
#include "catalogue/value_tables.h"
#include "catalogue/value_reading.h"
#include "catalogue/value_text.h"
#include "base/saturate.h"
#include "plugin/record_format.h"
#include "plugin/xg_message.h"

namespace zpxg {

namespace {

const ParamDescriptor* GoverningDescriptor(const uint8_t* record) {
    return ResolveDescriptor(record::GroupId(record), record::ItemKey(record));
}

// By unsigned comparison: a negative reading is a large value and ends at
// the maximum.
uint32_t ClampToRange(uint32_t v, const ParamDescriptor& d) {
    return Clamp<uint32_t>(v, static_cast<uint32_t>(d.minValue), static_cast<uint32_t>(d.maxValue));
}

// The display text and the unit, cut to 15 characters, zeros behind.
void WriteValueText(uint8_t* record, const ParamDescriptor& d, uint32_t value) {
    FixedText<record::kValueTextSize - 1> text;
    if (IsValueTableCode(d.displayType)) {
        text.Assign(ValueTableText(d.displayType, value));
    } else if (d.displayType == DisplayType::EffectType) {
        const EffectTypeEntry* type = FindEffectTypeByKey(record::ItemKey(record));
        text.Assign(type ? type->name : "");
    } else {
        text.Assign(FormatValueText(d, static_cast<int32_t>(value)).view());
    }
    text.Append(d.unit ? d.unit : "");
    uint8_t* field = record + record::kValueText;
    std::memset(field, 0, record::kValueTextSize);
    std::memcpy(field, text.c_str(), text.size());
}

void Assign(uint8_t* record, const ParamDescriptor& d, uint32_t value) {
    StoreU32(record + record::kValue, value);
    WriteValueText(record, d, value);
    WriteDataBytes(record + record::kSysex, record::SysexLength(record), d.displayType, value);
}

// An effect type record names its type in the ItemKey too: both switch
// together so that the value, its text, the key and the message agree.
bool SwitchEffectType(uint8_t* record, uint32_t typeNumber) {
    const EffectTypeEntry* type = FindEffectType(typeNumber >> 8, typeNumber & 0xFF);
    if (!type) return false;
    const uint32_t key = record::ItemKey(record);
    StoreU32(record + record::kItemKey, (typeNumber << 16) | (key & 0xFFFF));
    return true;
}

int32_t AssignChecked(uint8_t* record, int32_t resultCode, const ParamDescriptor& d, uint32_t value) {
    if (d.displayType == DisplayType::EffectType && !SwitchEffectType(record, value)) return 0;
    Assign(record, d, value);
    return resultCode;
}

}  // namespace

void AssignFreshRecord(uint8_t* record, const ParamDescriptor& descriptor, uint32_t value) {
    Assign(record, descriptor, ClampToRange(value, descriptor));
}

int32_t SetValue(uint8_t* record, int32_t resultCode, uint32_t value) {
    if (!record) return 0;
    const ParamDescriptor* d = GoverningDescriptor(record);
    if (!d) return 0;
    return AssignChecked(record, resultCode, *d, ClampToRange(value, *d));
}

int32_t SetString(uint8_t* record, int32_t resultCode, const char* text) {
    if (!record || !text) return 0;
    const ParamDescriptor* d = GoverningDescriptor(record);
    if (!d) return 0;
    const std::string_view typed(text);
    // An effect type record's own text reads back as its own type, though
    // another type's name may be cut to the same text.
    const std::optional<int32_t> reading =
        d->displayType == DisplayType::EffectType ? ReadEffectTypeText(typed, record::ItemKey(record) >> 16 & 0xFFFF)
                                                  : ReadValueText(*d, typed);
    if (!reading) return 0;
    // A typed reading is clamped with its sign: "-70" on a range of 40..87
    // means as far down as it goes, not a large unsigned value.
    const int32_t v = Clamp<int32_t>(*reading, d->minValue, d->maxValue);
    return AssignChecked(record, resultCode, *d, static_cast<uint32_t>(v));
}

}  // namespace zpxg

#include "host/xg/xg_decoder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "host/xg/device_resets.h"
#include "host/xg/generated_list.h"
#include "host/xg/list_output.h"
#include "host/xg/message_timing.h"
#include "host/xg/record_list.h"
#include "host/xg/xg_effect_blocks.h"
#include "plugin/abi.h"

namespace zphost {

namespace {

// An XG parameter change: F0 43 1n 4C a1 a2 a3 data... F7.
constexpr uint8_t kXgManufacturer = 0x43;
constexpr uint8_t kXgModel = 0x4C;
constexpr uint8_t kParameterChange = 0x10;
constexpr std::size_t kAddress = 4;
constexpr std::size_t kShortestChange = 9;
constexpr uint8_t kPartPlaceholder = ZP_PART_PLACEHOLDER;
constexpr uint8_t kLastPart = 0x1F;
// The type in force of a block whose last type message was not read; no
// type number of two 7-bit data bytes.
constexpr uint32_t kUnknownType = 0xFFFFFFFF;

uint32_t DefaultTypeAt(const std::array<uint8_t, 3>& a) {
    const XgEffectBlock* block = XgBlockOfTypeAddress(a.data());
    return block ? block->defaultType : 0;
}

std::string AddressText(const uint8_t* a) { return Hex(a, 3); }

std::string TypeText(uint32_t type) { return std::to_string(type >> 8) + "/" + std::to_string(type & 0xFF); }

bool IsTypeRecord(const std::vector<uint8_t>& record) { return IsEffectTypeRecord(record.data()); }

}  // namespace

void XgDecoder::Reset() {
    inForce_.resize(blocks_.size());
    for (std::size_t b = 0; b < blocks_.size(); ++b) inForce_[b] = {blocks_[b].defaultType, nullptr};
}

const std::string& XgDecoder::GroupName(uint16_t id) const {
    static const std::string kNone;
    const auto found = groupNames_.find(id);
    return found == groupNames_.end() ? kNone : found->second;
}

std::size_t XgDecoder::LongestGroupName() {
    std::size_t longest = 0;
    const int32_t count = plugin_.GetGroupIDs();
    for (int32_t i = 0; i < count; ++i) {
        uint16_t id = 0;
        const char* name = plugin_.GetDisplayNameOfGroupID(i, &id);
        if (name) longest = std::max(longest, std::strlen(name));
    }
    return longest;
}

bool XgDecoder::Generate(uint16_t groupId, const std::optional<std::string>& type, std::vector<Template>& records,
                         std::string& error) {
    GeneratedList generated;
    switch (GenerateGroup(plugin_, user_, groupId, {false, type, false}, generated, error)) {
        case GenerateFault::None: break;
        case GenerateFault::NothingWritten:
            error = "the plug-in generated nothing for group " + std::to_string(groupId) +
                    (GroupName(groupId).empty() ? "" : " (" + GroupName(groupId) + ")");
            if (!user_ && !PeopleCanAnswer())
                error += ": its effect type dialog had to be answered, and under --interactive no one can here, as "
                         "this build shows no windows: leave --interactive out, so that zphost answers it";
            return false;
        case GenerateFault::AnswerMisfit:
        case GenerateFault::BadList: return false;
    }
    records.clear();
    for (const ListedRecord& r : generated.records) {
        std::vector<uint8_t> message = Message(r.record);
        const std::array<uint8_t, 3> address = {message[kAddress], message[kAddress + 1], message[kAddress + 2]};
        const bool placeholder = address[1] == kPartPlaceholder;
        const std::string* groupName = &GroupName(static_cast<uint16_t>(GroupId(r.record)));
        records.push_back({std::vector<uint8_t>(r.record, r.record + r.size), std::move(message), address,
                           placeholder, groupName, {}});
    }
    return true;
}

bool XgDecoder::LoadGroups(std::string& error) {
    const int32_t count = plugin_.GetGroupIDs();
    for (int32_t i = 0; i < count; ++i) {
        uint16_t id = 0;
        const char* name = plugin_.GetDisplayNameOfGroupID(i, &id);
        groupNames_[id] = name ? name : "";
        // The default answer of the effect type dialog gives a block's list
        // with its first type: the block's type message shows its address.
        std::vector<Template> list;
        if (!Generate(id, std::nullopt, list, error)) return false;
        if (list.size() > 1 || IsTypeRecord(list[0].record)) {
            Block block{id, groupNames_[id], list[0].address, list[0], 0};
            block.defaultType = DefaultTypeAt(block.address);
            const uint32_t type = Value(list[0].record.data());
            typeLists_[{id, type}] = Indexed(block, std::move(list));
            blocks_.push_back(std::move(block));
        } else {
            singlesHighByte_[list[0].address[0]] = true;
            singles_.push_back(std::move(list[0]));
        }
    }
    loaded_ = true;
    Reset();
    scratch_.reserve(ZP_RECORD_SIZE_LONG);
    tried_.reserve(ZP_RECORD_SIZE_LONG);
    return true;
}

const XgDecoder::Template* XgDecoder::SingleAt(const uint8_t* address) const {
    if (!singlesHighByte_[address[0]]) return nullptr;
    for (const Template& t : singles_) {
        const std::array<uint8_t, 3>& own = t.address;
        const bool partMatches = t.partPlaceholder ? address[1] <= kLastPart : address[1] == own[1];
        if (address[0] == own[0] && partMatches && address[2] == own[2]) return &t;
    }
    return nullptr;
}

// The block whose address range holds `address`: blocks sharing a1 and a2
// split the a3 range at their type messages.
const XgDecoder::Block* XgDecoder::BlockOf(const uint8_t* address) const {
    const Block* best = nullptr;
    for (const Block& b : blocks_) {
        if (b.address[0] != address[0] || b.address[1] != address[1] || b.address[2] > address[2]) continue;
        if (!best || b.address[2] > best->address[2]) best = &b;
    }
    return best;
}

XgDecoder::TypeList XgDecoder::Indexed(const Block& block, std::vector<Template> records) const {
    TypeList list{std::move(records), {}};
    for (std::size_t k = list.records.size(); k-- > 0;) {
        const std::array<uint8_t, 3>& a = list.records[k].address;
        if (a[0] == block.address[0] && a[1] == block.address[1]) list.byLowByte[a[2]] = static_cast<uint16_t>(k + 1);
    }
    return list;
}

const XgDecoder::TypeList* XgDecoder::ListOf(const Block& block, uint32_t type, std::string& error) {
    const auto key = std::make_pair(block.groupId, type);
    auto found = typeLists_.find(key);
    if (found != typeLists_.end()) return &found->second;
    auto failed = typeFailures_.find(key);
    if (failed != typeFailures_.end()) {
        error = failed->second;
        return nullptr;
    }
    // The plug-in names the type as it shows it; its dialog lists that name.
    std::vector<uint8_t> record = block.type.record;
    if (plugin_.SetValue(record.data(), 1, type) == 0) {
        error = "effect type " + TypeText(type) + " is not in the catalogue";
        typeFailures_[key] = error;
        return nullptr;
    }
    std::vector<Template> list;
    if (!Generate(block.groupId, ValueText(record.data()), list, error)) {
        fault_ = error;
        return nullptr;
    }
    return &(typeLists_[key] = Indexed(block, std::move(list)));
}

const std::string& XgDecoder::ForeignNote(const Block& block, const std::vector<uint8_t>& typeRecord) {
    const auto key = std::make_pair(block.groupId, Value(typeRecord.data()));
    auto found = foreignNotes_.find(key);
    if (found == foreignNotes_.end()) found = foreignNotes_.emplace(key, ForeignTypeNote(plugin_, typeRecord)).first;
    return found->second;
}

std::string XgDecoder::TypeName(uint16_t groupId, uint32_t type) {
    for (const Block& b : blocks_) {
        if (b.groupId != groupId) continue;
        std::vector<uint8_t> record = b.type.record;
        if (plugin_.SetValue(record.data(), 1, type) == 0) return {};
        return ValueText(record.data());
    }
    return {};
}

XgDecoder::TextForm XgDecoder::TextOf(uint16_t groupId, const std::optional<uint32_t>& type, std::size_t record,
                                      uint32_t value) {
    const std::vector<Template>* list = nullptr;
    std::vector<Template> single;
    if (type) {
        const auto found = typeLists_.find({groupId, *type});
        if (found != typeLists_.end()) list = &found->second.records;
    } else {
        for (const Template& t : singles_) {
            if (GroupId(t.record.data()) == groupId) list = &(single = {t});
        }
    }
    if (!list || record >= list->size()) return {};
    TextForm form;
    std::vector<uint8_t> copy = (*list)[record].record;
    if (plugin_.SetValue(copy.data(), 1, value) == 0 || Value(copy.data()) != value) return {};
    const std::string text = ValueText(copy.data());
    copy = (*list)[record].record;
    if (plugin_.SetString(copy.data(), 1, text.c_str()) == 0 || Value(copy.data()) != value) return {};
    form.text = text;
    // A name the step's reader takes for this record alone: none that reads
    // as an index or holds the '=' that ends it, and no other record's.
    const std::string name = ParameterName((*list)[record].record.data());
    auto lower = [](std::string t) {
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    const bool readsAsIndex = name.empty() || std::isdigit(static_cast<unsigned char>(name[0])) || name[0] == '-' ||
                              name[0] == '+';
    bool alone = !readsAsIndex && name.find('=') == std::string::npos;
    for (std::size_t k = 0; alone && k < list->size(); ++k)
        alone = k == record || lower(ParameterName((*list)[k].record.data())) != lower(name);
    if (alone) form.name = name;
    return form;
}

bool XgDecoder::Assign(const Template& t, std::size_t index, std::size_t listSize, const uint8_t* message,
                       std::size_t size, DecodedChange& change, std::string& note) {
    const std::vector<uint8_t>& expected = t.message;
    if (expected.size() != size) {
        note = "XG address " + AddressText(message + kAddress) + " takes " +
               std::to_string(expected.size() - kShortestChange + 1) + " data bytes, the message has " +
               std::to_string(size - kShortestChange + 1);
        return false;
    }
    // Two data bytes are an effect type's MSB and LSB, two 7-bit groups, or
    // (Detune) two nibbles: the value is the reading whose message the
    // plug-in writes back byte for byte, and of two such the one it takes as
    // it is over one it only clamps to the same bytes.
    const std::size_t d = kAddress + 3;
    const uint32_t hi = message[d], lo = message[d + 1];
    uint32_t readings[2] = {hi, hi};
    std::size_t count = 1;
    if (size > kShortestChange) {
        if (IsTypeRecord(t.record)) {
            readings[0] = hi << 8 | lo;
        } else {
            readings[0] = hi << 7 | lo;
            readings[1] = hi << 4 | lo;
            count = 2;
        }
    }
    Template::Answer& last = t.last;
    if (!std::equal(message + d, message + size, last.data.begin(), last.data.end())) {
        last.data.assign(message + d, message + size);
        last.record.clear();
        last.value = readings[0];
        last.fit = -1;  // 0 a reading taken, 1 written back alike, 2 and taken as it is
        std::vector<uint8_t>& tried = tried_;
        for (std::size_t k = 0; k < count && last.fit < 2; ++k) {
            tried.assign(t.record.begin(), t.record.end());
            if (plugin_.SetValue(tried.data(), 1, readings[k]) == 0) continue;
            const uint8_t* written = MessageStart(tried.data());
            const bool same =
                MessageLength(tried.data()) == size && std::equal(written + d, written + size, message + d);
            const int fit = same ? (Value(tried.data()) == readings[k] ? 2 : 1) : 0;
            if (fit > last.fit) {
                last.record.assign(tried.begin(), tried.end());
                last.value = readings[k];
                last.fit = fit;
            }
        }
    }
    std::vector<uint8_t>& record = scratch_;
    record.assign(last.record.begin(), last.record.end());
    const uint32_t value = last.value;
    const int best = last.fit;
    if (record.empty()) {
        note = IsTypeRecord(t.record) ? "effect type " + TypeText(value) + " is not in the catalogue"
                                      : "the plug-in did not take the value " + std::to_string(value);
        return false;
    }
    // Assigned in place, so that a reused change keeps its strings' room.
    change.group.assign(*t.groupName);
    change.label.assign(LabelView(record.data()));
    change.value = Value(record.data());
    change.valueText.assign(ValueTextView(record.data()));
    change.part = t.partPlaceholder ? message[kAddress + 1] + 1 : 0;
    change.groupId = static_cast<uint16_t>(GroupId(record.data()));
    change.record = index;
    change.listSize = listSize;
    change.type.reset();
    change.exact = best > 0;
    if (change.value != value) {
        note = "the value " + std::to_string(value) + " lies outside the parameter's range; the plug-in makes it " +
               std::to_string(change.value);
    }
    return true;
}

Decoded XgDecoder::Fault(const std::string& why, std::string& note) {
    if (fault_.empty()) fault_ = why;
    note = "the plug-in's lists cannot be made, so nothing more is decoded: " + fault_;
    return Decoded::Fault;
}

bool XgDecoder::TryMap(const uint8_t* m, std::size_t size, DecodedChange& change, std::string& note,
                       std::string* why) {
    std::string own;
    if (!ReadXgMapMessage(m, size, mapped_, own)) {
        if (why) *why = own;
        return false;
    }
    note = own;
    change.group.assign(mapped_.group);
    change.label.assign(mapped_.label);
    change.value = mapped_.value;
    change.valueText.assign(mapped_.text);
    change.part = mapped_.record && mapped_.record->area == XgArea::MultiPart ? mapped_.at.part : 0;
    change.groupId = 0;
    change.record = mapped_.record ? mapped_.record->low : 0;
    change.listSize = 0;
    change.type.reset();
    change.exact = false;
    change.map = mapped_.record;
    change.mapKind = mapped_.kind;
    change.where = mapped_.at;
    // All Parameter Reset puts the effect blocks back to their types too.
    if (mapped_.kind == XgMessageKind::Change && mapped_.record && mapped_.record->area == XgArea::System &&
        mapped_.record->reading == XgReading::Trigger)
        Reset();
    return true;
}

Decoded XgDecoder::WithNote(const uint8_t* m, std::size_t size, DecodedChange& change, std::string& note) {
    const std::string own = note;
    if (!TryMap(m, size, change, note, nullptr)) {
        note = own;
        return Decoded::Note;
    }
    note = own + (note.empty() || own.empty() ? "" : "; ") + note;
    return Decoded::Map;
}

Decoded XgDecoder::ByMap(const uint8_t* m, std::size_t size, DecodedChange& change, std::string& note,
                         const std::string& fallback) {
    std::string why;
    if (TryMap(m, size, change, note, &why)) return Decoded::Map;
    note = fallback.empty() ? why : fallback;
    return Decoded::Note;
}

Decoded XgDecoder::Decode(const uint8_t* m, std::size_t size, DecodedChange& change, std::string& note) {
    note.clear();
    if (Failed()) return Fault(fault_, note);
    const bool xg = size >= 4 && m[1] == kXgManufacturer && m[3] == kXgModel;
    if (!xg) {
        const DeviceReset* reset = ResetOf(m, size);
        note = reset ? std::string(reset->name) + ", not XG" : "not XG";
        return Decoded::Note;
    }
    change.map = nullptr;
    if ((m[2] & 0xF0) != kParameterChange) return ByMap(m, size, change, note, "");
    if (size < kShortestChange) {
        note = "an XG parameter change without data";
        return Decoded::Note;
    }
    std::string error;
    if (!loaded_ && !LoadGroups(error)) return Fault(error, note);
    const uint8_t* address = m + kAddress;
    if (const Template* t = SingleAt(address)) {
        if (!Assign(*t, 0, 1, m, size, change, note)) return ByMap(m, size, change, note, note);
        // A change the plug-in would not write back as it is: the map's reading, where it has one.
        if (!change.exact && TryMap(m, size, change, note, nullptr)) return Decoded::Map;
        // XG System ON puts every effect block back to its default type.
        if (IsXgSystemOn(m, size)) Reset();
        return Decoded::Change;
    }
    const Block* block = BlockOf(address);
    if (!block) return ByMap(m, size, change, note, "");
    InForce& inForce = inForce_[static_cast<std::size_t>(block - blocks_.data())];
    if (std::equal(block->address.begin(), block->address.end(), address)) {
        // A type the plug-in does not have, or a type message it cannot
        // read: the parameters that follow belong to a type unknown here.
        // The type record comes first in every list of the block.
        inForce.list = nullptr;
        if (!Assign(block->type, 0, 0, m, size, change, note)) {
            inForce.type = size == block->type.message.size() ? uint32_t{m[kAddress + 3]} << 8 | m[kAddress + 4]
                                                              : kUnknownType;
            // The map still names the type message, with the plug-in's note.
            return WithNote(m, size, change, note);
        }
        inForce.type = change.value;
        change.type = inForce.type;
        // The plug-in reads any type in any block; an XG device takes only its own in some.
        const std::string& foreign = ForeignNote(*block, scratch_);
        if (!foreign.empty()) note = block->groupName + ": " + foreign + (note.empty() ? "" : "; " + note);
        // The list of the type it sets, where the plug-in can make it.
        std::string unread;
        inForce.list = ListOf(*block, inForce.type, unread);
        if (Failed()) return Fault(unread, note);
        change.listSize = inForce.list ? inForce.list->records.size() : 0;
        return Decoded::Change;
    }
    const uint32_t type = inForce.type;
    if (type == kUnknownType) {
        note = block->groupName + ": the effect type is unknown since its last type message, which was not read";
        return WithNote(m, size, change, note);
    }
    if (!inForce.list) inForce.list = ListOf(*block, type, error);
    if (Failed()) return Fault(error, note);
    if (!inForce.list) {
        note = block->groupName + ": " + error;
        return WithNote(m, size, change, note);
    }
    const std::vector<Template>& list = inForce.list->records;
    // BlockOf found the block by the address's high bytes: its low byte finds the record.
    if (const uint16_t at = inForce.list->byLowByte[address[2]]) {
        const std::size_t index = at - 1u;
        if (!Assign(list[index], index, list.size(), m, size, change, note)) return ByMap(m, size, change, note, note);
        if (!change.exact && TryMap(m, size, change, note, nullptr)) return Decoded::Map;
        change.type = type;
        return Decoded::Change;
    }
    // The type record comes first in the list and names the type as the plug-in shows it.
    const std::string typeName = ValueText(list.front().record.data());
    if (TryMap(m, size, change, note, nullptr)) {
        // An effect parameter that this type does not use is read raw, and said so.
        if (change.map && (change.map->flags & kXgPlugin))
            note = block->groupName + " with effect type " + typeName + " has no parameter at " +
                   AddressText(address) + (note.empty() ? "" : "; " + note);
        return Decoded::Map;
    }
    note = "unknown XG address " + AddressText(address) + " (" + block->groupName + " with effect type " + typeName +
           ")";
    return Decoded::Note;
}

}  // namespace zphost

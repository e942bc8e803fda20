/*
 * Makes the parameter changes of a step that writes records of the XG map, and gives them out as
 * bytes, a table or hex lines. MakeMapList refuses options foreign to such a step, settles the
 * part or note, then turns the operations into rows in the order given. The part or note must be
 * known first, because RowOf builds messages from it. Refusals leave as exceptions, so a caller
 * never gets a half-made list: Refuse is for options and records that do not fit, RefuseValue for
 * a value or text that the record does not take.
 */
#include "host/cli/map_step.h"

#include <algorithm>
#include <iomanip>
#include <optional>

#include "host/cli/generate_command.h"
#include "host/cli/map_params.h"
#include "host/text/name_lookup.h"
#include "host/text/name_suggestion.h"
#include "host/xg/generated_list.h"
#include "host/xg/list_output.h"
#include "host/xg/record_list.h"
#include "host/xg/xg_effect_blocks.h"
#include "host/xg/xg_map.h"
#include "host/xg/xg_voices.h"

namespace zphost {

namespace {

// Program Number's record carries one less than the program the voice list shows.
constexpr unsigned kBankMsb = 0x01, kBankLsb = 0x02, kProgramNumber = 0x03;
// The letters a display shows: printable ASCII.
constexpr uint8_t kFirstLetter = 0x20, kLastLetter = 0x7E;

std::string Quoted(std::string_view s) { return std::string("\"").append(s).append("\""); }

// Holds only while Drum1 to Drum4 stand together, in that order, in XgArea.
bool IsDrums(XgArea a) { return a >= XgArea::Drum1 && a <= XgArea::Drum4; }

// What the group's records are numbered by: a part, a drum note or neither.
enum class Numbered { Nothing, Part, AdPart, Note };

// The group's first record decides for all of them, so a group must not mix areas that are
// numbered differently. An unknown group counts as numbered by nothing.
Numbered NumberedBy(std::string_view group) {
    for (const XgMapRecord& r : XgMapRecords()) {
        if (XgGroupName(r.area) != group) continue;
        if (r.area == XgArea::MultiPart) return Numbered::Part;
        if (r.area == XgArea::AdPart || r.area == XgArea::AdSetup) return Numbered::AdPart;
        if (IsDrums(r.area)) return Numbered::Note;
        return Numbered::Nothing;
    }
    return Numbered::Nothing;
}

std::vector<std::string> RecordNames(std::string_view group) {
    std::vector<std::string> names;
    for (const XgMapRecord& r : XgMapRecords()) {
        if (XgGroupName(r.area) == group) names.emplace_back(r.name);
    }
    // The voice stands for three records and is added by hand, so that a misspelt "Voice" can be
    // suggested as well.
    if (group == "Multi Part") names.emplace_back(kVoiceRecord);
    return names;
}

// The address bytes of a record as the plug-in's messages hold them.
bool SameAddress(const uint8_t* record, const std::vector<uint8_t>& address) {
    // Compares the three address bytes within the whole message; a message too short to hold them
    // matches nothing. `address` must have three bytes.
    const std::vector<uint8_t> m = Message(record);
    if (m.size() < kXgAddressOffset + 3) return false;
    const uint8_t* a = m.data() + kXgAddressOffset;
    // Where the record holds a placeholder for the part, its middle byte is not yet a real one and
    // is left out of the comparison.
    return a[0] == address[0] && (HasPartPlaceholder(record) || a[1] == address[1]) && a[2] == address[2];
}

// The address of the effect type message of the block an effect address
// lies in: the block's list begins with it.
std::optional<std::vector<uint8_t>> BlockTypeAddress(const XgMapRecord& r) {
    switch (r.area) {
        // Three blocks share this area, split by the low byte at 0x20 and 0x40: a record at 0x25
        // lies in the second, whose type is at 02 01 20.
        case XgArea::Effect1: return std::vector<uint8_t>{0x02, 0x01, uint8_t(r.low < 0x20 ? 0x00 : r.low < 0x40 ? 0x20 : 0x40)};
        case XgArea::Insertion1: return std::vector<uint8_t>{0x03, 0x00, 0x00};
        case XgArea::Insertion2: return std::vector<uint8_t>{0x03, 0x01, 0x00};
        default: return std::nullopt;
    }
}

// The display name of the plug-in group whose list writes the record's
// address: its list with the block's own type, or the block whose effect
// type parameters lie there. Empty where no list can be made to tell.
std::string CoveringGroup(PluginLibrary& plugin, ScriptedUser* user, const XgMapRecord& r, int part, int note) {
    // Without a user there are no answers for the plug-in's dialogs, so no list can be made and
    // the refusal goes out without a group's name.
    if (!user) return {};
    // A step for a drum note or the whole device may have no part; 1 then stands in so that an
    // address can be built.
    const std::vector<uint8_t> address = XgAddressBytes(r, std::max(part, 1), note);
    const std::optional<std::vector<uint8_t>> block = BlockTypeAddress(r);
    std::string ofBlock;
    const int32_t count = plugin.GetGroupIDs();
    for (int32_t i = 0; i < count; ++i) {
        uint16_t id = 0;
        const char* name = plugin.GetDisplayNameOfGroupID(i, &id);
        if (!name) continue;
        GeneratedList list;
        std::string error;
        const DialogAnswer answer{false, TypeAnswer(plugin, user, id, std::nullopt, false), false};
        // A group whose list cannot be made is passed over: this search only improves a message
        // and must not fail with an error of its own.
        if (GenerateGroup(plugin, user, id, answer, list, error) != GenerateFault::None) continue;
        for (const ListedRecord& listed : list.records) {
            // A list that writes the very address settles the search at once. A list that only
            // begins with the block's type is remembered while the loop goes on, since a later
            // group may still write the address itself.
            if (SameAddress(listed.record, address)) return name;
        }
        if (block && !list.records.empty() && IsEffectTypeRecord(list.records.front().record) &&
            SameAddress(list.records.front().record, *block))
            ofBlock = name;
    }
    return ofBlock;
}

[[noreturn]] void Refuse(const std::string& why) { throw UsageError{why}; }
// Kept apart from Refuse so that a caller can tell a value that was not taken from a step that
// makes no sense. Both are [[noreturn]], which lets RecordOf end in a refusal without returning
// anything.
[[noreturn]] void RefuseValue(const std::string& why) { throw MapValueRefused{why}; }

// The record an option names in the group: by its index (its address's low
// byte) or its name, case ignored; null for the part's voice.
const XgMapRecord* RecordOf(const std::string& group, const RecordRef& ref, const std::string& option) {
    if (ref.name.empty()) {
        // The bound is tested on the index as given, not on its cast, so a number of 128 or more
        // is refused even if the cast would find a record.
        if (const XgMapRecord* r = XgRecordAt(group, static_cast<unsigned>(ref.index)); r && ref.index < 128) return r;
        Refuse(option + ": " + group + " has no record " + std::to_string(ref.index) + " (zphost params " +
               Quoted(group) + " lists its records by the low byte of their addresses)");
    }
    // The voice has no record of its own in the map. Null says so, and callers must test for it
    // before they use the result.
    if (group == "Multi Part" && SameIgnoringCase(ref.name, kVoiceRecord)) return nullptr;
    if (const XgMapRecord* r = XgRecordNamed(group, ref.name)) return r;
    Refuse(WithSuggestion(option + ": no record of " + group + " is named " + Quoted(ref.name), ref.name,
                          RecordNames(group)));
}

std::string Operand(const RecordOp& op) {
    return (op.record.name.empty() ? std::to_string(op.record.index) : op.record.name) + "=" + op.argument;
}

MapRow RowOf(const XgMapRecord& r, const MapList& list, uint32_t value) {
    // The text is made from the value, not copied from the user's, so the table shows the map's
    // own wording. `list` must already hold its part and note.
    return {&r, value, XgValueText(r, value), XgParameterChange(r, list.part, list.note, value)};
}

}  // namespace

// Asks the map's names alone; unlike IsMapGroup it does not rule out a name that the plug-in shows
// too.
bool IsMapStepGroup(std::string_view group) {
    const auto names = XgGroupNames();
    return std::find(names.begin(), names.end(), group) != names.end();
}

MapList MakeMapList(PluginLibrary& plugin, ScriptedUser* user, const GenerateOptions& o) {
    MapList list;
    list.group = o.group;
    const std::string& g = o.group;
    const std::string lists = " belongs to the plug-in's lists, and a step of " + Quoted(g) + " has none";
    if (o.type) Refuse("--type" + lists + ": the XG map's groups have no effect type");
    if (o.cancel) Refuse("--cancel" + lists + ": the XG map's groups have no effect type dialog");
    if (!o.only.empty()) Refuse("--only" + lists + ": a step of the XG map writes the records it sets alone, in their order");
    switch (NumberedBy(g)) {
        case Numbered::Part:
        case Numbered::AdPart:
            // The part has to be given outright: a default would quietly write to a part the user
            // never named.
            if (!o.partGiven) Refuse(Quoted(g) + "'s messages are for one part: --part N names it");
            list.part = o.part;
            if (o.note >= 0) Refuse("--note is for the Drum Setup groups; " + Quoted(g) + " takes --part");
            break;
        case Numbered::Note:
            // A negative note means that none was given; the tests of o.note in the other cases
            // rest on the same rule.
            if (o.note < 0) Refuse(Quoted(g) + "'s messages are for one drum note: --note NOTE names it (13 to 91, or C1 for 36)");
            if (o.partGiven) Refuse("--part cannot act: " + Quoted(g) + "'s messages are for a drum note, which --note names");
            list.note = o.note;
            break;
        case Numbered::Nothing:
            if (o.partGiven) Refuse("--part cannot act: " + Quoted(g) + "'s messages are for the whole device; leave it out");
            if (o.note >= 0) Refuse("--note cannot act: " + Quoted(g) + "'s messages are for no drum note; leave it out");
            break;
    }
    if (o.ops.empty())
        Refuse("a step of " + Quoted(g) + " sets no record: give --text I=TEXT or --set I=V for each record it writes "
               "(zphost params " + Quoted(g) + " lists them)");
    std::vector<const XgMapRecord*> set;
    // Records are compared by address in memory, so it makes no difference whether one was reached
    // by index, by name or through Voice. Voice claims 1, 2 and 3: after --set 3=5, a --text
    // Voice=NAME is refused.
    auto once = [&](const XgMapRecord* r, const std::string& option) {
        if (std::find(set.begin(), set.end(), r) != set.end())
            Refuse(option + ": " + std::string(r->name) + " is set twice: a step of the XG map sets each record once");
        set.push_back(r);
    };
    for (const RecordOp& op : o.ops) {
        const std::string option = op.kind == OpKind::SetValue ? "--set" : op.kind == OpKind::SetText ? "--text"
                                   : op.cancel ? "--edit-cancel" : "--edit";
        if (op.kind == OpKind::Edit)
            Refuse(option + lists + ": the XG map's records have no dialog; --text or --set sets them");
        const std::string what = option + " " + Operand(op);
        const XgMapRecord* r = RecordOf(g, op.record, option);
        if (!r) {
            // The part's voice: Bank Select MSB, LSB and Program Number from the voice list.
            if (op.kind != OpKind::SetText) Refuse(what + ": Voice takes a voice's name: --text Voice=NAME");
            const XgVoice* voice = XgVoiceNamed(op.argument);
            if (!voice) {
                std::vector<std::string> names;
                for (const XgVoice& v : XgVoices()) names.emplace_back(v.name);
                RefuseValue(WithSuggestion(what + ": the XG voice list has no voice named " + Quoted(op.argument),
                                      op.argument, names));
            }
            // The values stand in the order of the three low bytes, so low - kBankMsb indexes
            // them: 0x03 - 0x01 gives 2, the program. A voice listed with program 5 is sent as 4.
            const uint32_t values[] = {voice->msb, voice->lsb, static_cast<uint32_t>(voice->program - 1)};
            for (const unsigned low : {kBankMsb, kBankLsb, kProgramNumber}) {
                const XgMapRecord* chosen = XgRecordAt(g, low);
                once(chosen, option);
                list.rows.push_back(RowOf(*chosen, list, values[low - kBankMsb]));
            }
            continue;
        }
        once(r, option);
        // The plug-in's own groups write these records, so the map refuses them. Making the
        // plug-in's lists to find the group is costly work, done only here, when the step is
        // refused anyway.
        if (r->flags & kXgPlugin) {
            const std::string group = CoveringGroup(plugin, user, *r, list.part, list.note);
            Refuse(what + ": " + std::string(r->name) + " is written by the plug-in's group " +
                   (group.empty() ? std::string("for it") : Quoted(group)) + ": a step of that group sets it" +
                   (group.empty() ? "" : " (zphost params " + Quoted(group) + ")"));
        }
        if (r->area == XgArea::Bitmap)
            Refuse(what + ": the display's bitmap is written as a step of its bytes (SysEx f0 43 10 4c 07 ... f7)");
        if (r->area == XgArea::Letters) {
            if (op.kind != OpKind::SetText) Refuse(what + ": Letters takes a text: --text Letters=TEXT");
            const std::string& text = op.argument;
            // An empty text is refused too: data.front() below needs at least one letter.
            const bool fits = !text.empty() && text.size() <= r->size &&
                              std::all_of(text.begin(), text.end(), [](char c) {
                                  // The cast matters where char is signed: a byte of 0x80 or more
                                  // would be negative there, but as uint8_t it lies above
                                  // kLastLetter.
                                  return static_cast<uint8_t>(c) >= kFirstLetter && static_cast<uint8_t>(c) <= kLastLetter;
                              });
            if (!fits)
                RefuseValue(what + ": Letters takes 1 to " + std::to_string(r->size) +
                       " letters, each a printable ASCII character");
            const std::vector<uint8_t> data(text.begin(), text.end());
            // The whole text goes out as one message. A row has room for one value, so the first
            // letter's code stands there: "AB" shows 65.
            list.rows.push_back({r, data.front(), text, XgParameterChangeOfBytes(*r, 0, -1, 0, 0, data)});
            continue;
        }
        // Stays empty both for a number out of range and for a text that cannot be read, so that
        // one refusal below serves both.
        std::optional<uint32_t> value;
        if (op.kind == OpKind::SetValue) {
            if (XgInRange(*r, op.value)) value = op.value;
        } else {
            value = XgReadValue(*r, op.argument);
        }
        if (!value)
            RefuseValue(what + ": " + std::string(r->name) + " takes " + MapRecordTakes(*r) +
                   (op.kind == OpKind::SetValue ? " (--set: " + std::to_string(r->min) + " to " + std::to_string(r->max) + ")"
                                                : std::string()));
        list.rows.push_back(RowOf(*r, list, *value));
    }
    return list;
}

// The messages follow one another in row order with nothing between them.
std::string MapBytes(const MapList& list) {
    std::string bytes;
    for (const MapRow& row : list.rows) bytes.append(row.message.begin(), row.message.end());
    return bytes;
}

void PrintMapTable(std::ostream& out, const MapList& list) {
    // Both columns start at 4, the width of their headings "name" and "text", and grow to the
    // longest entry.
    std::size_t nameWidth = 4, textWidth = 4;
    for (const MapRow& row : list.rows) {
        nameWidth = std::max(nameWidth, row.record->name.size());
        textWidth = std::max(textWidth, row.text.size());
    }
    const int name = static_cast<int>(nameWidth), text = static_cast<int>(textWidth);
    out << std::left << std::setw(3) << "#" << "  " << std::setw(name) << "name" << "  " << std::right << std::setw(6)
        << "value" << "  " << std::left << std::setw(text) << "text" << "  message\n";
    for (const MapRow& row : list.rows) {
        const unsigned index = row.record->area == XgArea::Bitmap ? 1 : row.record->low;
        // setw holds for the next item only, while left and right stay in force, so each number
        // column switches to right and the next text back to left.
        out << std::left << std::setw(3) << index << "  " << std::setw(name) << row.record->name << "  " << std::right
            << std::setw(6) << row.value << "  " << std::left << std::setw(text) << row.text << "  "
            << Hex(row.message.data(), row.message.size()) << '\n';
    }
}

void PrintMapHex(std::ostream& out, const MapList& list) {
    for (const MapRow& row : list.rows) out << Hex(row.message.data(), row.message.size()) << '\n';
}

}  // namespace zphost

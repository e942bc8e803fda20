// XG parameter changes read back to what the plug-in makes of them: the
// group, the label generation writes, the value and its text. The decoder
// asks the loaded plug-in through its entry points: it generates a group's
// list once (an effect block's once for each effect type it meets) and sets
// each message's value on a copy of the matching record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/loader/plugin_library.h"
#include "host/user/scripted_user.h"
#include "host/xg/xg_map_messages.h"

namespace zphost {

struct DecodedChange {
    std::string group;      // the group's display name
    std::string label;
    uint32_t value = 0;
    std::string valueText;
    int part = 0;           // 1..32 for a multi-part message, 0 for none
    uint16_t groupId = 0;
    std::size_t record = 0;      // its index in the group's list (an effect block's: the list of its type)
    std::size_t listSize = 0;    // the records of that list
    std::optional<uint32_t> type;  // an effect block's type in force, a type message's own
    bool exact = false;          // the plug-in writes the message back byte for byte with `value`
    // A message the XG map reads (Decoded::Map): its record (null for a
    // dump of a block that starts at none), what it is, and what its
    // address names besides the record (part, drum note, display start).
    const XgMapRecord* map = nullptr;
    XgMessageKind mapKind = XgMessageKind::Change;
    XgLocation where;
};

// What Decode made of a message.
enum class Decoded {
    Change,  // an XG parameter change the catalogue knows: `change` holds it
    Map,     // an XG message that no plug-in group writes back byte for byte,
             // read through the XG map (a parameter change of the lists, a
             // bulk dump, a request): `change` holds its group, label and text
    Note,    // anything else: `note` says what
    Fault,   // a list the decoder needs could not be generated: `note` says
             // why, and no later message can be read
};

class XgDecoder {
public:
    XgDecoder(PluginLibrary& plugin, ScriptedUser* user) : plugin_(plugin), user_(user) {}

    // Every effect block back to its XG default type, as at power-on or
    // after XG System ON.
    void Reset();

    // One message, F0 to F7. An effect type message sets the type in force
    // for its block; one whose type the plug-in cannot read leaves the
    // block's type unknown, so that its parameters are noted, not read,
    // until a type message the plug-in reads. A note may come with a change
    // too (a value outside its range). Once the lists of the types met are
    // generated and each record met has kept one answer, a change takes
    // nothing from the heap when `change` is reused from message to message.
    Decoded Decode(const uint8_t* message, std::size_t size, DecodedChange& change, std::string& note);
    Decoded Decode(const std::vector<uint8_t>& message, DecodedChange& change, std::string& note) {
        return Decode(message.data(), message.size(), change, note);
    }

    // The longest display name of the plug-in's groups.
    std::size_t LongestGroupName();

    // The name under which the effect type dialog of a block lists `type`,
    // as a type record shows it; empty for a type the plug-in does not have.
    std::string TypeName(uint16_t groupId, uint32_t type);

    // How a setup step says a value: the text that reads back to it exactly
    // (the value text the plug-in shows for it, where reading that text
    // gives the value again), and the parameter's name where it names this
    // record alone in its list, as --text takes it. Empty where there is
    // none, and for a list not met in a decoded message.
    struct TextForm {
        std::string name, text;
    };
    TextForm TextOf(uint16_t groupId, const std::optional<uint32_t>& type, std::size_t record, uint32_t value);

    // A list could not be generated: the decoder reads nothing more.
    bool Failed() const { return !fault_.empty(); }

private:
    struct Template {
        std::vector<uint8_t> record;   // the record, without its size word
        std::vector<uint8_t> message;  // its message, F0 to F7
        std::array<uint8_t, 3> address;  // its message's, held here to be compared without a look elsewhere
        bool partPlaceholder;          // the part byte of its address is the placeholder
        const std::string* groupName;  // its group's display name
        // The plug-in's answer to the message read last at this record: a
        // message sent again (a song's setup repeated, files that share
        // one) asks the plug-in nothing more. The answer depends on the
        // record and the message's data bytes alone.
        struct Answer {
            std::vector<uint8_t> data;    // the message's data bytes and F7; empty before the first
            std::vector<uint8_t> record;  // the record set to the reading taken; empty for none
            uint32_t value = 0;           // the reading taken
            int fit = -1;                 // as Assign rates it
        };
        mutable Answer last;
    };
    // An effect block's list for one type, with its records found by the
    // low byte of their address (those that share the block's high bytes).
    struct TypeList {
        std::vector<Template> records;
        std::array<uint16_t, 256> byLowByte;  // 1 + the index of the first record there; 0 for none
    };
    struct Block {
        uint16_t groupId;
        std::string groupName;
        std::array<uint8_t, 3> address;  // of its effect type message
        Template type;                 // the effect type record, read whatever type is in force
        uint32_t defaultType;
    };
    // A block's type in force, and its list once looked up (null until then,
    // and where it cannot be made).
    struct InForce {
        uint32_t type;
        const TypeList* list;
    };

    bool Generate(uint16_t groupId, const std::optional<std::string>& type, std::vector<Template>& records,
                  std::string& error);
    bool LoadGroups(std::string& error);
    // The first record of the groups outside the effect blocks at
    // `address`, any part for a multi-part record; null where there is none.
    const Template* SingleAt(const uint8_t* address) const;
    const Block* BlockOf(const uint8_t* address) const;
    // The block's list for `type`; null with `error` when the type is not in
    // the catalogue, or (Failed() then) when its list cannot be generated.
    const TypeList* ListOf(const Block& block, uint32_t type, std::string& error);
    TypeList Indexed(const Block& block, std::vector<Template> records) const;
    // The note on a type that the block does not take on an XG device, made
    // once for each type met; `typeRecord` is the block's type record set to it.
    const std::string& ForeignNote(const Block& block, const std::vector<uint8_t>& typeRecord);
    Decoded Fault(const std::string& why, std::string& note);
    // The message read through the XG map; `fallback` is the note where the
    // map does not read it either ("" for the map's own).
    Decoded ByMap(const uint8_t* message, std::size_t size, DecodedChange& change, std::string& note,
                  const std::string& fallback);
    // The map's reading into `change` and `note`; false, with both as they
    // were and the map's reason in `why`, where it has none.
    bool TryMap(const uint8_t* message, std::size_t size, DecodedChange& change, std::string& note, std::string* why);
    // The map's reading with the plug-in's `note` kept before the map's own;
    // Decoded::Note with `note` alone where the map has none.
    Decoded WithNote(const uint8_t* message, std::size_t size, DecodedChange& change, std::string& note);
    XgMapMessage mapped_;  // kept to spare allocations
    bool Assign(const Template& t, std::size_t index, std::size_t listSize, const uint8_t* message,
                std::size_t size, DecodedChange& change, std::string& note);

    PluginLibrary& plugin_;
    ScriptedUser* user_;
    bool loaded_ = false;
    std::string fault_;
    std::map<uint16_t, std::string> groupNames_;
    std::vector<Template> singles_;  // records of the groups outside the effect blocks
    std::array<bool, 256> singlesHighByte_{};  // their addresses' high bytes, so that other messages pass them by
    std::vector<Block> blocks_;
    std::map<std::pair<uint16_t, uint32_t>, TypeList> typeLists_;
    std::map<std::pair<uint16_t, uint32_t>, std::string> typeFailures_;
    std::map<std::pair<uint16_t, uint32_t>, std::string> foreignNotes_;
    std::vector<InForce> inForce_;          // of each block, by its index in blocks_
    std::vector<uint8_t> scratch_, tried_;  // records being assigned, kept to spare allocations
    const std::string& GroupName(uint16_t id) const;
};

}  // namespace zphost

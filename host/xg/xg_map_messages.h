// XG messages read through the XG map: a parameter change of any address
// of the lists, a bulk dump (F0 43 0n 4C bh bl a1 a2 a3 data... cs F7) by
// the block it holds with its checksum checked, and dump and parameter
// requests (F0 43 2n 4C / 3n 4C a1 a2 a3 F7) by what they ask. The decoder
// reads a message here where the plug-in's groups do not write it back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/xg/xg_map.h"

namespace zphost {

enum class XgMessageKind { Change, BulkDump, DumpRequest, ParameterRequest };

struct XgMapMessage {
    XgMessageKind kind = XgMessageKind::Change;
    const XgMapRecord* record = nullptr;  // the record at the message's address; null for a dump of another block
    XgLocation at;
    std::string_view group;
    std::string label;  // the record's name, with the drum note, A/D part or display start it addresses
    uint32_t value = 0; // a change's value; a dump's count of data bytes
    std::string text;   // the value as the lists show it
};

// An XG message (F0 43 .n 4C ... F7) read through the map: true with `out`
// (and a note where something in it is amiss: a value outside its range, a
// wrong checksum or byte count), false with a note that says why it is
// none of the map's (an address outside the lists, a wrong size).
bool ReadXgMapMessage(const uint8_t* message, std::size_t size, XgMapMessage& out, std::string& note);

// The address as a note names it: "08 00 0b".
std::string XgAddressText(const uint8_t* address);

}  // namespace zphost

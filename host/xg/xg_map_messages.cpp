/*
 * Reads one XG message into an XgMapMessage. ReadXgMapMessage looks at the message's type and
 * hands it to Change, Dump or Request; each finds the address in the map, dumps and dump requests
 * in the block table too, then sets the group, label, value and text. A false return means the
 * message is turned down and the note says why, while a true one may still carry a note on
 * something amiss. The frame, F0 43 .n 4C to F7, is taken as the caller's to have checked.
 */
#include "host/xg/xg_map_messages.h"

#include <array>
#include <cstdio>

namespace zphost {

namespace {

// F0 43 tn 4C: t the message's type, n the device number.
constexpr std::size_t kTypeByte = 2;
constexpr std::size_t kAddress = 4;
constexpr uint8_t kParameterChange = 0x10, kBulkDump = 0x00, kDumpRequest = 0x20, kParameterRequest = 0x30;
constexpr std::size_t kChangeFrame = 8;    // F0 43 1n 4C a1 a2 a3 ... F7
constexpr std::size_t kRequestSize = 8;    // F0 43 2n 4C a1 a2 a3 F7
constexpr std::size_t kDumpFrame = 11;     // F0 43 0n 4C bh bl a1 a2 a3 ... cs F7
// A dump's count bytes stand where the other types have their address, at 4 and 5, which moves its
// address to 6.
constexpr std::size_t kDumpAddress = 6;

// The blocks a bulk dump or dump request names by their first address, as
// the lists close each with its total size. a2 -1: a part, a note or a screen.
struct Block {
    uint8_t a1;
    int a2;
    uint8_t a3;
    uint8_t size;
    std::string_view name;
};
//   a1    a2    a3    size  name
constexpr auto kBlocks = std::to_array<Block>({
    {0x00, 0x00, 0x00, 0x07, "System"},
    {0x01, 0x00, 0x00, 0x10, "System Information"},
    {0x02, 0x01, 0x00, 0x0E, "Reverb"},
    {0x02, 0x01, 0x10, 0x06, "Reverb Parameters 11 to 16"},
    {0x02, 0x01, 0x20, 0x0F, "Chorus"},
    {0x02, 0x01, 0x30, 0x06, "Chorus Parameters 11 to 16"},
    {0x02, 0x01, 0x40, 0x21, "Variation"},
    {0x02, 0x01, 0x70, 0x06, "Variation Parameters 11 to 16"},
    {0x02, 0x40, 0x00, 0x15, "Multi EQ"},
    {0x03, -1,   0x00, 0x12, "Insertion"},
    {0x03, -1,   0x20, 0x06, "Insertion Parameters 11 to 16"},
    {0x06, 0x00, 0x00, 0x20, "Display Letters"},
    {0x07, -1,   0x00, 0x30, "Display Bitmap"},
    {0x08, -1,   0x00, 0x29, "Multi Part"},
    {0x08, -1,   0x30, 0x3F, "Multi Part Rcv Switches and Controls"},
    {0x10, -1,   0x00, 0x15, "A/D Part"},
    {0x10, -1,   0x30, 0x31, "A/D Part Rcv Switches and Controls"},
    {0x11, 0x00, 0x00, 0x40, "A/D Setup"},
    {0x30, -1,   0x00, 0x10, "Drum Setup 1"},
    {0x31, -1,   0x00, 0x10, "Drum Setup 2"},
    {0x32, -1,   0x00, 0x10, "Drum Setup 3"},
    {0x33, -1,   0x00, 0x10, "Drum Setup 4"},
});

// Matches a block's first address alone, the middle byte free where a2 is -1: 08 05 00 finds Multi
// Part, 08 05 01 finds nothing. Null is no error yet, since the callers also accept an address
// that has a record.
const Block* BlockAt(const uint8_t* a) {
    for (const Block& b : kBlocks) {
        if (a[0] == b.a1 && (b.a2 < 0 || a[1] == b.a2) && a[2] == b.a3) return &b;
    }
    return nullptr;
}

// What the middle byte (or the A/D Setup's low byte) addresses, for a label;
// a Multi Part's part has a column of its own.
std::string Where(const XgMapRecord* r, const XgLocation& at) {
    if (!r) return {};
    switch (r->area) {
        case XgArea::AdPart:
        case XgArea::AdSetup: return ", A/D " + std::to_string(at.part);
        case XgArea::Drum1:
        case XgArea::Drum2:
        case XgArea::Drum3:
        case XgArea::Drum4: return ", note " + std::to_string(at.note);
        // Offsets count from 0 and labels from 1, so offset 4 reads " from 5"; a start at the
        // first byte is left unsaid.
        case XgArea::Letters: return at.offset ? " from " + std::to_string(at.offset + 1) : std::string{};
        case XgArea::Bitmap: {
            std::string where;
            // The two nibbles of vh, each in decimal: 0x12 reads " 1/2". Screen 0 adds nothing.
            if (at.screen)
                where.append(" ").append(std::to_string(at.screen >> 4)).append("/").append(std::to_string(at.screen & 0x0F));
            if (at.offset) where.append(" from ").append(std::to_string(at.offset + 1));
            return where;
        }
        default: return {};
    }
}

std::string Counted(std::size_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// out.at is filled before the address is judged, so after a false return `out` is partly written
// and not to be used.
bool Change(const uint8_t* m, std::size_t size, XgMapMessage& out, std::string& note) {
    const uint8_t* address = m + kAddress;
    out.at = XgLocate(address);
    const XgMapRecord* r = out.at.record;
    if (!r) {
        note = "unknown XG address " + XgAddressText(address);
        return false;
    }
    // Cannot wrap below zero: ReadXgMapMessage lets no change of 8 bytes or fewer through.
    const std::size_t count = size - kChangeFrame;
    const uint8_t* data = m + kAddress + 3;
    out.kind = XgMessageKind::Change;
    out.record = r;
    out.group = XgGroupName(r->area);
    out.label.assign(r->name);
    out.label += Where(r, out.at);
    if (r->flags & kXgOneByteEach) {
        // The display's bytes: a message may begin anywhere inside them and
        // run to their end.
        const std::size_t room = r->size - static_cast<std::size_t>(out.at.offset);
        // For a record of 32 bytes entered at offset 30, room is 2: one or two bytes pass, three
        // are refused.
        if (count == 0 || count > room) {
            note = "XG address " + XgAddressText(address) + " (" + std::string(out.group) + " " +
                   std::string(r->name) + ") takes 1 to " + Counted(room, "data byte") + ", the message has " +
                   std::to_string(count);
            return false;
        }
        out.value = static_cast<uint32_t>(count);
        out.text.clear();
        // Bytes outside printable ASCII, 0x20 to 0x7E, become dots, which keeps the text at one
        // character a byte.
        if (r->reading == XgReading::Letters) {
            for (std::size_t i = 0; i < count; ++i)
                out.text += data[i] >= 0x20 && data[i] < 0x7F ? static_cast<char>(data[i]) : '.';
        } else {
            out.text = Counted(count, "byte");
        }
        return true;
    }
    const std::optional<uint32_t> value = XgValueOfData(*r, data, count);
    if (!value) {
        note = "XG address " + XgAddressText(address) + " (" + std::string(out.group) + " " + std::string(r->name) +
               ") takes " + Counted(r->size, "data byte") + ", the message has " + std::to_string(count);
        return false;
    }
    out.value = *value;
    out.text = XgValueText(*r, *value);
    if (!XgInRange(*r, *value)) {
        note = "the value " + std::to_string(*value) + " lies outside the range of " + std::string(r->name) + ", " +
               std::to_string(r->min) + ".." + std::to_string(r->max);
    }
    return true;
}

bool Dump(const uint8_t* m, std::size_t size, XgMapMessage& out, std::string& note) {
    // Below 11 bytes the count of data bytes would wrap, and the address at 6 to 8 might not be
    // there.
    if (size < kDumpFrame) {
        note = "an XG bulk dump too short to hold its byte count, address and checksum";
        return false;
    }
    const uint8_t* address = m + kDumpAddress;
    const Block* block = BlockAt(address);
    out.at = XgLocate(address);
    // Either is enough: System Information is a block without a record, and a dump may begin at a
    // record that opens no block.
    if (!block && !out.at.record) {
        note = "an XG bulk dump of unknown XG address " + XgAddressText(address);
        return false;
    }
    out.kind = XgMessageKind::BulkDump;
    out.record = out.at.record;
    out.group = out.at.record ? XgGroupName(out.at.record->area) : std::string_view("System");
    const std::size_t count = size - kDumpFrame;
    out.value = static_cast<uint32_t>(count);
    out.label = "Bulk dump" + Where(out.record, out.at);
    if (block && block->a1 == 0x01) out.label = "Bulk dump, System Information";
    out.text = Counted(count, "byte");
    // The checksum makes the byte count, address, data and itself sum to 0
    // in their seven low bits.
    unsigned sum = 0;
    // Starts at the first count byte and ends with the checksum, leaving F7 out.
    for (std::size_t i = 4; i < size - 1; ++i) sum += m[i];
    // Seven bits a byte: 01 29 makes 128 + 41 = 169.
    const unsigned counted = unsigned{m[4]} << 7 | m[5];
    std::string amiss;
    if (sum & 0x7F) {
        char expected[8];
        // Taking the sum from the checksum found leaves minus the sum of the other bytes: if these
        // add up to 0x53, the low seven bits of -0x53 give 2d.
        std::snprintf(expected, sizeof expected, "%02x", (m[size - 2] - sum) & 0x7F);
        char found[8];
        std::snprintf(found, sizeof found, "%02x", m[size - 2]);
        amiss = std::string("its checksum is ") + found + ", where its bytes need " + expected;
    }
    if (counted != count)
        amiss += (amiss.empty() ? "" : "; ") + std::string("its byte count says ") + std::to_string(counted) +
                 ", it holds " + std::to_string(count);
    // Held against the block's size only when the count is right, so a message cut short is not
    // blamed twice for the same bytes.
    if (block && counted == count && count != block->size)
        amiss += (amiss.empty() ? "" : "; ") + std::string("the block ") + std::string(block->name) + " holds " +
                 Counted(block->size, "byte");
    if (!amiss.empty()) note = "an XG bulk dump: " + amiss;
    return true;
}

// Serves both request types, which share one layout; `dump` chooses the wording and whether the
// block table counts.
bool Request(const uint8_t* m, std::size_t size, bool dump, XgMapMessage& out, std::string& note) {
    const char* what = dump ? "an XG dump request" : "an XG parameter request";
    if (size != kRequestSize) {
        note = std::string(what) + " of " + std::to_string(size) + " bytes, where one has " +
               std::to_string(kRequestSize);
        return false;
    }
    const uint8_t* address = m + kAddress;
    out.at = XgLocate(address);
    const Block* block = dump ? BlockAt(address) : nullptr;
    // A parameter request has no block, so beyond this check its record is there, which the last
    // label relies on.
    if (!out.at.record && !block) {
        note = std::string(what) + " of unknown XG address " + XgAddressText(address);
        return false;
    }
    out.kind = dump ? XgMessageKind::DumpRequest : XgMessageKind::ParameterRequest;
    out.record = out.at.record;
    out.group = out.at.record ? XgGroupName(out.at.record->area) : std::string_view("System");
    out.value = 0;
    out.text.clear();
    const std::string where = Where(out.record, out.at);
    if (dump)
        out.label = "Dump request" + (block && block->a1 == 0x01 ? std::string(", System Information") : where);
    else
        out.label = "Request " + std::string(out.record->name) + where;
    return true;
}

}  // namespace

std::string XgAddressText(const uint8_t* a) {
    char text[12];
    std::snprintf(text, sizeof text, "%02x %02x %02x", a[0], a[1], a[2]);
    return text;
}

// Needs at least three bytes, as the type is read before any size is looked at. A note is written
// only when there is something to say, so the caller clears it beforehand if an empty note is to
// mean nothing amiss.
bool ReadXgMapMessage(const uint8_t* m, std::size_t size, XgMapMessage& out, std::string& note) {
    switch (m[kTypeByte] & 0xF0) {
        case kParameterChange:
            if (size <= kChangeFrame) {
                note = "an XG parameter change without data";
                return false;
            }
            return Change(m, size, out, note);
        case kBulkDump: return Dump(m, size, out, note);
        case kDumpRequest: return Request(m, size, true, out, note);
        case kParameterRequest: return Request(m, size, false, out, note);
        default:
            note = "an XG message that is no parameter change, bulk dump or request";
            return false;
    }
}

}  // namespace zphost

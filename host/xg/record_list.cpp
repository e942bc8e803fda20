/*
 * Reads records straight from the plug-in's bytes, at the offsets plugin/abi.h gives.
 * ReadRecordList walks the buffer and checks that each record lies inside it; the field readers
 * then take a pointer behind the size word and check no bounds themselves. The listed records and
 * the views point into the buffer, so it must outlive them, while Label, ValueText and Message
 * return copies.
 */
#include "host/xg/record_list.h"

#include <cstring>

#include "base/byte_io.h"
#include "plugin/abi.h"

namespace zphost {

const std::size_t kSizeWordBytes = ZP_SIZE_WORD;
const std::size_t kLongestLabel = ZP_RECORD_LABEL_SIZE - 1;
const std::size_t kLongestValueText = ZP_RECORD_VALUE_TEXT_SIZE - 1;

namespace {

// A text field: up to its NUL, never past its width.
std::string_view FieldText(const uint8_t* r, std::size_t offset, std::size_t width) {
    // A text that fills its field has no NUL; the whole width is then the text.
    const void* nul = std::memchr(r + offset, 0, width);
    const std::size_t n = nul ? static_cast<std::size_t>(static_cast<const uint8_t*>(nul) - (r + offset)) : width;
    return {reinterpret_cast<const char*>(r + offset), n};
}

}  // namespace

uint32_t GroupId(const uint8_t* r) { return zpxg::LoadU32(r + ZP_RECORD_GROUP_ID); }
uint32_t ItemKey(const uint8_t* r) { return zpxg::LoadU32(r + ZP_RECORD_ITEM_KEY); }
uint32_t Value(const uint8_t* r) { return zpxg::LoadU32(r + ZP_RECORD_VALUE); }
std::string_view LabelView(const uint8_t* r) { return FieldText(r, ZP_RECORD_LABEL, ZP_RECORD_LABEL_SIZE); }
std::string_view ValueTextView(const uint8_t* r) {
    return FieldText(r, ZP_RECORD_VALUE_TEXT, ZP_RECORD_VALUE_TEXT_SIZE);
}
std::string Label(const uint8_t* r) { return std::string(LabelView(r)); }
std::string ValueText(const uint8_t* r) { return std::string(ValueTextView(r)); }

bool IsEffectTypeRecord(const uint8_t* r) {
    constexpr uint32_t kSlotBits = 0xFF;
    // The low byte is the slot: a key of 0x0100 passes, 0x0105 is one of a type's parameters, and
    // 0 belongs to no type.
    return ItemKey(r) != 0 && (ItemKey(r) & kSlotBits) == 0;
}

std::string ParameterName(const uint8_t* r) {
    const std::string label = Label(r);
    // Cuts at the first space only, so later spaces stay in the name; a label without one is
    // returned whole.
    const std::size_t space = label.find(' ');
    return space == std::string::npos ? label : label.substr(space + 1);
}

const uint8_t* MessageStart(const uint8_t* r) { return r + ZP_RECORD_SYSEX; }

std::size_t MessageLength(const uint8_t* r) { return zpxg::LoadU16(r + ZP_RECORD_SYSEX_LENGTH); }

bool HasPartPlaceholder(const uint8_t* r) {
    // F0 43 1n 4C a1 a2 a3: the part is a2.
    constexpr std::size_t kPartByte = 5;
    // The length is tested first, so a message too short to have a part byte is not read for one.
    return MessageLength(r) > kPartByte && MessageStart(r)[kPartByte] == ZP_PART_PLACEHOLDER;
}

std::vector<uint8_t> Message(const uint8_t* r) {
    const std::size_t length = zpxg::LoadU16(r + ZP_RECORD_SYSEX_LENGTH);
    return std::vector<uint8_t>(r + ZP_RECORD_SYSEX, r + ZP_RECORD_SYSEX + length);
}

bool ReadRecordList(uint8_t* buffer, std::size_t bufferSize, std::vector<ListedRecord>& records, std::string& error) {
    records.clear();
    std::size_t at = 0;
    while (true) {
        if (at + ZP_SIZE_WORD > bufferSize) {
            error = "the record list runs past the buffer";
            return false;
        }
        const uint16_t size = zpxg::LoadU16(buffer + at);
        // The end word; standing first, it gives an empty list and success.
        if (size == 0) return true;
        if (size != ZP_RECORD_SIZE_SHORT && size != ZP_RECORD_SIZE_LONG) {
            error = "a record size of " + std::to_string(size) + " at offset " + std::to_string(at);
            return false;
        }
        // Checked before the record is listed, so every entry lies wholly inside the buffer, even
        // when a later one fails the walk.
        if (at + ZP_SIZE_WORD + size > bufferSize) {
            error = "the record list runs past the buffer";
            return false;
        }
        records.push_back({at, size, buffer + at + ZP_SIZE_WORD, records.size()});
        // A 77-byte record at offset 0 puts the next size word at 79.
        at += ZP_SIZE_WORD + size;
    }
}

}  // namespace zphost

// The record list the plug-in wrote into zphost's buffer, read back field by
// field from the bytes. The one place in zphost that knows the record layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zphost {

struct ListedRecord {
    std::size_t offset;  // of its size word in the buffer
    uint16_t size;       // the size word
    uint8_t* record;     // behind the size word
    std::size_t index;   // its place in the list, from 0
};

// Bytes of the size word before each record.
extern const std::size_t kSizeWordBytes;

// Walks the size words up to the end word. False, with `error`, when a size
// word is not 77 or 78 or the list runs past the buffer.
bool ReadRecordList(uint8_t* buffer, std::size_t bufferSize, std::vector<ListedRecord>& records, std::string& error);

uint32_t GroupId(const uint8_t* record);
uint32_t ItemKey(const uint8_t* record);
uint32_t Value(const uint8_t* record);
std::string Label(const uint8_t* record);
std::string ValueText(const uint8_t* record);
// An effect block's type record: its ItemKey names a type and slot 0.
bool IsEffectTypeRecord(const uint8_t* record);
// The parameter's name: its label behind the block's prefix ("XG:Rev ",
// "XG: "), as "Reverb Time" in "XG:Rev Reverb Time".
std::string ParameterName(const uint8_t* record);
// The same texts in place, valid while the record is.
std::string_view LabelView(const uint8_t* record);
std::string_view ValueTextView(const uint8_t* record);
// The most characters a record's label and value text can show: their
// fields less the NUL that ends them.
extern const std::size_t kLongestLabel;
extern const std::size_t kLongestValueText;
// A multi-part record: its message's part byte is the placeholder that the
// host replaces with the part it sends for.
bool HasPartPlaceholder(const uint8_t* record);
// The XG message of a record, F0 to F7.
std::vector<uint8_t> Message(const uint8_t* record);
// The same in place: its first byte, and its length.
const uint8_t* MessageStart(const uint8_t* record);
std::size_t MessageLength(const uint8_t* record);

}  // namespace zphost

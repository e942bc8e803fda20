// The record the plug-in and the host share: a size word, then the record
// with a label, a value, its text and one XG parameter-change message. A
// list of records ends with a size word of 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/byte_io.h"
#include "plugin/abi.h"

namespace zpxg::record {

// Offsets from the start of the record, behind its size word, as the C
// header states them for hosts.
inline constexpr std::size_t kTag = ZP_RECORD_TAG;                   // u16, 1
inline constexpr std::size_t kReserved = ZP_RECORD_RESERVED;         // u16, 0
inline constexpr std::size_t kGroupId = ZP_RECORD_GROUP_ID;          // u32, 16-bit group id widened
inline constexpr std::size_t kItemKey = ZP_RECORD_ITEM_KEY;          // u32, effect type, data size, slot
inline constexpr std::size_t kValue = ZP_RECORD_VALUE;               // u32
inline constexpr std::size_t kLabel = ZP_RECORD_LABEL;               // 32 bytes, NUL-terminated
inline constexpr std::size_t kLabelSize = ZP_RECORD_LABEL_SIZE;
inline constexpr std::size_t kValueText = ZP_RECORD_VALUE_TEXT;      // 16 bytes, NUL then zeros
inline constexpr std::size_t kValueTextSize = ZP_RECORD_VALUE_TEXT_SIZE;
inline constexpr std::size_t kSysexLength = ZP_RECORD_SYSEX_LENGTH;  // u16, 9 or 10
inline constexpr std::size_t kSysex = ZP_RECORD_SYSEX;               // the message, then a u16 trailer of 0
inline constexpr std::size_t kTrailerSize = ZP_RECORD_TRAILER_SIZE;

inline constexpr std::size_t kSizeWord = ZP_SIZE_WORD;
inline constexpr std::size_t kShortMessage = 9;   // one data byte
inline constexpr std::size_t kLongMessage = 10;   // two data bytes
inline constexpr std::size_t kFixedPart = kSysex + kTrailerSize;  // record size less the message

// The fields follow one another without gaps.
static_assert(kTag == 0 && kReserved == kTag + 2 && kGroupId == kReserved + 2 && kItemKey == kGroupId + 4);
static_assert(kValue == kItemKey + 4 && kLabel == kValue + 4 && kValueText == kLabel + kLabelSize);
static_assert(kSysexLength == kValueText + kValueTextSize && kSysex == kSysexLength + 2);
static_assert(kFixedPart + kShortMessage == ZP_RECORD_SIZE_SHORT && kFixedPart + kLongMessage == ZP_RECORD_SIZE_LONG);
static_assert(ZP_RECORD_SIZE_SHORT == 77 && ZP_RECORD_SIZE_LONG == 78);

// The largest list the format allows: a Variation block's effect type
// (two data bytes), Connect and Part (one each) and sixteen two-byte
// parameters, each record behind its size word, then the end word.
inline constexpr std::size_t kMaxRecords = 3 + 16;
inline constexpr std::size_t kShortEntry = kSizeWord + kFixedPart + kShortMessage;
inline constexpr std::size_t kLongEntry = kSizeWord + kFixedPart + kLongMessage;
inline constexpr std::size_t kMaxListSize = 17 * kLongEntry + 2 * kShortEntry + kSizeWord;
static_assert(kShortEntry == 79 && kLongEntry == 80 && kMaxListSize == ZP_LIST_CAPACITY);

// Positions inside the message, counted from its 0xF0.
inline constexpr std::size_t kAddress = 4;   // a1 a2 a3
inline constexpr std::size_t kFirstData = 7;

// ItemKey of a block's record: type MSB, type LSB, data size, slot.
constexpr uint32_t MakeItemKey(uint32_t msb, uint32_t lsb, uint32_t dataSize, uint32_t slot) {
    return (msb & 0xFF) << 24 | (lsb & 0xFF) << 16 | (dataSize & 0xFF) << 8 | (slot & 0xFF);
}
constexpr uint32_t SlotOf(uint32_t itemKey) { return itemKey & 0xFF; }

inline uint32_t GroupId(const uint8_t* r) { return LoadU32(r + kGroupId); }
inline uint32_t ItemKey(const uint8_t* r) { return LoadU32(r + kItemKey); }
inline uint32_t Value(const uint8_t* r) { return LoadU32(r + kValue); }
inline uint16_t SysexLength(const uint8_t* r) { return LoadU16(r + kSysexLength); }

}  // namespace zpxg::record

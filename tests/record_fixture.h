// A record laid out by hand, between guard bytes, for the entry points that
// work on one record in place.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "plugin/abi.h"

namespace zpxg::testing {

class RecordFixture {
public:
    static constexpr std::size_t kGuard = 16;
    static constexpr uint8_t kGuardByte = 0xA5;
    // The record less its message: the fields, then the trailer word.
    static constexpr std::size_t kFixed = ZP_RECORD_SYSEX + ZP_RECORD_TRAILER_SIZE;

    // A record of `groupId` with `itemKey`, `value` and a message of
    // `sysexLength` bytes addressed a1 a2 a3, as generation would leave it.
    RecordFixture(uint32_t groupId, uint32_t itemKey, uint32_t value, uint16_t sysexLength = 9,
                  uint8_t a1 = 0, uint8_t a2 = 0, uint8_t a3 = 0)
        : bytes_(kGuard + kFixed + sysexLength + kGuard, kGuardByte) {
        uint8_t* r = record();
        std::memset(r, 0, kFixed + sysexLength);
        r[ZP_RECORD_TAG] = 1;                              // tag
        Put32(ZP_RECORD_GROUP_ID, groupId);                // groupId
        Put32(ZP_RECORD_ITEM_KEY, itemKey);                // ItemKey
        Put32(ZP_RECORD_VALUE, value);                     // value
        std::memcpy(r + ZP_RECORD_LABEL, "XG:test", 8);    // label
        std::memcpy(r + ZP_RECORD_VALUE_TEXT, "old", 4);   // valueText
        r[ZP_RECORD_SYSEX_LENGTH] = static_cast<uint8_t>(sysexLength);  // sysexLength
        const uint8_t head[] = {0xF0, 0x43, 0x10, 0x4C, a1, a2, a3};
        std::memcpy(r + ZP_RECORD_SYSEX, head, sizeof head);  // sysex header and address
        if (sysexLength >= 8) r[ZP_RECORD_SYSEX + sysexLength - 1] = 0xF7;  // end of exclusive
    }

    uint8_t* record() { return bytes_.data() + kGuard; }
    const uint8_t* record() const { return bytes_.data() + kGuard; }
    const std::vector<uint8_t>& all() const { return bytes_; }

    uint32_t Get32(std::size_t at) const {
        const uint8_t* p = record() + at;
        return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
    }
    void Put32(std::size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) record()[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
    uint32_t value() const { return Get32(ZP_RECORD_VALUE); }
    uint32_t itemKey() const { return Get32(ZP_RECORD_ITEM_KEY); }
    std::string valueText() const { return reinterpret_cast<const char*>(record() + ZP_RECORD_VALUE_TEXT); }
    // The 16-byte field in full, to see the zeros behind the text.
    std::vector<uint8_t> valueTextField() const {
        return {record() + ZP_RECORD_VALUE_TEXT, record() + ZP_RECORD_VALUE_TEXT + ZP_RECORD_VALUE_TEXT_SIZE};
    }
    uint8_t data(int i) const { return record()[ZP_RECORD_SYSEX + 7 + i]; }

    bool GuardsIntact() const {
        for (std::size_t i = 0; i < kGuard; ++i) {
            if (bytes_[i] != kGuardByte || bytes_[bytes_.size() - 1 - i] != kGuardByte) return false;
        }
        return true;
    }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace zpxg::testing

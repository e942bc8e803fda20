// A record laid out by hand, between guard bytes, for the entry points that
// work on one record in place.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zpxg::testing {

class RecordFixture {
public:
    static constexpr std::size_t kGuard = 16;
    static constexpr uint8_t kGuardByte = 0xA5;

    // A record of `groupId` with `itemKey`, `value` and a message of
    // `sysexLength` bytes addressed a1 a2 a3, as generation would leave it.
    RecordFixture(uint32_t groupId, uint32_t itemKey, uint32_t value, uint16_t sysexLength = 9,
                  uint8_t a1 = 0, uint8_t a2 = 0, uint8_t a3 = 0)
        : bytes_(kGuard + 68 + sysexLength + kGuard, kGuardByte) {
        uint8_t* r = record();
        std::memset(r, 0, 68u + sysexLength);
        r[0] = 1;                                          // tag
        Put32(4, groupId);                                 // groupId
        Put32(8, itemKey);                                 // ItemKey
        Put32(12, value);                                  // value
        std::memcpy(r + 16, "XG:test", 8);                 // label
        std::memcpy(r + 48, "old", 4);                     // valueText
        r[64] = static_cast<uint8_t>(sysexLength);         // sysexLength
        const uint8_t head[] = {0xF0, 0x43, 0x10, 0x4C, a1, a2, a3};
        std::memcpy(r + 66, head, sizeof head);            // sysex header and address
        if (sysexLength >= 8) r[66 + sysexLength - 1] = 0xF7;  // end of exclusive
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
    uint32_t value() const { return Get32(12); }
    uint32_t itemKey() const { return Get32(8); }
    std::string valueText() const { return reinterpret_cast<const char*>(record() + 48); }
    // The 16-byte field in full, to see the zeros behind the text.
    std::vector<uint8_t> valueTextField() const { return {record() + 48, record() + 64}; }
    uint8_t data(int i) const { return record()[66 + 7 + i]; }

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

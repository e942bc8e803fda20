// The XG parameter-change message: F0 43 10 4C, three address bytes, one or
// two data bytes, F7.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "plugin/abi.h"

namespace zpxg {

inline constexpr std::array<uint8_t, 4> kXgParameterChange = {0xF0, 0x43, 0x10, 0x4C};
inline constexpr uint8_t kEndOfExclusive = 0xF7;

// Stands in the part-number position of a multi-part address; the host
// receives it as written.
inline constexpr uint8_t kMultiPartPlaceholder = ZP_PART_PLACEHOLDER;

struct XgAddress {
    uint8_t high, mid, low;
    friend bool operator==(const XgAddress&, const XgAddress&) = default;
};

// The address of a group's record: for an effect block, of the record in
// `slot` with `dataBytes` data bytes. None where the format has no address
// (slots a block does not have, kinds other than 0x00, 0x02 and 0x04).
std::optional<XgAddress> AddressOf(uint32_t groupId, uint32_t slot, int dataBytes);

// Whether a Variation parameter in this slot is sent with two data bytes
// whatever its own data size (parameters 1 to 10).
bool AlwaysTwoDataBytes(uint32_t groupId, uint32_t slot);

// Writes the data bytes of a message of `sysexLength` bytes for `value`
// shown by `displayType`: one 7-bit byte, two 7-bit groups high first, the
// effect type's MSB and LSB, or Detune's two nibbles. Other lengths get none.
void WriteDataBytes(uint8_t* sysex, uint32_t sysexLength, int32_t displayType, uint32_t value);

}  // namespace zpxg

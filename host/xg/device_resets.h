// The messages that reset a device, one table for every place that must
// know them: a setup put into a song takes them out of the song's start or
// comes after the last one there, decode's setup of a song begins at the
// last one, and the decoder names those of other formats than XG.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zphost {

struct DeviceReset {
    const char* name;
    std::array<uint8_t, 11> bytes;
    std::size_t size;
    std::size_t deviceAt;  // the byte that names the device
    uint8_t deviceMask;    // what of it must match: XG's keeps the parameter-change nibble
};

// The reset that `message` (F0 ... F7) is, whatever device it is for; null
// for any other message.
const DeviceReset* ResetOf(const uint8_t* message, std::size_t size);

}  // namespace zphost

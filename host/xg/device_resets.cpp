/*
 * Recognises device resets by comparing a whole message with a constant table, one byte under a
 * mask. The pointer handed out refers to the table itself, so it stays valid as long as the
 * program runs and is not the caller's to free.
 */
#include "host/xg/device_resets.h"

namespace zphost {

namespace {

//   name                      bytes                                                               size  dev  mask
constexpr DeviceReset kResets[] = {
    {"XG System ON",           {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7},             9,    2,   0xF0},
    {"XG All Parameter Reset", {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7F, 0x00, 0xF7},             9,    2,   0xF0},
    {"GM System On",           {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7},                               6,    2,   0x00},
    {"GM System Off",          {0xF0, 0x7E, 0x7F, 0x09, 0x02, 0xF7},                               6,    2,   0x00},
    {"GM2 System On",          {0xF0, 0x7E, 0x7F, 0x09, 0x03, 0xF7},                               6,    2,   0x00},
    {"GS Reset",               {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}, 11,   2,   0x00},
};
static_assert(sizeof kResets / sizeof kResets[0] == 6);

}  // namespace

const DeviceReset* ResetOf(const uint8_t* m, std::size_t size) {
    for (const DeviceReset& r : kResets) {
        // Sizes must agree first, so m[k] below stays inside the message.
        if (size != r.size) continue;
        bool same = true;
        for (std::size_t k = 0; k < r.size && same; ++k) {
            // Under mask F0 a device byte of 13 matches the table's 10 but 23 does not.
            const uint8_t mask = k == r.deviceAt ? r.deviceMask : 0xFF;
            same = (m[k] & mask) == (r.bytes[k] & mask);
        }
        if (same) return &r;
    }
    return nullptr;
}

}  // namespace zphost

#include "host/record_list.h"

namespace zphost {

namespace {
// The layout as the host knows it: offsets from the start of a record.
constexpr std::size_t kSysexLength = 64;
constexpr std::size_t kSysex = 66;
constexpr uint16_t kShortRecord = 77;
constexpr uint16_t kLongRecord = 78;
}  // namespace

uint32_t FieldU32(const uint8_t* r, std::size_t offset) {
    return static_cast<uint32_t>(r[offset]) | static_cast<uint32_t>(r[offset + 1]) << 8 |
           static_cast<uint32_t>(r[offset + 2]) << 16 | static_cast<uint32_t>(r[offset + 3]) << 24;
}

std::string FieldText(const uint8_t* r, std::size_t offset, std::size_t width) {
    std::string text;
    for (std::size_t i = 0; i < width && r[offset + i] != 0; ++i) text.push_back(static_cast<char>(r[offset + i]));
    return text;
}

std::vector<uint8_t> Message(const uint8_t* r) {
    const std::size_t length = static_cast<std::size_t>(r[kSysexLength] | r[kSysexLength + 1] << 8);
    return std::vector<uint8_t>(r + kSysex, r + kSysex + length);
}

bool ReadRecordList(uint8_t* buffer, std::size_t bufferSize, std::vector<ListedRecord>& records, std::string& error) {
    records.clear();
    std::size_t at = 0;
    while (true) {
        if (at + 2 > bufferSize) {
            error = "the record list runs past the buffer";
            return false;
        }
        const auto size = static_cast<uint16_t>(buffer[at] | buffer[at + 1] << 8);
        if (size == 0) return true;
        if (size != kShortRecord && size != kLongRecord) {
            error = "a record size of " + std::to_string(size) + " at offset " + std::to_string(at);
            return false;
        }
        if (at + 2 + size > bufferSize) {
            error = "the record list runs past the buffer";
            return false;
        }
        records.push_back({at, size, buffer + at + 2});
        at += 2 + size;
    }
}

}  // namespace zphost

// The XG map's readers on any input. The first byte chooses what is read:
// even, the rest is an XG message (F0 43 .. 4C, the bytes, F7) read by
// ReadXgMapMessage: a parameter change it reads is one the map writes back
// byte for byte (XgParameterChange), and its value text reads back to its
// value; odd, the next byte picks a record and the rest is a text read by
// XgReadValue: a value it gives lies in the record's range and its text
// reads back to it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "host/xg/xg_map.h"
#include "host/xg/xg_map_messages.h"

namespace {

using namespace zphost;

constexpr std::size_t kAddress = 4;
constexpr std::size_t kChangeFrame = 8;

// Data bytes as the map writes them: nibbles for Detune and Master Tune.
bool WrittenAsItWrites(const XgMapRecord& r, const uint8_t* data, std::size_t count) {
    const bool nibbles = r.reading == XgReading::Detune || r.reading == XgReading::MasterTune;
    for (std::size_t i = 0; i < count; ++i) {
        if (data[i] > (nibbles ? 0x0F : 0x7F)) return false;
    }
    return true;
}

void Message(const uint8_t* data, std::size_t size) {
    // The message fills its buffer, so that a read past it is caught.
    const std::size_t messageSize = 4 + (size ? size - 1 : 0) + 1;
    const std::unique_ptr<uint8_t[]> m(new uint8_t[messageSize]);
    m[0] = 0xF0;
    m[1] = 0x43;
    m[2] = size ? data[0] : 0x10;
    m[3] = 0x4C;
    if (size > 1) std::memcpy(m.get() + 4, data + 1, size - 1);
    m[messageSize - 1] = 0xF7;
    const uint8_t* message = m.get();

    XgMapMessage read;
    std::string note;
    if (!ReadXgMapMessage(message, messageSize, read, note)) {
        ZPXG_FUZZ_CHECK(!note.empty(), "a message refused without a word");
        return;
    }
    ZPXG_FUZZ_CHECK(!read.group.empty() && !read.label.empty(), "a message read without a group or a label");
    if (read.kind != XgMessageKind::Change) return;
    const XgMapRecord& r = *read.record;
    if (r.flags & kXgOneByteEach) return;
    const uint8_t* body = message + kAddress;
    for (std::size_t i = 0; i + 1 < messageSize - kAddress; ++i) {
        if (body[i] > 0x7F) return;  // SysEx holds 7-bit bytes; a reader passes no others
    }
    const std::size_t count = messageSize - kChangeFrame;
    if (!WrittenAsItWrites(r, message + kAddress + 3, count)) return;
    const std::vector<uint8_t> again =
        XgParameterChange(r, read.at.part, read.at.note, read.value, static_cast<uint8_t>(message[2] & 0x0F));
    ZPXG_FUZZ_CHECK(again.size() == messageSize && std::memcmp(again.data(), message, messageSize) == 0,
                    "%s: the map does not write its message back", std::string(r.name).c_str());
    if (!XgInRange(r, read.value)) return;
    const std::optional<uint32_t> back = XgReadValue(r, read.text);
    ZPXG_FUZZ_CHECK(back && *back == read.value, "%s: the text \"%s\" of %u reads back as %d",
                    std::string(r.name).c_str(), read.text.c_str(), read.value, back ? static_cast<int>(*back) : -1);
}

void Text(const uint8_t* data, std::size_t size) {
    if (size == 0) return;
    const std::span<const XgMapRecord> records = XgMapRecords();
    const XgMapRecord& r = records[data[0] % records.size()];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::optional<uint32_t> value = XgReadValue(r, text);
    if (!value) return;
    ZPXG_FUZZ_CHECK(XgInRange(r, *value), "%s: \"%.*s\" reads as %u, outside the range", std::string(r.name).c_str(),
                    static_cast<int>(text.size()), text.data(), *value);
    if (r.flags & kXgOneByteEach) return;
    const std::string shown = XgValueText(r, *value);
    const std::optional<uint32_t> again = XgReadValue(r, shown);
    ZPXG_FUZZ_CHECK(again && *again == *value, "%s: %u shows \"%s\", which reads back as %d",
                    std::string(r.name).c_str(), *value, shown.c_str(), again ? static_cast<int>(*again) : -1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if (data[0] % 2 == 0) {
        Message(data + 1, size - 1);
    } else {
        Text(data + 1, size - 1);
    }
    return 0;
}

/*
 * Steps through a buffer of SysEx bytes and hands out one message a call, located by a pointer
 * into that buffer, which must therefore outlive the reader. Bytes between messages are reported
 * to the sink and skipped. A message that doesn't reach its F7 stops the reading for good, and the
 * reason is kept for the caller.
 */
#include <cstdio>

#include "midi/midi_input.h"

namespace midi {

namespace {

constexpr uint8_t kSysexStart = 0xF0;
constexpr uint8_t kSysexEnd = 0xF7;

// Each message is its bytes in the file.
class SyxReader final : public SysexReader {
public:
    SyxReader(const uint8_t* bytes, std::size_t size, NoteSink& notes) : bytes_(bytes), size_(size), notes_(notes) {}

    bool Next(SysexView& message) override {
        // Once broken_ is set each later call gives false, so after a false only Broken tells a
        // clean end from a failure.
        while (at_ < size_ && !broken_) {
            if (bytes_[at_] != kSysexStart) {
                const std::size_t from = at_;
                while (at_ < size_ && bytes_[at_] != kSysexStart) ++at_;
                notes_.Note(from, std::to_string(at_ - from) + " bytes outside any SysEx message, skipped");
                continue;
            }
            std::size_t end = at_ + 1;
            while (end < size_ && bytes_[end] < 0x80) ++end;
            if (end == size_) {
                broken_ = InputNote{at_, "the SysEx message has no F7: the file ends"};
                return false;
            }
            // Data bytes lie below 0x80, so the scan stops at the first status byte; any but F7,
            // even another F0, breaks the message.
            if (bytes_[end] != kSysexEnd) {
                char why[80];
                std::snprintf(why, sizeof why, "the SysEx message has no F7: a status byte 0x%02X at offset %zu",
                              bytes_[end], end);
                broken_ = InputNote{at_, why};
                return false;
            }
            // With F0 41 10 F7 at offset 0, end is 3, the length 4, and the next call starts at 4.
            message = {at_, std::nullopt, bytes_ + at_, end + 1 - at_, std::nullopt};
            at_ = end + 1;
            return true;
        }
        return false;
    }

    const std::optional<InputNote>& Broken() const override { return broken_; }

private:
    const uint8_t* bytes_;
    std::size_t size_;
    NoteSink& notes_;
    std::size_t at_ = 0;
    std::optional<InputNote> broken_;
};

}  // namespace

std::unique_ptr<SysexReader> OpenSyx(const uint8_t* bytes, std::size_t size, NoteSink& notes) {
    return std::make_unique<SyxReader>(bytes, size, notes);
}

}  // namespace midi

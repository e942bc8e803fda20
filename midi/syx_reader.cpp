#include "midi/midi_input.h"

#include <cstdio>

namespace midi {

namespace {
constexpr uint8_t kSysexStart = 0xF0;
constexpr uint8_t kSysexEnd = 0xF7;
}  // namespace

MidiInput ReadSyx(const uint8_t* bytes, std::size_t size) {
    MidiInput input;
    std::size_t at = 0;
    while (at < size) {
        if (bytes[at] != kSysexStart) {
            const std::size_t from = at;
            while (at < size && bytes[at] != kSysexStart) ++at;
            input.notes.push_back({from, std::to_string(at - from) + " bytes outside any SysEx message, skipped"});
            continue;
        }
        std::size_t end = at + 1;
        while (end < size && bytes[end] < 0x80) ++end;
        if (end == size) {
            input.broken = InputNote{at, "the SysEx message has no F7: the file ends"};
            return input;
        }
        if (bytes[end] != kSysexEnd) {
            char why[80];
            std::snprintf(why, sizeof why, "the SysEx message has no F7: a status byte 0x%02X at offset %zu",
                          bytes[end], end);
            input.broken = InputNote{at, why};
            return input;
        }
        input.messages.push_back({at, std::nullopt, std::vector<uint8_t>(bytes + at, bytes + end + 1)});
        at = end + 1;
    }
    return input;
}

}  // namespace midi

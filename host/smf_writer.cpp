#include "host/smf_writer.h"

#include <algorithm>

#include "host/smf_format.h"

namespace zphost {

namespace {

// MIDI sends 31,250 bits a second, ten (start, eight data, stop) per byte.
constexpr uint64_t kMicrosecondsPerByte = 320;
// An XG device takes this long to reset after XG System ON.
constexpr uint64_t kResetMicroseconds = 50000;

using namespace smf;

void PutBigEndian(std::string& out, uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// A variable-length quantity: 7 bits a byte, high group first, bit 7 set on
// all but the last.
void PutVarLength(std::string& out, uint32_t value) {
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n-- > 0) out.push_back(static_cast<char>(groups[n] | (n > 0 ? 0x80 : 0)));
}

}  // namespace

std::vector<std::vector<uint8_t>> SplitSysex(const std::string& bytes) {
    std::vector<std::vector<uint8_t>> messages(1);
    for (char c : bytes) {
        messages.back().push_back(static_cast<uint8_t>(c));
        if (static_cast<uint8_t>(c) == 0xF7) messages.emplace_back();
    }
    messages.pop_back();
    return messages;
}

bool IsXgSystemOn(const std::vector<uint8_t>& m) {
    return m.size() == 9 && m[0] == 0xF0 && m[1] == 0x43 && (m[2] & 0xF0) == 0x10 && m[3] == 0x4C && m[4] == 0 &&
           m[5] == 0 && m[6] == 0x7E && m[7] == 0 && m[8] == 0xF7;
}

uint32_t TicksCovering(uint64_t microseconds, const SmfTiming& timing) {
    const uint64_t scaled = microseconds * timing.ticksPerQuarter;
    return static_cast<uint32_t>((scaled + timing.microsecondsPerQuarter - 1) / timing.microsecondsPerQuarter);
}

std::vector<uint32_t> PlaceMessages(const std::vector<std::vector<uint8_t>>& messages, const SmfTiming& timing) {
    std::vector<uint32_t> ticks;
    ticks.reserve(messages.size());
    uint64_t earliest = 0;
    uint64_t afterReset = 0;
    for (const std::vector<uint8_t>& m : messages) {
        const uint64_t tick = std::max(earliest, afterReset);
        ticks.push_back(static_cast<uint32_t>(tick));
        earliest = tick + TicksCovering(m.size() * kMicrosecondsPerByte, timing);
        if (IsXgSystemOn(m)) afterReset = tick + TicksCovering(kResetMicroseconds, timing);
    }
    return ticks;
}

std::string WriteSmf(const std::vector<std::vector<uint8_t>>& messages, const SmfTiming& timing) {
    std::string track;
    PutVarLength(track, 0);
    track.push_back(static_cast<char>(kMeta));
    track.push_back(static_cast<char>(kMetaTempo));
    PutVarLength(track, 3);
    PutBigEndian(track, timing.microsecondsPerQuarter, 3);

    const std::vector<uint32_t> ticks = PlaceMessages(messages, timing);
    uint32_t previous = 0;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const std::vector<uint8_t>& m = messages[i];
        PutVarLength(track, ticks[i] - previous);
        previous = ticks[i];
        track.push_back(static_cast<char>(kSysexStart));
        // The event holds the bytes after F0, the closing F7 included.
        PutVarLength(track, static_cast<uint32_t>(m.size() - 1));
        track.append(m.begin() + 1, m.end());
    }
    PutVarLength(track, 0);
    track.push_back(static_cast<char>(kMeta));
    track.push_back(static_cast<char>(kMetaEndOfTrack));
    PutVarLength(track, 0);

    std::string file = "MThd";
    PutBigEndian(file, kHeaderData, 4);
    PutBigEndian(file, kFormatSingleTrack, 2);
    PutBigEndian(file, 1, 2);
    PutBigEndian(file, timing.ticksPerQuarter, 2);
    file += "MTrk";
    PutBigEndian(file, static_cast<uint32_t>(track.size()), 4);
    file += track;
    return file;
}

}  // namespace zphost

// XG messages as a Standard MIDI File: format 0, one track, the tempo and
// the ticks per quarter note stated, each message a SysEx event placed no
// sooner than the device can take it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zphost {

struct SmfTiming {
    uint32_t microsecondsPerQuarter = 500000;  // 120 BPM
    uint16_t ticksPerQuarter = 480;
};

// The tick of each message: the first at 0; each later one at least the
// previous one's transmission time (31,250 baud, 10 bits a byte) later,
// rounded up to whole ticks, and at least 50 ms after an XG System ON.
std::vector<uint32_t> PlaceMessages(const std::vector<std::vector<uint8_t>>& messages, const SmfTiming& timing);

// The whole file. Each message runs from F0 to F7.
std::string WriteSmf(const std::vector<std::vector<uint8_t>>& messages, const SmfTiming& timing);

// Messages back to back, as `syx` writes them, one by one: each ends at its F7.
std::vector<std::vector<uint8_t>> SplitSysex(const std::string& bytes);

// F0 43 1n 4C 00 00 7E 00 F7, any device number n.
bool IsXgSystemOn(const std::vector<uint8_t>& message);

// The smallest whole number of ticks that lasts at least `microseconds`.
uint32_t TicksCovering(uint64_t microseconds, const SmfTiming& timing);

}  // namespace zphost

// SysEx messages as a Standard MIDI File: format 0, one track, the tempo and
// the ticks per quarter note stated, each message a SysEx event at its tick.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace midi {

struct SmfTiming {
    uint32_t microsecondsPerQuarter = 500000;  // 120 BPM
    uint16_t ticksPerQuarter = 480;
};

// The whole file; `ticks` holds each message's tick, never decreasing. Each
// message runs from F0 to F7. False, with `unwritable` the index of the
// first message that a MIDI file cannot hold (one that comes more than
// kLargestVarLength ticks after the message before it, or is longer than that),
// and no file.
bool WriteSmf(const std::vector<std::vector<uint8_t>>& messages, const std::vector<uint64_t>& ticks,
              const SmfTiming& timing, std::string& file, std::size_t& unwritable);

}  // namespace midi

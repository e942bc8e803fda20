// When an XG device can take each message of a setup, and the setup as a
// Standard MIDI File placed so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "midi/smf_writer.h"

namespace zphost {

// The tick of each message: the first at 0; each later one at least the
// previous one's transmission time (31,250 baud, 10 bits a byte) later,
// rounded up to whole ticks, and at least 50 ms after an XG System ON.
std::vector<uint32_t> PlaceMessages(const std::vector<std::vector<uint8_t>>& messages, const midi::SmfTiming& timing);

// The messages as a format-0 file, each at the tick PlaceMessages gives.
std::string WritePlacedSmf(const std::vector<std::vector<uint8_t>>& messages, const midi::SmfTiming& timing);

// F0 43 1n 4C 00 00 7E 00 F7, any device number n.
bool IsXgSystemOn(const std::vector<uint8_t>& message);

}  // namespace zphost

// SysEx messages back to back, as a .syx file holds them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace midi {

// The messages one by one: each ends at its F7.
std::vector<std::vector<uint8_t>> SplitSysex(const std::string& bytes);

}  // namespace midi

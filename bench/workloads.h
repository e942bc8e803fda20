// What the benchmarks measure, each next to the physical limit it is
// compared with: generating the largest list against copying its bytes, and
// setting a record's value against copying its value text.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zpxg::bench {

// The largest list: Variation with "WHITE ROOM", whose fifteen parameters
// make 1435 bytes.
inline constexpr uint32_t kVariation = 0x0210;
inline constexpr const char* kLargestType = "WHITE ROOM";
inline constexpr std::size_t kLargestList = 1435;

// Installs a scripted user who picks kLargestType in the effect type dialog
// and presses OK; null removes it.
void AnswerLargestType(bool install);

// One zpGeneratePluginData call of the largest list into `buffer`
// (record::kMaxListSize bytes); the list's length, 0 when it failed.
std::size_t GenerateLargest(uint8_t* buffer);

// Insertion 1 with "DELAY LCR", parameter 1 "Lch Delay": two data bytes,
// a numeric format and a unit. Written into `record` (80 bytes).
void MakeDelayRecord(uint8_t* record);

inline constexpr uint32_t kDelayValue = 3333;
inline constexpr const char* kDelayText = "333.3ms";

}  // namespace zpxg::bench

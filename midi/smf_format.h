// The bytes of a Standard MIDI File that the writer and the reader share.
#pragma once

#include <cstddef>
#include <cstdint>

namespace midi::smf {

inline constexpr std::size_t kChunkHeader = 8;  // four-letter id, 32-bit length
inline constexpr std::size_t kHeaderData = 6;   // format, tracks, division
inline constexpr uint16_t kFormatSingleTrack = 0;

inline constexpr uint8_t kSysexStart = 0xF0;
inline constexpr uint8_t kSysexEscape = 0xF7;  // a continuation packet, or raw bytes
inline constexpr uint8_t kSysexEnd = 0xF7;
inline constexpr uint8_t kMeta = 0xFF;
inline constexpr uint8_t kMetaTempo = 0x51;
inline constexpr uint8_t kMetaEndOfTrack = 0x2F;
inline constexpr uint32_t kDefaultTempo = 500000;  // microseconds a quarter: 120 BPM until a tempo event

}  // namespace midi::smf

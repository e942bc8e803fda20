// When an XG device can take each message of a setup, and the setup as a
// Standard MIDI File placed so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "midi/smf_writer.h"
#include "midi/tempo_map.h"

namespace zphost {

// The tick of each message: the first at 0; each later one at least the
// previous one's transmission time (31,250 baud, 10 bits a byte) later,
// rounded up to whole ticks, and at least 50 ms after a reset (any that
// ResetOf knows: XG System ON and All Parameter Reset, GM, GM2, GS).
std::vector<uint64_t> PlaceMessages(const std::vector<std::vector<uint8_t>>& messages, const midi::SmfTiming& timing);

// The messages as a format-0 file, each at the tick PlaceMessages gives.
// False, with `error` naming the message (from 0) and saying why, when a
// message comes further after the one before it than a MIDI file can say
// (a fast --tempo with many --ppq); no file then.
bool WritePlacedSmf(const std::vector<std::vector<uint8_t>>& messages, const midi::SmfTiming& timing,
                    std::string& file, std::size_t& unwritable, std::string& error);

// Where a setup's messages go in a song: the first at tick `start`, the rest
// by the rules above through the song's tempo map; `end` is the tick by
// which the last one has been sent. A tempo that stops time for good gives
// TempoMap::kNever.
struct Placement {
    std::vector<uint64_t> ticks;
    uint64_t end = 0;
};

// Ticks from `from` to before `to` where the track is sending a message in
// packets: a message there would come between them.
struct BusySpan {
    uint64_t from, to;
};

// `busy` in the order of their ticks, none overlapping; a message that
// would fall inside one waits for its end.
Placement PlaceMessages(const std::vector<std::vector<uint8_t>>& messages, const midi::TempoMap& tempo,
                        uint64_t start, const std::vector<BusySpan>& busy = {});

// The tick by which a device has taken a reset sent at `tick`: 50 ms on.
uint64_t ResetDone(const midi::TempoMap& tempo, uint64_t tick);

// The tick by which a message of `size` bytes begun at `tick` has been sent.
uint64_t SentBy(const midi::TempoMap& tempo, uint64_t tick, std::size_t size);

// F0 43 1n 4C 00 00 7E 00 F7, any device number n.
bool IsXgSystemOn(const uint8_t* message, std::size_t size);
bool IsXgSystemOn(const std::vector<uint8_t>& message);

}  // namespace zphost

// Ticks and time through a song's tempo changes, for a division in ticks a
// quarter note. A tick lasts (microseconds a quarter) / (ticks a quarter).
#pragma once

#include <cstdint>
#include <vector>

#include "midi/song.h"

namespace midi {

struct TempoChange {
    uint64_t tick;
    uint32_t microsecondsPerQuarter;
};

class TempoMap {
public:
    // Changes in any order; of several at one tick the last given wins.
    // Before the first, 120 BPM.
    TempoMap(uint16_t ticksPerQuarter, std::vector<TempoChange> changes);

    // The smallest tick at or after `from` by which `microseconds` have
    // passed since `from`; kNever when the tempo stops time (0 us a quarter)
    // for good.
    uint64_t TickAfter(uint64_t from, uint64_t microseconds) const;

    // Microseconds from tick 0 to `tick`, rounded down and held at the
    // largest value rather than wrapping; a search, not a walk, among the
    // changes.
    uint64_t MicrosecondsTo(uint64_t tick) const;

    static constexpr uint64_t kNever = ~uint64_t{0};

private:
    uint16_t ticksPerQuarter_;
    std::vector<TempoChange> changes_;  // by tick, one a tick, the first at 0
    std::vector<uint64_t> unitsBefore_;  // microseconds times ticks a quarter up to each change, held at the largest
};

// Every tempo event of the song's tracks, in the order a merge of the tracks
// by time meets them.
std::vector<TempoChange> TempoChanges(const Song& song);

}  // namespace midi

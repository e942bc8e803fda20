/*
 * Converts between ticks and microseconds under a list of tempo changes. The constructor puts the
 * changes in order behind a default tempo at tick 0 and sums the time before each one;
 * MicrosecondsTo looks those sums up, while TickAfter walks the changes from its starting tick.
 * Sums and products stop at the largest 64-bit value instead of wrapping. TempoChanges gathers a
 * song's changes in the form the constructor takes.
 */
#include "midi/tempo_map.h"

#include <algorithm>

#include "midi/smf_format.h"

namespace midi {

namespace {

constexpr uint64_t kMax = ~uint64_t{0};

uint64_t SaturatingAdd(uint64_t a, uint64_t b) { return a > kMax - b ? kMax : a + b; }

uint64_t SaturatingMul(uint64_t a, uint64_t b) { return b != 0 && a > kMax / b ? kMax : a * b; }

}  // namespace

// Zero ticks a quarter becomes 1, since MicrosecondsTo divides by it.
TempoMap::TempoMap(uint16_t ticksPerQuarter, std::vector<TempoChange> changes)
    : ticksPerQuarter_(ticksPerQuarter == 0 ? 1 : ticksPerQuarter) {
    std::stable_sort(changes.begin(), changes.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    changes_.push_back({0, smf::kDefaultTempo});
    for (const TempoChange& c : changes) {
        // Ticks in changes_ strictly rise: of several changes at one tick the last given wins,
        // which is why the sort must be stable, and one at tick 0 replaces the default.
        if (c.tick == changes_.back().tick) {
            changes_.back() = c;
        } else {
            changes_.push_back(c);
        }
    }
    unitsBefore_.reserve(changes_.size());
    unitsBefore_.push_back(0);
    for (std::size_t k = 1; k < changes_.size(); ++k) {
        const TempoChange& before = changes_[k - 1];
        // 480 ticks at tempo 500000 add 240000000 units; divided by 480 ticks a quarter, that is
        // 500000 microseconds.
        unitsBefore_.push_back(SaturatingAdd(
            unitsBefore_.back(), SaturatingMul(changes_[k].tick - before.tick, before.microsecondsPerQuarter)));
    }
}

uint64_t TempoMap::TickAfter(uint64_t from, uint64_t microseconds) const {
    // In units of microseconds times ticks a quarter, a tick lasts as many
    // units as the tempo has microseconds a quarter: whole numbers throughout.
    uint64_t remaining = SaturatingMul(microseconds, ticksPerQuarter_);
    if (remaining == 0) return from;
    // Stepping back one is valid because the first change is at tick 0, never after `from`.
    auto segment = std::upper_bound(changes_.begin(), changes_.end(), from,
                                    [](uint64_t tick, const TempoChange& c) { return tick < c.tick; }) - 1;
    uint64_t at = from;
    while (true) {
        const uint64_t tempo = segment->microsecondsPerQuarter;
        const bool last = segment + 1 == changes_.end();
        // At tempo 0 ticks take no time, so such a segment is passed over with `remaining`
        // unchanged; if it is the last, the time is never reached.
        if (tempo > 0) {
            // Rounds up to the first tick not before the time asked: 1000 microseconds at 480
            // ticks a quarter are 480000 units, which at tempo 500000 need 1 tick.
            const uint64_t need = remaining / tempo + (remaining % tempo != 0 ? 1 : 0);
            if (last || need <= (segment + 1)->tick - at) return SaturatingAdd(at, need);
            // Fewer ticks than `need` remain in this segment, so their units
            // are fewer than `remaining`.
            remaining -= ((segment + 1)->tick - at) * tempo;
        } else if (last) {
            return kNever;
        }
        ++segment;
        at = segment->tick;
    }
}

uint64_t TempoMap::MicrosecondsTo(uint64_t tick) const {
    // The last change at or before `tick`: the first is at 0.
    const std::size_t k = static_cast<std::size_t>(
        std::upper_bound(changes_.begin(), changes_.end(), tick,
                         [](uint64_t t, const TempoChange& c) { return t < c.tick; }) -
        changes_.begin() - 1);
    const uint64_t units =
        SaturatingAdd(unitsBefore_[k], SaturatingMul(tick - changes_[k].tick, changes_[k].microsecondsPerQuarter));
    // Rounds down, so a fraction of a microsecond is lost only here, not at each change.
    return units / ticksPerQuarter_;
}

std::vector<TempoChange> TempoChanges(const Song& song) {
    std::vector<TempoChange> changes;
    for (const SongTrack& track : song.tracks) {
        for (const SongEvent& e : track.events) {
            if (e.status == smf::kMeta && e.metaType == smf::kMetaTempo && e.length == 3) {
                const uint8_t* d = song.Data(e);
                // The tempo is big-endian: 07 A1 20 gives 500000.
                changes.push_back({e.tick, static_cast<uint32_t>(d[0] << 16 | d[1] << 8 | d[2])});
            }
        }
    }
    // Tracks are merged by time, the earlier track first at one tick.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    return changes;
}

}  // namespace midi

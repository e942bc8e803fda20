/*
 * Turns byte counts into times on a 31,250 baud line and lets a tempo map turn those times into
 * ticks. The PlaceMessages overload that takes a tempo map does the placing; the other runs it
 * from tick 0 at a single tempo, and WritePlacedSmf hands the ticks it gets to the file writer.
 * Nothing is kept between calls.
 */
#include "host/xg/message_timing.h"

#include <algorithm>

#include "host/xg/device_resets.h"
#include "midi/smf_bytes.h"

namespace zphost {

namespace {

// MIDI sends 31,250 bits a second, ten (start, eight data, stop) per byte.
constexpr uint64_t kMicrosecondsPerByte = 320;
// A device takes this long to reset after any of the resets (XG System ON,
// All Parameter Reset, GM, GM2, GS).
constexpr uint64_t kResetMicroseconds = 50000;

}  // namespace

bool IsXgSystemOn(const uint8_t* m, std::size_t size) {
    return size == 9 && m[0] == 0xF0 && m[1] == 0x43 && (m[2] & 0xF0) == 0x10 && m[3] == 0x4C && m[4] == 0 &&
           m[5] == 0 && m[6] == 0x7E && m[7] == 0 && m[8] == 0xF7;
}

bool IsXgSystemOn(const std::vector<uint8_t>& m) { return IsXgSystemOn(m.data(), m.size()); }

std::vector<uint64_t> PlaceMessages(const std::vector<std::vector<uint8_t>>& messages, const midi::SmfTiming& timing) {
    return PlaceMessages(messages, midi::TempoMap(timing.ticksPerQuarter, {{0, timing.microsecondsPerQuarter}}), 0)
        .ticks;
}

Placement PlaceMessages(const std::vector<std::vector<uint8_t>>& messages, const midi::TempoMap& tempo,
                        uint64_t start, const std::vector<BusySpan>& busy) {
    Placement placed;
    placed.ticks.reserve(messages.size());
    uint64_t earliest = start;
    // Kept apart from `earliest`, which each message overwrites: the wait after a reset must hold
    // through every message that follows it.
    uint64_t afterReset = start;
    auto span = busy.begin();
    for (const std::vector<uint8_t>& m : messages) {
        uint64_t tick = std::max(earliest, afterReset);
        // Ticks never go back, so `span` only moves forward over the ordered list. Leaving one
        // span can land in the next, hence the loop; one already past leaves the tick alone.
        for (; span != busy.end() && span->from <= tick; ++span) tick = std::max(tick, span->to);
        placed.ticks.push_back(tick);
        earliest = tempo.TickAfter(tick, m.size() * kMicrosecondsPerByte);
        // Counted from the reset's first tick: at 500,000 microseconds and 480 ticks a quarter, XG
        // System ON at 0 is sent by tick 3, but the next message waits until 48.
        if (ResetOf(m.data(), m.size())) afterReset = ResetDone(tempo, tick);
    }
    placed.end = earliest;
    return placed;
}

uint64_t ResetDone(const midi::TempoMap& tempo, uint64_t tick) { return tempo.TickAfter(tick, kResetMicroseconds); }

uint64_t SentBy(const midi::TempoMap& tempo, uint64_t tick, std::size_t size) {
    return tempo.TickAfter(tick, size * kMicrosecondsPerByte);
}

bool WritePlacedSmf(const std::vector<std::vector<uint8_t>>& messages, const midi::SmfTiming& timing,
                    std::string& file, std::size_t& unwritable, std::string& error) {
    const std::vector<uint64_t> ticks = PlaceMessages(messages, timing);
    if (midi::WriteSmf(messages, ticks, timing, file, unwritable)) return true;
    // The first message has none before it, so its delta is its own tick.
    const uint64_t delta = ticks[unwritable] - (unwritable == 0 ? 0 : ticks[unwritable - 1]);
    const std::string most = std::to_string(midi::smf::kLargestVarLength);
    error = "message " + std::to_string(unwritable) +
            (delta > midi::smf::kLargestVarLength
                 ? " comes " + std::to_string(delta) + " ticks after the one before it, more than the " + most +
                       " a MIDI file can say: a slower --tempo or a smaller --ppq"
                 : " is longer than the " + most + " bytes a MIDI file's event can hold");
    return false;
}

}  // namespace zphost

// What a song holds, read off its events: its SysEx messages with the events
// that carry them, where its first note and first channel message fall, and
// how long its bars are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "midi/song.h"

namespace midi {

struct EventRef {
    std::size_t track;
    std::size_t index;  // into the track's events
    bool operator==(const EventRef&) const = default;
};

// The bytes of one event that a message takes up, counted in what the
// event sends: an F0 event's status byte first, then its data; an F7
// event's data alone.
struct MessagePiece {
    EventRef event;
    uint32_t begin, end;
};

// One SysEx message: an F0 event, or an F0 event and the F7 packets that
// continue it, split at each F7 as a .syx file is.
struct SongMessage {
    uint64_t tick;                     // of its last packet
    std::size_t offset;                // of its first event in the file, or of its F0 inside an event
    std::vector<uint8_t> bytes;        // F0 ... F7
    std::vector<MessagePiece> pieces;  // in the events that carry it, in their order
};

// Every whole message, in time order: at one tick by track, then as the
// track holds them. An F7 event that continues nothing and does not begin
// with F0 holds raw bytes, no message; a message that never ends is none.
std::vector<SongMessage> SongMessages(const Song& song);

// Where the track's held events end inside a message sent in packets (its
// last packets lie past what was read, or never come): the tick of its
// first packet.
std::optional<uint64_t> OpenMessageTick(const Song& song, std::size_t track);

// A note-on with a velocity above 0.
bool IsNoteOn(const SongEvent& e, const Song& song);

// The earliest tick of a note-on in any track; none in a song without notes.
std::optional<uint64_t> FirstNoteTick(const Song& song);

// The earliest tick of a channel message of any kind in any track.
std::optional<uint64_t> FirstChannelTick(const Song& song);

// The fewest whole bars, of the time signature at tick 0 (4/4 without one),
// that last a whole number of ticks (one bar but where a bar's ticks are a
// fraction, as 3/8 at one tick a quarter), and those ticks.
struct BarStep {
    uint64_t bars;
    uint64_t ticks;
};
BarStep WholeBars(const Song& song);

}  // namespace midi

// What a song holds, read off its events: its SysEx messages with the events
// that carry them, where its first channel message falls (its first note
// is found as it is read: Song::firstNote), and how long its bars are.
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

// One track's messages one at a time, in its order, as SongMessages takes
// them; each stays valid until the next step.
class TrackMessageCursor {
public:
    TrackMessageCursor(const Song& song, std::size_t track) : song_(&song), track_(track) {}
    // The next whole message; null after the last.
    const SongMessage* Next();
    // Once Next has given null: the message still open after the track's
    // last event held, if any.
    const std::optional<SongMessage>& Open() const { return open_; }
    // The event it reads next, or is reading: those before it are read.
    std::size_t Position() const { return event_; }

private:
    const Song* song_;
    std::size_t track_;
    std::size_t event_ = 0;  // the event being read
    uint32_t at_ = 0;        // in its data
    bool begun_ = false;     // its status byte was taken
    std::optional<SongMessage> open_;
    SongMessage done_;
};

// The song's messages one at a time, in the order SongMessages gives them
// (the tracks merged by tick), each valid until the next step: it holds one
// message a track, not all of them.
class SongMessageWalk {
public:
    explicit SongMessageWalk(const Song& song);
    const SongMessage* Next();

private:
    struct Waiting {
        uint64_t tick;
        std::size_t track;
    };
    // The heap's order, the earliest on top: at one tick, the earlier track first.
    static bool ComesAfter(const Waiting& a, const Waiting& b);
    void Take(std::size_t track);

    std::vector<TrackMessageCursor> cursors_;
    std::vector<const SongMessage*> current_;
    std::vector<Waiting> waiting_;  // a heap, the earliest on top
    std::size_t handedOut_;
};

// Where the track's held events end inside a message sent in packets (its
// last packets lie past what was read, or never come): the tick of its
// first packet.
std::optional<uint64_t> OpenMessageTick(const Song& song, std::size_t track);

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

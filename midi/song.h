// A Standard MIDI File as a song to edit: every event of every track at its
// absolute tick, the chunks that are not tracks kept byte for byte. Editing
// works on absolute ticks; delta times exist only in the file, where the
// reader takes them apart and the writer makes them again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "midi/midi_input.h"

namespace midi {

// The offset of an event that did not come from the file read.
inline constexpr uint32_t kAddedEvent = 0xFFFFFFFF;

// Offsets are 32 bits wide: the reader takes files of less than 4 GB.
struct SongEvent {
    uint64_t tick;        // from the start of the track
    uint32_t offset;      // of the event (its delta time) in the file read, or kAddedEvent
    uint32_t data;        // where its data begins in Song::bytes
    uint32_t length;      // a channel message's data bytes, a meta event's data, a SysEx event's bytes after its length
    uint8_t status;       // a channel message's status (running status written out), or FF, F0, F7
    uint8_t metaType;     // a meta event's type
};

struct SongTrack {
    std::vector<SongEvent> events;  // in the track's order, ticks never going back; no end of track among them
    uint64_t endTick = 0;           // of its end-of-track event; the writer ends the track no earlier than its last event
};

// A chunk that is not a track, kept as it was.
struct OtherChunk {
    std::array<char, 4> id;
    uint32_t data;             // into Song::bytes
    uint32_t length;
    std::size_t tracksBefore;  // the tracks that come before it in the file
};

struct Song {
    uint16_t format = 1;
    uint16_t division = 480;          // ticks a quarter note, or SMPTE frames and ticks (bit 15 set)
    std::vector<uint8_t> headerExtra;  // MThd bytes past the six that every header has
    std::vector<SongTrack> tracks;
    std::vector<OtherChunk> chunks;
    std::vector<uint8_t> bytes;        // the data of every event and chunk

    const uint8_t* Data(const SongEvent& e) const { return bytes.data() + e.data; }
    const uint8_t* Data(const OtherChunk& c) const { return bytes.data() + c.data; }
};

struct SongReading {
    Song song;                         // as far as it was read
    std::vector<InputNote> notes;      // in file order
    std::optional<InputNote> broken;   // what stopped the reading
};

// Formats 0, 1 and 2; running status, meta, SysEx and escape events; chunks
// of any other type kept. A few stray bytes after the last chunk, too few
// for a chunk header, are noted and left out.
SongReading ReadSong(const uint8_t* bytes, std::size_t size);

// The whole file, every status written out. False, with `error`, when a
// delta time or a chunk is too long for a MIDI file.
bool WriteSong(const Song& song, std::string& file, std::string& error);

}  // namespace midi

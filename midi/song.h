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
    uint32_t data;        // where its data begins in Song::bytes, or in Song::added
    uint32_t length;      // a channel message's data bytes, a meta event's data, a SysEx event's bytes after its length
    uint8_t status;       // a channel message's status (running status written out), or FF, F0, F7
    uint8_t metaType;     // a meta event's type
    bool added = false;   // its data lies in Song::added: an event put in or written anew
};

// The events of a track that ReadSongStart left in the file, past the
// song's start: they are walked again, in place, as the song is written.
struct TrackRest {
    bool present = false;
    std::size_t begin = 0;     // in Song::bytes: the first such event's delta time
    std::size_t end = 0;       // where they end: the end-of-track event, or the chunk's end
    uint64_t tickBefore = 0;   // the tick the first delta counts from, in the file
    uint8_t running = 0;       // the running status there
    uint64_t moved = 0;        // ticks that MoveLater added
};

struct SongTrack {
    std::vector<SongEvent> events;  // in the track's order, ticks never going back; no end of track among them
    uint64_t endTick = 0;           // of its end-of-track event; the writer ends the track no earlier than its last event
    uint32_t begin = kAddedEvent;      // where its events begin in the file read, if they do
    uint32_t endOffset = kAddedEvent;  // where that event lies in the file read, if it does
    uint32_t endLength = 0;            // and its bytes there
    TrackRest rest;                 // the events after `events`, where only the song's start was read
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
    std::vector<uint8_t> bytes;        // the file read: the data of its events and chunks
    std::vector<uint8_t> added;        // the data of the events put in or written anew, apart, so
                                       // that an edit never copies the file's bytes
    // The rest of the file, past the tracks that the header names (which
    // common readers read, and no more): in `bytes`, written after them as
    // it is.
    uint32_t rest = 0;
    uint32_t restLength = 0;
    // The tick of the song's first note (a note-on with a velocity above 0,
    // in any track), as FirstNoteInFile finds it in the file read; none in
    // a song without notes. MoveLater moves it.
    std::optional<uint64_t> firstNote;

    const uint8_t* Data(const SongEvent& e) const { return (e.added ? added : bytes).data() + e.data; }
    const uint8_t* Data(const OtherChunk& c) const { return bytes.data() + c.data; }
};

struct SongReading {
    Song song;                         // as far as it was read
    std::vector<InputNote> notes;      // in file order
    std::optional<InputNote> broken;   // what stopped the reading
};

// Formats 0, 1 and 2; running status, meta, SysEx and escape events; chunks
// of any other type kept. The tracks that the header names are read, as
// common readers read them; whatever follows them is noted and kept as the
// rest of the file.
SongReading ReadSong(const uint8_t* bytes, std::size_t size);

// The same, but only the song's start is held as events: every event up to
// the tick of the first note (a note-on with a velocity above 0, in any
// track), that tick included, and in each track the events up to the last
// packet of a message begun by then; the rest of each track stays in the file's
// bytes, which become the song's, and goes along when the song moves later
// and is written. What the start holds (its messages, first note and
// channel message, tempo changes, bars) is what a setup put in at the start
// needs. A song without notes is all start. The notes and the fault are
// those of ReadSong.
SongReading ReadSongStart(std::vector<uint8_t> bytes);

// The tick of the song's first note, as ReadSongStart finds it: a walk of
// each track up to its first; none in a song without notes. A fault ends
// the walk: it is the readers' to report.
std::optional<uint64_t> FirstNoteInFile(const uint8_t* bytes, std::size_t size);

// The events of a track's rest, one at a time as they lie in the file, each
// at its tick once the song has moved.
class RestEvents {
public:
    RestEvents(const Song& song, const TrackRest& rest)
        : song_(song), rest_(rest), at_(rest.begin), tick_(rest.tickBefore), running_(rest.running) {}
    bool Next(SongEvent& e);

private:
    const Song& song_;
    const TrackRest& rest_;
    std::size_t at_;
    uint64_t tick_;
    uint8_t running_;
};

// The whole file: what the song holds as the file had it is copied from
// there byte for byte (running status as the song had it); what was put
// in, written anew or moved is encoded, and so is the status of an event
// whose running status would now follow another. False, with `error`,
// when a delta time or a chunk is too long for a MIDI file.
bool WriteSong(const Song& song, std::string& file, std::string& error);

// Where WriteSong puts a file piece by piece; false when a piece could not
// be taken.
class SongSink {
public:
    virtual bool Put(const uint8_t* bytes, std::size_t size) = 0;

protected:
    ~SongSink() = default;
};

// The same, piece by piece: the song is measured first, so that a song that
// cannot be written puts nothing. False, with `error`, as above or when the
// sink failed ("the output could not be written").
bool WriteSong(const Song& song, SongSink& out, std::string& error);

}  // namespace midi

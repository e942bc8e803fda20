#include <algorithm>
#include <cstring>

#include "midi/smf_bytes.h"
#include "midi/smf_format.h"
#include "midi/smf_rest.h"
#include "midi/song.h"
#include "midi/track_cursor.h"

namespace midi {

namespace {

using namespace smf;

struct Broken {
    InputNote note;
};

[[noreturn]] void Fail(std::size_t offset, const std::string& what) { throw Broken{{offset, what}}; }

// One MTrk chunk's events as the song holds them, the end-of-track event
// among them; throws Broken at the first fault.
class TrackEvents {
public:
    TrackEvents(const uint8_t* file, std::size_t begin, std::size_t end, uint64_t tick = 0, uint8_t running = 0)
        : cursor_(file, begin, end, tick, running) {}

    // The next event into `e`; false at the chunk's end.
    bool Next(SongEvent& e) {
        FileEvent f{};
        try {
            if (!cursor_.Next(f)) return false;
        } catch (const TrackFault& fault) {
            throw Broken{fault.note};
        }
        // The reader takes files of less than 4 GB: every offset fits.
        e = SongEvent{f.tick, static_cast<uint32_t>(f.offset), static_cast<uint32_t>(f.data), f.length, f.status,
                      f.metaType};
        return true;
    }

    std::size_t At() const { return cursor_.At(); }
    uint64_t Tick() const { return cursor_.Tick(); }
    uint8_t Running() const { return cursor_.Running(); }

private:
    TrackCursor cursor_;
};

bool IsEndOfTrack(const SongEvent& e) { return e.status == kMeta && e.metaType == kMetaEndOfTrack; }

// Whether a SysEx message is still open after `e`, given whether one was
// before, as decode's reader takes them: an F0 event begins a message, each
// F7 ends one, and an F0 after it inside the event begins another.
bool OpenAfter(const SongEvent& e, const uint8_t* file, bool open) {
    if (e.status != kSysexStart && e.status != kSysexEscape) return open;
    if (e.status == kSysexStart) open = true;
    const uint8_t* k = file + e.data;
    const uint8_t* end = k + e.length;
    while (k < end) {
        if (!open) {
            k = std::find(k, end, kSysexStart);
            if (k == end) break;
            open = true;
        }
        k = std::find(k, end, kSysexEnd);
        if (k == end) break;
        open = false;
        ++k;
    }
    return open;
}

// One MTrk chunk's events into `track`, those past `lastTick` (where one is
// given) left in the file as the track's rest, but for the packets of a
// message begun by then, so that every message that begins in the start is
// held whole; throws Broken at the first fault, with the events before it
// kept.
void ReadTrack(const uint8_t* file, std::size_t begin, std::size_t end, std::optional<uint64_t> lastTick,
               SongTrack& track, std::vector<InputNote>& notes) {
    // The events held are counted first, so that the list of them takes
    // what it needs and no more: a long start would otherwise grow it by
    // doubling, and hold up to twice its size. A little room is left for
    // the setup put in.
    {
        TrackEvents count(file, begin, end);
        std::size_t n = 0;
        try {
            for (SongEvent e{}; count.Next(e) && !IsEndOfTrack(e) && (!lastTick || e.tick <= *lastTick);) ++n;
        } catch (const Broken&) {
        }
        track.events.reserve(n + n / 64 + 256);
    }
    TrackEvents events(file, begin, end);
    track.begin = static_cast<uint32_t>(begin);
    SongEvent e{};
    bool open = false;  // a message of the events held waits for its F7
    while (true) {
        const std::size_t at = events.At();
        const uint64_t tickBefore = events.Tick();
        const uint8_t running = events.Running();
        if (!events.Next(e)) break;
        if (IsEndOfTrack(e)) {
            track.endTick = e.tick;
            track.endOffset = e.offset;
            track.endLength = static_cast<uint32_t>(events.At() - e.offset);
            if (track.rest.present) track.rest.end = at;
            if (events.At() < end)
                notes.push_back({events.At(), std::to_string(end - events.At()) +
                                                  " bytes after the end of the track, left out"});
            return;
        }
        if (!track.rest.present && lastTick && e.tick > *lastTick && !open)
            track.rest = TrackRest{true, at, end, tickBefore, running, 0};
        if (track.rest.present) continue;
        track.events.push_back(e);
        open = OpenAfter(e, file, open);
    }
    track.endTick = events.Tick();
    notes.push_back({end, "the track has no end-of-track event"});
}

}  // namespace

std::optional<uint64_t> FirstNoteInFile(const uint8_t* bytes, std::size_t size) {
    std::optional<uint64_t> first;
    if (!LooksLikeSmf(bytes, size) || size < kChunkHeader + kHeaderData) return first;
    std::size_t at = kChunkHeader + BigEndian(bytes + 4, 4);
    uint32_t tracks = BigEndian(bytes + 10, 2);  // to walk, as Read reads them
    try {
        while (tracks > 0 && at <= size && size - at >= kChunkHeader) {
            const std::size_t length = BigEndian(bytes + at + 4, 4);
            const std::size_t data = at + kChunkHeader;
            if (length > size - data) break;
            if (std::memcmp(bytes + at, "MTrk", 4) == 0) {
                --tracks;
                // Each track up to its first note, or as far as the earliest found.
                TrackCursor events(bytes, data, data + length);
                for (FileEvent e{}; events.Next(e) && !(e.status == kMeta && e.metaType == kMetaEndOfTrack) &&
                                    (!first || e.tick < *first);) {
                    if (IsNoteOn(e.status, e.length, bytes + e.data)) {
                        first = e.tick;
                        break;
                    }
                }
            }
            at = data + length;
        }
    } catch (const TrackFault&) {
    }
    return first;
}

namespace {

SongReading Read(std::vector<uint8_t> file, std::optional<uint64_t> lastTick) {
    SongReading reading;
    Song& song = reading.song;
    const uint8_t* bytes = file.data();
    const std::size_t size = file.size();
    try {
        if (!LooksLikeSmf(bytes, size)) Fail(0, "the file does not begin with an MThd chunk");
        if (size < kChunkHeader + kHeaderData) Fail(0, "the MThd chunk is cut short");
        // Events and chunks are found by 32-bit offsets into the song's bytes.
        if (size >= kAddedEvent) Fail(0, "the file is 4 GB or larger");
        song.bytes = std::move(file);
        bytes = song.bytes.data();
        const uint32_t headerLength = BigEndian(bytes + 4, 4);
        if (headerLength < kHeaderData || headerLength > size - kChunkHeader)
            Fail(4, "the MThd chunk's length " + std::to_string(headerLength) + " does not fit the file");
        song.format = static_cast<uint16_t>(BigEndian(bytes + 8, 2));
        song.division = static_cast<uint16_t>(BigEndian(bytes + 12, 2));
        if (song.format > 2) Fail(8, "format " + std::to_string(song.format) + " is no MIDI file format");
        if (song.division == 0) Fail(12, "zero ticks per quarter note");
        if ((song.division & 0x8000) != 0 && (song.division & 0xFF) == 0) Fail(12, "zero ticks a frame");
        song.headerExtra.assign(bytes + kChunkHeader + kHeaderData, bytes + kChunkHeader + headerLength);
        const uint32_t tracks = BigEndian(bytes + 10, 2);
        std::size_t at = kChunkHeader + headerLength;
        // As common readers do, the tracks that the header names are read;
        // what lies after them is the rest of the file, kept as it is.
        while (at < size && song.tracks.size() < tracks) {
            if (size - at < kChunkHeader) break;  // a track is missing: the fault below, and the bytes told of
            const uint8_t* id = bytes + at;
            const uint32_t length = BigEndian(bytes + at + 4, 4);
            for (int k = 0; k < 4; ++k) {
                if (id[k] < 0x20 || id[k] > 0x7E) Fail(at, "a chunk whose type is not four letters");
            }
            if (length > size - at - kChunkHeader)
                Fail(at, "the chunk's length " + std::to_string(length) + " runs past the end of the file");
            const std::size_t data = at + kChunkHeader;
            if (std::memcmp(id, "MTrk", 4) == 0) {
                song.tracks.emplace_back();
                ReadTrack(bytes, data, data + length, lastTick, song.tracks.back(), reading.notes);
            } else {
                OtherChunk chunk{{}, static_cast<uint32_t>(data), length, song.tracks.size()};
                std::memcpy(chunk.id.data(), id, 4);
                song.chunks.push_back(chunk);
                std::string what = "a chunk \"";
                what.append(chunk.id.data(), 4);
                what += "\", kept as it is";
                reading.notes.push_back({at, what});
            }
            at = data + length;
        }
        DescribeRest(bytes, at, size, tracks, RestFate::Kept,
                     [&](std::size_t offset, const std::string& text) { reading.notes.push_back({offset, text}); });
        // A track that is missing was lost, as when a file is cut.
        if (song.tracks.size() < tracks)
            Fail(10, "the header names " + std::to_string(tracks) + " tracks, the file holds " +
                         std::to_string(song.tracks.size()));
        song.rest = static_cast<uint32_t>(at);
        song.restLength = static_cast<uint32_t>(size - at);
    } catch (const Broken& b) {
        reading.broken = b.note;
    }
    return reading;
}

}  // namespace

SongReading ReadSong(const uint8_t* bytes, std::size_t size) {
    const std::optional<uint64_t> firstNote = FirstNoteInFile(bytes, size);
    SongReading reading = Read(std::vector<uint8_t>(bytes, bytes + size), std::nullopt);
    reading.song.firstNote = firstNote;
    return reading;
}

SongReading ReadSongStart(std::vector<uint8_t> bytes) {
    const std::optional<uint64_t> firstNote = FirstNoteInFile(bytes.data(), bytes.size());
    SongReading reading = Read(std::move(bytes), firstNote);
    reading.song.firstNote = firstNote;
    return reading;
}

bool RestEvents::Next(SongEvent& e) {
    if (!rest_.present || at_ >= rest_.end) return false;
    TrackEvents events(song_.bytes.data(), at_, rest_.end, tick_, running_);
    try {
        if (!events.Next(e)) return false;
    } catch (const Broken&) {
        return false;  // read whole once already: the bytes have changed
    }
    at_ = events.At();
    tick_ = events.Tick();
    running_ = events.Running();
    e.tick += rest_.moved;
    return true;
}

}  // namespace midi

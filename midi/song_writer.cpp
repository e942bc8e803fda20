#include "midi/smf_bytes.h"
#include "midi/smf_format.h"
#include "midi/song.h"

namespace midi {

namespace {

using namespace smf;

bool PutDelta(std::string& track, uint64_t delta, std::size_t trackIndex, std::string& error) {
    if (delta > kLargestVarLength) {
        error = "track " + std::to_string(trackIndex + 1) + ": a delta time of " + std::to_string(delta) +
                " ticks, more than a MIDI file can hold (" + std::to_string(kLargestVarLength) + ")";
        return false;
    }
    PutVarLength(track, static_cast<uint32_t>(delta));
    return true;
}

bool PutChunk(std::string& file, const char* id, const uint8_t* data, std::size_t length, std::string& error) {
    if (length > 0xFFFFFFFFu) {
        error = std::string("a chunk \"") + std::string(id, 4) + "\" of more than 4 GB";
        return false;
    }
    file.append(id, 4);
    PutBigEndian(file, static_cast<uint32_t>(length), 4);
    file.append(reinterpret_cast<const char*>(data), length);
    return true;
}

bool PutTrack(std::string& file, const Song& song, std::size_t index, std::string& error) {
    const SongTrack& t = song.tracks[index];
    std::string track;
    uint64_t previous = 0;
    for (const SongEvent& e : t.events) {
        if (!PutDelta(track, e.tick - previous, index, error)) return false;
        previous = e.tick;
        track.push_back(static_cast<char>(e.status));
        if (e.status == kMeta) track.push_back(static_cast<char>(e.metaType));
        if (e.status >= 0xF0) {
            if (e.length > kLargestVarLength) {
                error = "track " + std::to_string(index + 1) + ": an event of " + std::to_string(e.length) +
                        " bytes, more than a MIDI file can hold";
                return false;
            }
            PutVarLength(track, e.length);
        }
        track.append(reinterpret_cast<const char*>(song.Data(e)), e.length);
    }
    // The one end of the track: after its last event, or later where the
    // track ended later.
    if (!PutDelta(track, t.endTick > previous ? t.endTick - previous : 0, index, error)) return false;
    track.push_back(static_cast<char>(kMeta));
    track.push_back(static_cast<char>(kMetaEndOfTrack));
    PutVarLength(track, 0);
    return PutChunk(file, "MTrk", reinterpret_cast<const uint8_t*>(track.data()), track.size(), error);
}

}  // namespace

bool WriteSong(const Song& song, std::string& file, std::string& error) {
    if (song.tracks.size() > 0xFFFF) {
        error = std::to_string(song.tracks.size()) + " tracks, more than a MIDI file can hold";
        return false;
    }
    std::string header;
    PutBigEndian(header, song.format, 2);
    PutBigEndian(header, static_cast<uint32_t>(song.tracks.size()), 2);
    PutBigEndian(header, song.division, 2);
    header.append(song.headerExtra.begin(), song.headerExtra.end());
    file.clear();
    if (!PutChunk(file, "MThd", reinterpret_cast<const uint8_t*>(header.data()), header.size(), error)) return false;
    std::size_t chunk = 0;
    for (std::size_t t = 0; t <= song.tracks.size(); ++t) {
        for (; chunk < song.chunks.size() && song.chunks[chunk].tracksBefore <= t; ++chunk) {
            const OtherChunk& c = song.chunks[chunk];
            if (!PutChunk(file, c.id.data(), song.Data(c), c.length, error)) return false;
        }
        if (t < song.tracks.size() && !PutTrack(file, song, t, error)) return false;
    }
    return true;
}

}  // namespace midi

#include <cstring>

#include "midi/smf_bytes.h"
#include "midi/smf_format.h"
#include "midi/song.h"

namespace midi {

namespace {

using namespace smf;

// The bytes of the file on their way out: counted, and put through a
// buffer into the sink where there is one.
class Out {
public:
    explicit Out(SongSink* sink) : sink_(sink) {}

    void Bytes(const uint8_t* bytes, std::size_t n) {
        count_ += n;
        if (!sink_ || failed_ || n == 0) return;
        if (kBufferSize - used_ < n) {
            Flush();
            if (n > kBufferSize) {
                failed_ = !sink_->Put(bytes, n);
                return;
            }
        }
        std::memcpy(buffer_ + used_, bytes, n);
        used_ += n;
    }
    void Byte(uint8_t b) { Bytes(&b, 1); }

    void BigEndian(uint32_t value, int bytes) {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) Byte(static_cast<uint8_t>((value >> shift) & 0xFF));
    }

    void VarLength(uint32_t value) {
        uint8_t bytes[5];
        Bytes(bytes, static_cast<std::size_t>(smf::VarLengthBytes(value, bytes)));
    }

    // False when the sink did not take everything.
    bool Flush() {
        if (sink_ && !failed_ && used_ > 0) failed_ = !sink_->Put(buffer_, used_);
        used_ = 0;
        return !failed_;
    }

    uint64_t Count() const { return count_; }

private:
    static constexpr std::size_t kBufferSize = 1 << 16;
    SongSink* sink_;
    uint8_t buffer_[kBufferSize];
    std::size_t used_ = 0;
    uint64_t count_ = 0;
    bool failed_ = false;
};

bool PutDelta(Out& out, uint64_t delta, std::size_t trackIndex, std::string& error) {
    if (delta > kLargestVarLength) {
        error = "track " + std::to_string(trackIndex + 1) + ": a delta time of " + std::to_string(delta) +
                " ticks, more than a MIDI file can hold (" + std::to_string(kLargestVarLength) + ")";
        return false;
    }
    out.VarLength(static_cast<uint32_t>(delta));
    return true;
}

// Where a track's writing stands: the tick of the event written last, and
// where that event ended in the file read, if it came from there as it was.
struct Written {
    uint64_t tick = 0;
    std::size_t fileEnd = kNotFromFile;
    static constexpr std::size_t kNotFromFile = ~std::size_t{0};
};

// An event of the file read, as it lies there: its delta time and the
// length of it, and whether its status byte was left to running status.
struct AsRead {
    uint32_t delta = 0;
    std::size_t deltaBytes = 0;
    bool running = false;
};

AsRead ReadBack(const Song& song, const SongEvent& e) {
    AsRead r;
    const uint8_t* p = song.bytes.data() + e.offset;
    do {
        r.delta = r.delta << 7 | (p[r.deltaBytes] & 0x7F);
    } while ((p[r.deltaBytes++] & 0x80) != 0 && r.deltaBytes < 4);
    r.running = p[r.deltaBytes] < 0x80;
    return r;
}

// An event that the song holds as the file had it is copied from there,
// byte for byte (its delta time as it was written, running status as the
// song had it), where what comes before it in the track is what came
// before it in the file; only its delta time is written anew where that
// changed, and its status byte written out where running status would
// now take another event's. Anything else is encoded.
bool PutEvent(Out& out, const Song& song, const SongEvent& e, Written& written, std::size_t index,
              std::string& error) {
    const uint64_t delta = e.tick - written.tick;
    if (!e.added && e.offset != kAddedEvent) {
        const AsRead as = ReadBack(song, e);
        const bool after = written.fileEnd == e.offset;  // the event that came before it in the file
        if (delta == as.delta && (after || !as.running)) {
            const std::size_t end = static_cast<std::size_t>(e.data) + e.length;
            out.Bytes(song.bytes.data() + e.offset, end - e.offset);
            written = {e.tick, end};
            return true;
        }
        if (!PutDelta(out, delta, index, error)) return false;
        const std::size_t from = e.offset + as.deltaBytes;
        if (as.running && !after) out.Byte(e.status);
        const std::size_t end = static_cast<std::size_t>(e.data) + e.length;
        out.Bytes(song.bytes.data() + from, end - from);
        written = {e.tick, end};
        return true;
    }
    if (!PutDelta(out, delta, index, error)) return false;
    written = {e.tick, Written::kNotFromFile};
    out.Byte(e.status);
    if (e.status == kMeta) out.Byte(e.metaType);
    if (e.status >= 0xF0) {
        if (e.length > kLargestVarLength) {
            error = "track " + std::to_string(index + 1) + ": an event of " + std::to_string(e.length) +
                    " bytes, more than a MIDI file can hold";
            return false;
        }
        out.VarLength(e.length);
    }
    out.Bytes(song.Data(e), e.length);
    return true;
}

// A track's events and its one end: after its last event, or later where
// the track ended later.
bool PutTrackEvents(Out& out, const Song& song, std::size_t index, std::string& error) {
    const SongTrack& t = song.tracks[index];
    Written written;
    if (t.begin != kAddedEvent) written.fileEnd = t.begin;  // its first event came first in the file too
    for (const SongEvent& e : t.events) {
        if (!PutEvent(out, song, e, written, index, error)) return false;
    }
    RestEvents rest(song, t.rest);
    for (SongEvent e{}; rest.Next(e);) {
        if (!PutEvent(out, song, e, written, index, error)) return false;
    }
    const uint64_t previous = written.tick;
    const uint64_t delta = t.endTick > previous ? t.endTick - previous : 0;
    // The end of track as the file had it, where what comes before it did.
    if (t.endOffset != kAddedEvent && written.fileEnd == t.endOffset) {
        SongEvent end{};
        end.offset = t.endOffset;
        if (ReadBack(song, end).delta == delta) {
            out.Bytes(song.bytes.data() + t.endOffset, t.endLength);
            return true;
        }
    }
    if (!PutDelta(out, delta, index, error)) return false;
    out.Byte(kMeta);
    out.Byte(kMetaEndOfTrack);
    out.VarLength(0);
    return true;
}

bool ChunkFits(const char* id, uint64_t length, std::string& error) {
    if (length <= 0xFFFFFFFFu) return true;
    error = std::string("a chunk \"") + std::string(id, 4) + "\" of more than 4 GB";
    return false;
}

void PutChunkHeader(Out& out, const char* id, uint64_t length) {
    out.Bytes(reinterpret_cast<const uint8_t*>(id), 4);
    out.BigEndian(static_cast<uint32_t>(length), 4);
}

// The file: each track's length measured before any byte goes out.
bool Write(const Song& song, SongSink& sink, std::string& error) {
    if (song.tracks.size() > 0xFFFF) {
        error = std::to_string(song.tracks.size()) + " tracks, more than a MIDI file can hold";
        return false;
    }
    const uint64_t headerLength = kHeaderData + song.headerExtra.size();
    if (!ChunkFits("MThd", headerLength, error)) return false;
    std::vector<uint64_t> lengths;
    lengths.reserve(song.tracks.size());
    for (std::size_t t = 0; t < song.tracks.size(); ++t) {
        Out measure(nullptr);
        if (!PutTrackEvents(measure, song, t, error) || !ChunkFits("MTrk", measure.Count(), error)) return false;
        lengths.push_back(measure.Count());
    }
    for (const OtherChunk& c : song.chunks) {
        if (!ChunkFits(c.id.data(), c.length, error)) return false;
    }

    Out out(&sink);
    PutChunkHeader(out, "MThd", headerLength);
    out.BigEndian(song.format, 2);
    out.BigEndian(static_cast<uint32_t>(song.tracks.size()), 2);
    out.BigEndian(song.division, 2);
    out.Bytes(song.headerExtra.data(), song.headerExtra.size());
    std::size_t chunk = 0;
    for (std::size_t t = 0; t <= song.tracks.size(); ++t) {
        for (; chunk < song.chunks.size() && song.chunks[chunk].tracksBefore <= t; ++chunk) {
            const OtherChunk& c = song.chunks[chunk];
            PutChunkHeader(out, c.id.data(), c.length);
            out.Bytes(song.Data(c), c.length);
        }
        if (t == song.tracks.size()) break;
        PutChunkHeader(out, "MTrk", lengths[t]);
        if (!PutTrackEvents(out, song, t, error)) return false;
    }
    if (song.restLength > 0) out.Bytes(song.bytes.data() + song.rest, song.restLength);
    if (!out.Flush()) {
        error = "the output could not be written";
        return false;
    }
    return true;
}

class StringSink final : public SongSink {
public:
    explicit StringSink(std::string& file) : file_(file) {}
    bool Put(const uint8_t* bytes, std::size_t size) override {
        file_.append(reinterpret_cast<const char*>(bytes), size);
        return true;
    }

private:
    std::string& file_;
};

}  // namespace

bool WriteSong(const Song& song, SongSink& out, std::string& error) { return Write(song, out, error); }

bool WriteSong(const Song& song, std::string& file, std::string& error) {
    file.clear();
    StringSink sink(file);
    if (Write(song, sink, error)) return true;
    file.clear();
    return false;
}

}  // namespace midi

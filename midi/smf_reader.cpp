#include <algorithm>
#include <cstring>

#include "midi/midi_input.h"
#include "midi/smf_bytes.h"
#include "midi/smf_format.h"
#include "midi/smf_rest.h"
#include "midi/track_cursor.h"

namespace midi {

namespace {

using namespace smf;

// a * b + c, held at the largest value rather than wrapping, so that the
// times of an absurdly long file still never go backwards.
// Checked without a division, as every message's time is worked out here.
uint64_t SaturatingMulAdd(uint64_t a, uint64_t b, uint64_t c) {
    uint64_t product = 0, sum = 0;
    if (__builtin_mul_overflow(a, b, &product) || __builtin_add_overflow(product, c, &sum)) return ~uint64_t{0};
    return sum;
}

struct Fault {
    InputNote note;
};

// What a track gives, one at a time: a whole SysEx message (its bytes in
// the cursor), a tempo change, or, to a cursor that watches voices, a Bank
// Select or Program Change.
struct TrackEvent {
    enum class Kind { Message, Tempo, VoiceSelect } kind;
    uint64_t tick;
    std::size_t offset;               // a message's, as FoundSysex's
    uint32_t microsecondsPerQuarter;  // a tempo change's
    uint32_t voiceSelect;             // a voice select's status << 16 | data 1 << 8 | data 2
};

constexpr bool IsVoiceSelect(uint8_t status, uint8_t data1) {
    return (status & 0xF0) == 0xC0 || ((status & 0xF0) == 0xB0 && (data1 == 0x00 || data1 == 0x20));
}

// One MTrk chunk's SysEx messages and tempo changes, walked in place on
// the track's one cursor; throws Fault at the first fault. A chunk that
// runs past the end of the file is read up to there, its whole events
// kept, and then `cut` is thrown. Notes go to `notes`, unless it is null; a
// cursor that only checks the track keeps no bytes of its messages.
class SysexCursor {
public:
    SysexCursor(const uint8_t* file, std::size_t begin, std::size_t end, std::optional<InputNote> cut,
                NoteSink* notes, bool keepBytes, bool watchVoices)
        : file_(file), events_(file, begin, end), end_(end), cut_(std::move(cut)), notes_(notes),
          keepBytes_(keepBytes), watchVoices_(watchVoices) {}

    // The next message or tempo change into `event`; false at the track's end.
    // Walking (the second pass, not the first that checks the track), also
    // a voice select when watched, and the end after the tick StopAfter set:
    // the first pass pays nothing for them.
    template <bool kWalking>
    bool Step(TrackEvent& event) {
        while (true) {
            if (pending_) {
                if (TakePending(event)) return true;
                continue;
            }
            FileEvent e{};
            if (ended_ || !NextEvent(e)) {
                if (!finished_) Finish();
                return false;
            }
            const std::size_t start = e.offset;
            tick_ = e.tick;
            if (kWalking && tick_ > stopAfter_) {
                // Past the file's last message: nothing here is wanted.
                ended_ = finished_ = true;
                return false;
            }
            if (e.status < 0xF0) {
                ++channelMessages_;
                if (firstOther_ == 0) firstOther_ = start;
                if (kWalking && watchVoices_ && IsVoiceSelect(e.status, file_[e.data])) {
                    const uint8_t data2 = e.length == 2 ? file_[e.data + 1] : 0;
                    event = {TrackEvent::Kind::VoiceSelect, tick_, start, 0,
                             uint32_t{e.status} << 16 | uint32_t{file_[e.data]} << 8 | data2};
                    return true;
                }
            } else if (e.status == kMeta) {
                if (e.metaType == kMetaEndOfTrack) {
                    ended_ = true;
                    continue;
                }
                // A tempo event is counted too: a track of tempo events alone holds meta events.
                ++metaEvents_;
                if (firstOther_ == 0) firstOther_ = start;
                if (e.metaType == kMetaTempo && e.length == 3) {
                    event = {TrackEvent::Kind::Tempo, tick_, start, BigEndian(file_ + e.data, 3), 0};
                    return true;
                }
            } else {
                // A SysEx or escape event.
                if (e.status == kSysexStart) {
                    if (open_) Fail(openOffset_, "the SysEx message has no F7: another begins at offset " +
                                                     std::to_string(start));
                    Open(start);
                    if (keepBytes_) message_.push_back(kSysexStart);
                }
                pending_ = true;
                pendingFrom_ = pendingAt_ = e.data;
                pendingEnd_ = e.data + e.length;
                pendingEvent_ = start;
                pendingStatus_ = e.status;
            }
        }
    }

    // The channel messages Step has passed.
    uint64_t ChannelMessages() const { return channelMessages_; }

    // The track ends, for Step, at its first event after `tick`.
    void StopAfter(uint64_t tick) { stopAfter_ = tick; }

    // The message Step gave last, F0 to F7.
    const uint8_t* MessageBytes() const { return message_.data(); }
    std::size_t MessageSize() const { return message_.size(); }

    // The note on what the track held besides SysEx, once it has been read.
    void Summarize() const {
        if (notes_) notes_->TrackCounted(firstOther_, channelMessages_, metaEvents_);
    }

    TrackEvent current{};  // what Step gave last, while the track waits in a merge

private:
    void Open(std::size_t offset) {
        open_ = true;
        openOffset_ = offset;
        message_.clear();
    }

    // The data of the SysEx or escape event being read, up to the current
    // position: it continues the open message, and each F7 ends one, so that
    // an event may hold several messages, each at the event's tick. An F0
    // where no message is open begins one; other bytes there are noted.
    // True with a whole message; false at the end of the data. Inlined in
    // each pass's Step, as the hottest loop of reading a file.
    [[gnu::always_inline]] bool TakePending(TrackEvent& event) {
        while (pendingAt_ < pendingEnd_) {
            if (!open_) {
                if (file_[pendingAt_] == kSysexStart) {
                    Open(pendingAt_ == pendingFrom_ ? pendingEvent_ : pendingAt_);
                } else {
                    const std::size_t stray = pendingAt_;
                    while (pendingAt_ < pendingEnd_ && file_[pendingAt_] != kSysexStart) ++pendingAt_;
                    if (!notes_) continue;
                    if (stray == pendingFrom_ && pendingAt_ == pendingEnd_ && pendingStatus_ == kSysexEscape) {
                        notes_->Note(pendingEvent_, "an escape event of " + std::to_string(pendingAt_ - stray) +
                                                        " bytes, not a SysEx message");
                    } else {
                        notes_->Note(stray, std::to_string(pendingAt_ - stray) +
                                                " bytes outside any SysEx message, skipped");
                    }
                    continue;
                }
            }
            const void* f7 = std::memchr(file_ + pendingAt_, kSysexEnd, pendingEnd_ - pendingAt_);
            const std::size_t stop =
                f7 ? static_cast<std::size_t>(static_cast<const uint8_t*>(f7) - file_) + 1 : pendingEnd_;
            if (keepBytes_) message_.insert(message_.end(), file_ + pendingAt_, file_ + stop);
            pendingAt_ = stop;
            if (f7) {
                open_ = false;
                event = {TrackEvent::Kind::Message, tick_, openOffset_, 0, 0};
                return true;
            }
        }
        pending_ = false;
        if (notes_ && pendingStatus_ == kSysexEscape && pendingFrom_ == pendingEnd_ && !open_) {
            notes_->Note(pendingEvent_, "an escape event of 0 bytes, not a SysEx message");
        }
        return false;
    }

    // The end of the track's events: a message left open or a cut chunk is
    // the fault, a missing end of track a note.
    void Finish() {
        finished_ = true;
        if (open_) RanOut(openOffset_, "the SysEx message has no F7: its track ends");
        if (cut_) throw Fault{*cut_};
        if (!ended_ && notes_) notes_->Note(end_, "the track has no end-of-track event");
    }

    [[noreturn]] void Fail(std::size_t offset, const std::string& what) { throw Fault{{offset, what}}; }

    // The data ran out: in a cut chunk, the cut is the fault.
    [[noreturn]] void RanOut(std::size_t offset, const std::string& what) {
        if (cut_) throw Fault{*cut_};
        Fail(offset, what);
    }

    // The cursor's next event; its fault where the data ran out in a cut
    // chunk is the cut.
    bool NextEvent(FileEvent& e) {
        try {
            return events_.Next(e);
        } catch (const TrackFault& f) {
            if (f.ranOut) RanOut(f.note.offset, f.note.text);
            throw Fault{f.note};
        }
    }

    const uint8_t* file_;
    smf::TrackCursor events_;
    std::size_t end_;
    std::optional<InputNote> cut_;
    NoteSink* notes_;
    bool keepBytes_;
    bool watchVoices_;
    uint64_t stopAfter_ = ~uint64_t{0};
    uint64_t tick_ = 0;      // of the event read last
    bool ended_ = false;     // its end-of-track event was read
    bool finished_ = false;  // and what its end says was said
    // A message whose F7 is still to come, its bytes so far.
    bool open_ = false;
    std::size_t openOffset_ = 0;
    std::vector<uint8_t> message_;
    // The data of the SysEx or escape event being taken apart.
    bool pending_ = false;
    std::size_t pendingFrom_ = 0, pendingAt_ = 0, pendingEnd_ = 0, pendingEvent_ = 0;
    uint8_t pendingStatus_ = 0;
    uint64_t channelMessages_ = 0;
    uint64_t metaEvents_ = 0;
    std::size_t firstOther_ = 0;
};

// Milliseconds in tenths, rounded half up, for ticks asked in time order
// beside the tempo changes, also in time order: the running total of the
// time before the last change is all the map it needs.
class Clock {
public:
    explicit Clock(uint16_t division) : division_(division) {}

    // Of several changes at one tick the last one holds.
    void Tempo(uint64_t tick, uint32_t microsecondsPerQuarter) {
        scaledBefore_ = SaturatingMulAdd(tick - tick_, tempo_, scaledBefore_);
        tick_ = tick;
        tempo_ = microsecondsPerQuarter;
    }

    uint64_t TenthsOfMs(uint64_t tick) const {
        if (division_ & 0x8000) {
            // Frames a second (29 means 29.97) times ticks a frame.
            const int fps = -static_cast<int8_t>(division_ >> 8);
            const uint64_t perFrame = division_ & 0xFF;
            const uint64_t num = SaturatingMulAdd(tick, fps == 29 ? 10000 * 1001 : 10000, 0);
            const uint64_t den = (fps == 29 ? 30000 : static_cast<uint64_t>(fps)) * perFrame;
            return den == 0 ? 0 : num / den + (num % den >= den - den / 2 ? 1 : 0);
        }
        // Microseconds times ticks per quarter note.
        const uint64_t scaled = SaturatingMulAdd(tick - tick_, tempo_, scaledBefore_);
        const uint64_t den = static_cast<uint64_t>(division_ == 0 ? 1 : division_) * 100;
        return scaled / den + (scaled % den >= den - den / 2 ? 1 : 0);
    }

private:
    uint16_t division_;
    uint64_t tick_ = 0;                 // of the last tempo change
    uint32_t tempo_ = kDefaultTempo;    // microseconds a quarter from there
    uint64_t scaledBefore_ = 0;         // microseconds times ticks per quarter before it
};

// The file's structure is read first, track by track: that pass gives the
// notes and finds the fault, and keeps the tracks that hold messages or
// tempo changes. Those are then walked side by side, the earliest event
// next (at one tick, the earlier track first), each message timed through
// the tempo changes met on the way.
class SmfReader final : public SysexReader {
public:
    SmfReader(const uint8_t* bytes, std::size_t size, NoteSink& notes, VoiceSelectSink* selects)
        : selects_(selects), clock_(480) {
        uint16_t division = 480;
        try {
            ReadStructure(bytes, size, notes, division);
        } catch (const Fault& b) {
            broken_ = b.note;
        }
        clock_ = Clock(division);
        // A voice select after the file's last message tells its watcher
        // nothing more: the walk ends there, so that the notes of a song's
        // tracks after its start are not walked again.
        if (selects_ && !lastMessage_) tracks_.clear();
        cursors_.reserve(tracks_.size());
        for (Track& t : tracks_) {
            cursors_.emplace_back(bytes, t.begin, t.end, std::move(t.cut), nullptr, true, selects_ != nullptr);
            if (selects_) cursors_.back().StopAfter(*lastMessage_);
        }
        tracks_.clear();
        waiting_.reserve(cursors_.size());
        for (std::size_t i = 0; i < cursors_.size(); ++i) Advance(i);
    }

    bool Next(SysexView& message) override {
        if (handedOut_ < cursors_.size()) Advance(handedOut_);
        handedOut_ = kNone;
        while (!waiting_.empty()) {
            std::pop_heap(waiting_.begin(), waiting_.end(), Later);
            const std::size_t i = waiting_.back().track;
            waiting_.pop_back();
            const SysexCursor& c = cursors_[i];
            if (c.current.kind == TrackEvent::Kind::Tempo) {
                clock_.Tempo(c.current.tick, c.current.microsecondsPerQuarter);
                Advance(i);
                continue;
            }
            if (c.current.kind == TrackEvent::Kind::VoiceSelect) {
                const uint32_t v = c.current.voiceSelect;
                selects_->VoiceSelect(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8 & 0x7F),
                                      static_cast<uint8_t>(v & 0x7F));
                Advance(i);
                continue;
            }
            message = {c.current.offset, clock_.TenthsOfMs(c.current.tick), c.MessageBytes(), c.MessageSize(),
                       c.current.tick};
            handedOut_ = i;
            return true;
        }
        return false;
    }

    const std::optional<InputNote>& Broken() const override { return broken_; }

private:
    struct Track {
        std::size_t begin, end;
        std::optional<InputNote> cut;
    };
    struct Waiting {
        uint64_t tick;
        std::size_t track;
    };
    static bool Later(const Waiting& a, const Waiting& b) {
        return a.tick != b.tick ? a.tick > b.tick : a.track > b.track;
    }
    static constexpr std::size_t kNone = ~std::size_t{0};

    void ReadStructure(const uint8_t* bytes, std::size_t size, NoteSink& notes, uint16_t& division) {
        if (!LooksLikeSmf(bytes, size)) throw Fault{{0, "the file does not begin with an MThd chunk"}};
        if (size < kChunkHeader + kHeaderData) throw Fault{{0, "the MThd chunk is cut short"}};
        const uint32_t headerLength = BigEndian(bytes + 4, 4);
        if (headerLength < kHeaderData || headerLength > size - kChunkHeader)
            throw Fault{
                {4, "the MThd chunk's length " + std::to_string(headerLength) + " does not fit the file"}};
        const uint32_t format = BigEndian(bytes + 8, 2);
        const uint32_t tracks = BigEndian(bytes + 10, 2);
        division = static_cast<uint16_t>(BigEndian(bytes + 12, 2));
        if (format > 2) throw Fault{{8, "format " + std::to_string(format) + " is no MIDI file format"}};
        if (format == 2) notes.Note(8, "format 2: its tracks are read as if played together");
        if ((division & 0x8000) == 0 && division == 0) throw Fault{{12, "zero ticks per quarter note"}};
        if ((division & 0x8000) != 0 && (division & 0xFF) == 0) throw Fault{{12, "zero ticks a frame"}};
        std::size_t at = kChunkHeader + headerLength;
        uint32_t found = 0;
        // As common readers do, the tracks that the header names are read,
        // and what lies after them is told of, not read.
        while (at < size && found < tracks) {
            if (size - at < kChunkHeader) break;  // a track is missing: the fault below, and the bytes told of
            const uint8_t* id = bytes + at;
            const uint32_t length = BigEndian(bytes + at + 4, 4);
            for (int k = 0; k < 4; ++k) {
                if (id[k] < 0x20 || id[k] > 0x7E) throw Fault{{at, "a chunk whose type is not four letters"}};
            }
            std::optional<InputNote> cut;
            std::size_t end = at + kChunkHeader + length;
            if (length > size - at - kChunkHeader) {
                cut = InputNote{at, "the chunk's length " + std::to_string(length) + " runs past the end of the file"};
                end = size;
            }
            if (std::memcmp(id, "MTrk", 4) == 0) {
                ++found;
                ReadTrack(bytes, at + kChunkHeader, end, std::move(cut), notes);
            } else {
                if (cut) throw Fault{*cut};
                std::string what = "a chunk \"";
                what.append(reinterpret_cast<const char*>(id), 4);
                what += "\", skipped";
                notes.Note(at, what);
            }
            at = end;
        }
        DescribeRest(bytes, at, size, tracks, RestFate::Skipped,
                     [&](std::size_t offset, const std::string& text) { notes.Note(offset, text); });
        // A track that is missing was lost, as when a file is cut.
        if (found < tracks)
            throw Fault{{10, "the header names " + std::to_string(tracks) + " tracks, the file holds " +
                                 std::to_string(found)}};
    }

    // One track through, its notes given; kept for the walk when it holds
    // a message or a tempo change (or, watching voices, a channel message)
    // before its end or its fault. This pass looks at no voice select, so
    // that watching costs nothing on the tracks' events.
    void ReadTrack(const uint8_t* bytes, std::size_t begin, std::size_t end, std::optional<InputNote> cut,
                   NoteSink& notes) {
        SysexCursor cursor(bytes, begin, end, cut, &notes, false, selects_ != nullptr);
        bool holds = false;
        const auto kept = [&] { return holds || (selects_ && cursor.ChannelMessages() > 0); };
        try {
            TrackEvent event;
            while (cursor.Step<false>(event)) {
                holds = true;
                if (event.kind == TrackEvent::Kind::Message)
                    lastMessage_ = std::max(lastMessage_.value_or(0), event.tick);
            }
        } catch (const Fault&) {
            cursor.Summarize();
            if (kept()) tracks_.push_back({begin, end, std::move(cut)});
            throw;
        }
        cursor.Summarize();
        if (kept()) tracks_.push_back({begin, end, std::move(cut)});
    }

    // Track i's next event into the waiting ones; its fault, already
    // reported by the first pass, ends it.
    void Advance(std::size_t i) {
        SysexCursor& c = cursors_[i];
        try {
            if (c.Step<true>(c.current)) {
                waiting_.push_back({c.current.tick, i});
                std::push_heap(waiting_.begin(), waiting_.end(), Later);
            }
        } catch (const Fault&) {
        }
    }

    VoiceSelectSink* selects_;   // null: channel messages are only counted
    std::optional<uint64_t> lastMessage_;  // the tick of the file's last message, if it has one
    std::vector<Track> tracks_;  // to walk, until the cursors take them
    std::vector<SysexCursor> cursors_;
    std::vector<Waiting> waiting_;  // a heap, the earliest event on top
    std::size_t handedOut_ = kNone;  // the track whose message Next gave last
    Clock clock_;
    std::optional<InputNote> broken_;
};

}  // namespace

bool LooksLikeSmf(const uint8_t* bytes, std::size_t size) {
    return size >= 4 && std::memcmp(bytes, "MThd", 4) == 0;
}

std::unique_ptr<SysexReader> OpenSmf(const uint8_t* bytes, std::size_t size, NoteSink& notes) {
    return std::make_unique<SmfReader>(bytes, size, notes, nullptr);
}

std::unique_ptr<SysexReader> OpenSmfWatchingVoices(const uint8_t* bytes, std::size_t size, NoteSink& notes,
                                                   VoiceSelectSink& selects) {
    return std::make_unique<SmfReader>(bytes, size, notes, &selects);
}

}  // namespace midi

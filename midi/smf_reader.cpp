#include <algorithm>
#include <cstdio>
#include <cstring>

#include "midi/midi_input.h"
#include "midi/smf_format.h"

namespace midi {

namespace {

using namespace smf;

uint32_t BigEndian(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | p[i];
    return v;
}

std::string HexByte(uint8_t b) {
    char two[8];
    std::snprintf(two, sizeof two, "0x%02X", b);
    return two;
}

// a * b + c, held at the largest value rather than wrapping, so that the
// times of an absurdly long file still never go backwards.
uint64_t SaturatingMulAdd(uint64_t a, uint64_t b, uint64_t c) {
    constexpr uint64_t kMax = ~uint64_t{0};
    if (b != 0 && a > (kMax - c) / b) return kMax;
    return a * b + c;
}

struct TimedSysex {
    uint64_t tick;
    FoundSysex found;
};

struct TempoChange {
    uint64_t tick;
    uint32_t microsecondsPerQuarter;
};

struct Broken {
    InputNote note;
};

// One MTrk chunk's events; throws Broken at the first fault. A chunk that
// runs past the end of the file is read up to there, its whole events kept,
// and then `cut` is thrown.
class TrackReader {
public:
    TrackReader(const uint8_t* file, std::size_t begin, std::size_t end, std::optional<InputNote> cut)
        : file_(file), at_(begin), end_(end), cut_(std::move(cut)) {}

    void Read(std::vector<TimedSysex>& sysex, std::vector<TempoChange>& tempi, MidiInput& input) {
        try {
            ReadEvents(sysex, tempi, input);
        } catch (const Broken&) {
            Summarize(input);
            throw;
        }
        Summarize(input);
    }

private:
    void ReadEvents(std::vector<TimedSysex>& sysex, std::vector<TempoChange>& tempi, MidiInput& input) {
        uint64_t tick = 0;
        uint8_t running = 0;
        bool ended = false;
        while (at_ < end_ && !ended) {
            const std::size_t event = at_;
            tick += VarLength(event);
            Need(1, event);
            uint8_t status = file_[at_];
            if (status < 0x80) {
                if (running == 0) Fail(event, "a data byte " + HexByte(status) + " where an event's status belongs");
                status = running;
            } else {
                ++at_;
            }
            if (status < 0xF0) {
                running = status;
                const std::size_t n = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
                Need(n, event);
                for (std::size_t k = 0; k < n; ++k) {
                    if (file_[at_ + k] >= 0x80) Fail(event, "a status byte inside a channel message");
                }
                at_ += n;
                ++channelMessages_;
                if (firstOther_ == 0) firstOther_ = event;
            } else if (status == kMeta) {
                Need(1, event);
                const uint8_t type = file_[at_++];
                const std::size_t length = Data(event);
                if (type == kMetaTempo && length == 3) {
                    tempi.push_back({tick, BigEndian(file_ + at_ - 3, 3)});
                } else if (type == kMetaEndOfTrack) {
                    ended = true;
                } else {
                    ++metaEvents_;
                    if (firstOther_ == 0) firstOther_ = event;
                }
            } else if (status == kSysexStart || status == kSysexEscape) {
                const std::size_t length = Data(event);
                if (status == kSysexStart) {
                    if (open_) Fail(open_->offset, "the SysEx message has no F7: another begins at offset " +
                                                       std::to_string(event));
                    open_ = FoundSysex{event, std::nullopt, {kSysexStart}};
                }
                TakeSysexData(event, status, at_ - length, tick, sysex, input);
            } else {
                Fail(event, "the status byte " + HexByte(status) + " is no event of a MIDI file");
            }
        }
        if (open_) RanOut(open_->offset, "the SysEx message has no F7: its track ends");
        if (cut_) throw Broken{*cut_};
        if (!ended) input.notes.push_back({end_, "the track has no end-of-track event"});
    }

    // The data of a SysEx or escape event, from `from` to the current
    // position: it continues the open message, and each F7 ends one, so that
    // an event may hold several messages, each at the event's tick. An F0
    // where no message is open begins one; other bytes there are noted.
    void TakeSysexData(std::size_t event, uint8_t status, std::size_t from, uint64_t tick,
                       std::vector<TimedSysex>& sysex, MidiInput& input) {
        std::size_t k = from;
        while (k < at_) {
            if (!open_) {
                if (file_[k] == kSysexStart) {
                    open_ = FoundSysex{k == from ? event : k, std::nullopt, {}};
                } else {
                    const std::size_t stray = k;
                    while (k < at_ && file_[k] != kSysexStart) ++k;
                    if (stray == from && k == at_ && status == kSysexEscape) {
                        input.notes.push_back({event, "an escape event of " + std::to_string(k - stray) +
                                                          " bytes, not a SysEx message"});
                    } else {
                        input.notes.push_back({stray, std::to_string(k - stray) +
                                                          " bytes outside any SysEx message, skipped"});
                    }
                    continue;
                }
            }
            const void* f7 = std::memchr(file_ + k, kSysexEnd, at_ - k);
            const std::size_t stop = f7 ? static_cast<std::size_t>(static_cast<const uint8_t*>(f7) - file_) + 1 : at_;
            open_->bytes.insert(open_->bytes.end(), file_ + k, file_ + stop);
            k = stop;
            if (f7) {
                sysex.push_back({tick, std::move(*open_)});
                open_.reset();
            }
        }
        if (status == kSysexEscape && from == at_ && !open_) {
            input.notes.push_back({event, "an escape event of 0 bytes, not a SysEx message"});
        }
    }

    void Summarize(MidiInput& input) const {
        if (channelMessages_ + metaEvents_ > 0) {
            input.notes.push_back({firstOther_, std::to_string(channelMessages_) + " channel messages and " +
                                                    std::to_string(metaEvents_) +
                                                    " meta events in this track, not SysEx, skipped"});
        }
    }

    [[noreturn]] void Fail(std::size_t offset, const std::string& what) { throw Broken{{offset, what}}; }

    // The data ran out: in a cut chunk, the cut is the fault.
    [[noreturn]] void RanOut(std::size_t offset, const std::string& what) {
        if (cut_) throw Broken{*cut_};
        Fail(offset, what);
    }

    void Need(std::size_t n, std::size_t event) {
        if (end_ - at_ < n) RanOut(event, "the event runs past the end of its track");
    }

    // At most four bytes, as MIDI files allow.
    uint32_t VarLength(std::size_t event) {
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            Need(1, event);
            const uint8_t b = file_[at_++];
            v = v << 7 | (b & 0x7F);
            if ((b & 0x80) == 0) return v;
        }
        Fail(event, "a length or delta time of more than four bytes");
    }

    // A length and that many bytes, which are skipped; returns the length.
    std::size_t Data(std::size_t event) {
        const std::size_t length = VarLength(event);
        Need(length, event);
        at_ += length;
        return length;
    }

    const uint8_t* file_;
    std::size_t at_;
    std::size_t end_;
    std::optional<InputNote> cut_;
    std::optional<FoundSysex> open_;  // a message whose F7 is still to come
    uint64_t channelMessages_ = 0;
    uint64_t metaEvents_ = 0;
    std::size_t firstOther_ = 0;
};

// Milliseconds in tenths, rounded half up, for ticks asked in time order.
// Each tempo segment keeps the running total of the time before it, and a
// cursor moves along the segments beside the ticks, so that a long tempo
// map costs one walk, not one walk per message.
class Clock {
public:
    Clock(uint16_t division, std::vector<TempoChange> tempi) : division_(division) {
        const auto earlier = [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; };
        if (!std::is_sorted(tempi.begin(), tempi.end(), earlier)) std::stable_sort(tempi.begin(), tempi.end(), earlier);
        segments_.reserve(tempi.size() + 1);
        segments_.push_back({0, kDefaultTempo, 0});
        for (const TempoChange& t : tempi) {
            const Segment& last = segments_.back();
            segments_.push_back({t.tick, t.microsecondsPerQuarter, SaturatingMulAdd(t.tick - last.tick, last.tempo,
                                                                                     last.scaledBefore)});
        }
    }

    uint64_t TenthsOfMs(uint64_t tick) {
        if (division_ & 0x8000) {
            // Frames a second (29 means 29.97) times ticks a frame.
            const int fps = -static_cast<int8_t>(division_ >> 8);
            const uint64_t perFrame = division_ & 0xFF;
            const uint64_t num = SaturatingMulAdd(tick, fps == 29 ? 10000 * 1001 : 10000, 0);
            const uint64_t den = (fps == 29 ? 30000 : static_cast<uint64_t>(fps)) * perFrame;
            return den == 0 ? 0 : num / den + (num % den >= den - den / 2 ? 1 : 0);
        }
        // Microseconds times ticks per quarter note. Of several tempo events
        // at one tick the last one holds.
        if (tick < segments_[at_].tick) at_ = 0;
        while (at_ + 1 < segments_.size() && segments_[at_ + 1].tick <= tick) ++at_;
        const Segment& s = segments_[at_];
        const uint64_t scaled = SaturatingMulAdd(tick - s.tick, s.tempo, s.scaledBefore);
        const uint64_t den = static_cast<uint64_t>(division_ == 0 ? 1 : division_) * 100;
        return scaled / den + (scaled % den >= den - den / 2 ? 1 : 0);
    }

private:
    struct Segment {
        uint64_t tick;          // where its tempo begins
        uint32_t tempo;         // microseconds a quarter
        uint64_t scaledBefore;  // microseconds times ticks per quarter before `tick`
    };

    uint16_t division_;
    std::vector<Segment> segments_;
    std::size_t at_ = 0;  // the segment of the tick asked last
};

}  // namespace

bool LooksLikeSmf(const uint8_t* bytes, std::size_t size) {
    return size >= 4 && std::memcmp(bytes, "MThd", 4) == 0;
}

MidiInput ReadSmf(const uint8_t* bytes, std::size_t size) {
    MidiInput input;
    std::vector<TimedSysex> sysex;
    std::vector<TempoChange> tempi;
    uint16_t division = 480;
    try {
        if (!LooksLikeSmf(bytes, size)) throw Broken{{0, "the file does not begin with an MThd chunk"}};
        if (size < kChunkHeader + kHeaderData) throw Broken{{0, "the MThd chunk is cut short"}};
        const uint32_t headerLength = BigEndian(bytes + 4, 4);
        if (headerLength < kHeaderData || headerLength > size - kChunkHeader)
            throw Broken{{4, "the MThd chunk's length " + std::to_string(headerLength) + " does not fit the file"}};
        const uint32_t format = BigEndian(bytes + 8, 2);
        const uint32_t tracks = BigEndian(bytes + 10, 2);
        division = static_cast<uint16_t>(BigEndian(bytes + 12, 2));
        if (format > 2) throw Broken{{8, "format " + std::to_string(format) + " is no MIDI file format"}};
        if (format == 2) input.notes.push_back({8, "format 2: its tracks are read as if played together"});
        if ((division & 0x8000) == 0 && division == 0) throw Broken{{12, "zero ticks per quarter note"}};
        if ((division & 0x8000) != 0 && (division & 0xFF) == 0) throw Broken{{12, "zero ticks a frame"}};
        std::size_t at = kChunkHeader + headerLength;
        uint32_t found = 0;
        while (at < size) {
            if (size - at < kChunkHeader) throw Broken{{at, "a chunk header is cut short"}};
            const uint8_t* id = bytes + at;
            const uint32_t length = BigEndian(bytes + at + 4, 4);
            for (int k = 0; k < 4; ++k) {
                if (id[k] < 0x20 || id[k] > 0x7E) throw Broken{{at, "a chunk whose type is not four letters"}};
            }
            std::optional<InputNote> cut;
            std::size_t end = at + kChunkHeader + length;
            if (length > size - at - kChunkHeader) {
                cut = InputNote{at, "the chunk's length " + std::to_string(length) + " runs past the end of the file"};
                end = size;
            }
            if (std::memcmp(id, "MTrk", 4) == 0) {
                ++found;
                TrackReader(bytes, at + kChunkHeader, end, std::move(cut)).Read(sysex, tempi, input);
            } else {
                if (cut) throw Broken{*cut};
                std::string what = "a chunk \"";
                what.append(reinterpret_cast<const char*>(id), 4);
                what += "\", skipped";
                input.notes.push_back({at, what});
            }
            at = end;
        }
        const std::string counts =
            "the header names " + std::to_string(tracks) + " tracks, the file holds " + std::to_string(found);
        // A track that is missing was lost, as when a file is cut.
        if (found < tracks) throw Broken{{10, counts}};
        if (found > tracks) input.notes.push_back({10, counts});
    } catch (const Broken& b) {
        input.broken = b.note;
    }
    // Tracks are merged by time; a single track is in order already.
    const auto earlier = [](const TimedSysex& a, const TimedSysex& b) { return a.tick < b.tick; };
    if (!std::is_sorted(sysex.begin(), sysex.end(), earlier)) std::stable_sort(sysex.begin(), sysex.end(), earlier);
    Clock clock(division, std::move(tempi));
    input.messages.reserve(sysex.size());
    for (TimedSysex& t : sysex) {
        t.found.tenthsOfMs = clock.TenthsOfMs(t.tick);
        input.messages.push_back(std::move(t.found));
    }
    return input;
}

}  // namespace midi

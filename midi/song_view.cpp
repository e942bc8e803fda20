#include "midi/song_view.h"

#include <algorithm>
#include <numeric>

#include "midi/smf_format.h"

namespace midi {

namespace {

using namespace smf;

constexpr uint8_t kMetaTimeSignature = 0x58;
// Denominators are powers of two; past this one a bar is no length a song uses.
constexpr uint8_t kLargestDenominatorPower = 16;

constexpr std::size_t kNoTrack = ~std::size_t{0};

}  // namespace

// The messages of one track in its order, as decode's reader takes them: an
// F0 event begins a message, an F7 event continues the open one, each F7
// ends one, and bytes outside any message (an F7 event that continues
// nothing, the bytes after an F7 inside an event) are passed over up to an
// F0, which begins another.
const SongMessage* TrackMessageCursor::Next() {
    const SongTrack& track = song_->tracks[track_];
    for (; event_ < track.events.size(); ++event_, at_ = 0, begun_ = false) {
        const SongEvent& e = track.events[event_];
        if (e.status != kSysexStart && e.status != kSysexEscape) continue;
        const uint8_t* data = song_->Data(e);
        const EventRef ref{track_, event_};
        // Where a byte lies in what the event sends.
        const uint32_t first = e.status == kSysexStart ? 1 : 0;
        if (!begun_) {
            begun_ = true;
            if (e.status == kSysexStart) {
                if (!open_) open_.emplace();
                open_->tick = e.tick;
                open_->offset = e.offset;
                open_->bytes.assign(1, kSysexStart);
                open_->pieces.assign(1, {ref, 0, 1});
            }
        }
        while (at_ < e.length) {
            const uint8_t* k = data + at_;
            const uint8_t* end = data + e.length;
            if (!open_ || open_->bytes.empty()) {
                if (*k != kSysexStart) {
                    at_ = static_cast<uint32_t>(std::find(k, end, kSysexStart) - data);
                    continue;
                }
                if (!open_) open_.emplace();
                open_->tick = e.tick;
                open_->offset = k == data ? e.offset : e.data + static_cast<std::size_t>(k - data);
                open_->bytes.clear();
                open_->pieces.clear();
            }
            const uint8_t* f7 = std::find(k, end, kSysexEnd);
            const uint8_t* piece = f7 == end ? end : f7 + 1;
            open_->bytes.insert(open_->bytes.end(), k, piece);
            const uint32_t from = first + at_, to = first + static_cast<uint32_t>(piece - data);
            if (!open_->pieces.empty() && open_->pieces.back().event == ref) {
                open_->pieces.back().end = to;
            } else {
                open_->pieces.push_back({ref, from, to});
            }
            at_ = static_cast<uint32_t>(piece - data);
            if (f7 != end) {
                open_->tick = e.tick;
                // The message goes out; its buffers come back for the next.
                std::swap(done_, *open_);
                open_->bytes.clear();
                open_->pieces.clear();
                return &done_;
            }
        }
    }
    if (open_ && open_->bytes.empty()) open_.reset();
    return nullptr;
}

SongMessageWalk::SongMessageWalk(const Song& song) : handedOut_(kNoTrack) {
    // Every cursor in place before any message is taken: the messages live in them.
    cursors_.reserve(song.tracks.size());
    for (std::size_t t = 0; t < song.tracks.size(); ++t) cursors_.emplace_back(song, t);
    current_.resize(song.tracks.size());
    for (std::size_t t = 0; t < song.tracks.size(); ++t) Take(t);
}

void SongMessageWalk::Take(std::size_t track) {
    const SongMessage* m = cursors_[track].Next();
    if (!m) return;
    current_[track] = m;
    waiting_.push_back({m->tick, track});
    std::push_heap(waiting_.begin(), waiting_.end(), ComesAfter);
}

bool SongMessageWalk::ComesAfter(const Waiting& a, const Waiting& b) {
    return a.tick != b.tick ? a.tick > b.tick : a.track > b.track;
}

const SongMessage* SongMessageWalk::Next() {
    if (handedOut_ != kNoTrack) Take(handedOut_);
    handedOut_ = kNoTrack;
    if (waiting_.empty()) return nullptr;
    std::pop_heap(waiting_.begin(), waiting_.end(), ComesAfter);
    handedOut_ = waiting_.back().track;
    waiting_.pop_back();
    return current_[handedOut_];
}

std::vector<SongMessage> SongMessages(const Song& song) {
    std::vector<SongMessage> messages;
    for (std::size_t t = 0; t < song.tracks.size(); ++t) {
        TrackMessageCursor cursor(song, t);
        while (const SongMessage* m = cursor.Next()) messages.push_back(*m);
    }
    // Each track's come in time order: where one track holds them all, they are in order already.
    const auto earlier = [](const SongMessage& a, const SongMessage& b) { return a.tick < b.tick; };
    if (!std::is_sorted(messages.begin(), messages.end(), earlier))
        std::stable_sort(messages.begin(), messages.end(), earlier);
    return messages;
}

std::optional<uint64_t> OpenMessageTick(const Song& song, std::size_t track) {
    TrackMessageCursor cursor(song, track);
    while (cursor.Next()) {
    }
    const std::optional<SongMessage>& open = cursor.Open();
    if (!open) return std::nullopt;
    return song.tracks[track].events[open->pieces.front().event.index].tick;
}

std::optional<uint64_t> FirstChannelTick(const Song& song) {
    std::optional<uint64_t> first;
    for (const SongTrack& track : song.tracks) {
        for (const SongEvent& e : track.events) {
            if (e.status < 0xF0) {
                if (!first || e.tick < *first) first = e.tick;
                break;
            }
        }
    }
    return first;
}

BarStep WholeBars(const Song& song) {
    uint64_t numerator = 4, power = 2;
    for (const SongTrack& track : song.tracks) {
        for (const SongEvent& e : track.events) {
            if (e.tick > 0) break;
            if (e.status == kMeta && e.metaType == kMetaTimeSignature && e.length >= 2 && song.Data(e)[0] > 0 &&
                song.Data(e)[1] <= kLargestDenominatorPower) {
                numerator = song.Data(e)[0];
                power = song.Data(e)[1];
            }
        }
    }
    // A bar is numerator * 4 / 2^power quarter notes.
    const uint64_t quarters = numerator * 4 * (song.division & 0x7FFF);
    const uint64_t denominator = uint64_t{1} << power;
    const uint64_t common = std::gcd(quarters, denominator);
    return {denominator / common, quarters / common};
}

}  // namespace midi

#include "midi/song_edit.h"

#include <algorithm>
#include <deque>
#include <iterator>

#include "midi/smf_format.h"

namespace midi {

namespace {

using namespace smf;

// type   what it holds
constexpr uint8_t kSongDescriptions[] = {
    0x02,  // copyright
    0x03,  // sequence or track name
    0x04,  // instrument name
    0x08,  // program name
    0x09,  // device name
    0x20,  // the channel the track's meta and SysEx events belong to
    0x21,  // the port the track's events go to
    0x51,  // tempo
    0x54,  // SMPTE offset
    0x58,  // time signature
    0x59,  // key signature
};
static_assert(sizeof kSongDescriptions == 11);

}  // namespace

bool DescribesSong(const SongEvent& e) {
    return e.tick == 0 && e.status == kMeta &&
           std::find(std::begin(kSongDescriptions), std::end(kSongDescriptions), e.metaType) !=
               std::end(kSongDescriptions);
}

void MoveLater(Song& song, uint64_t ticks) {
    if (ticks == 0) return;
    if (song.firstNote) *song.firstNote += ticks;  // a note is no meta event: it moves
    for (SongTrack& track : song.tracks) {
        // What stays lies at tick 0, where the track begins: only those events are reordered.
        const auto atZero = std::find_if(track.events.begin(), track.events.end(),
                                         [](const SongEvent& e) { return e.tick > 0; });
        std::stable_partition(track.events.begin(), atZero, DescribesSong);
        for (SongEvent& e : track.events) {
            if (!DescribesSong(e)) e.tick += ticks;
        }
        track.endTick += ticks;
        track.rest.moved += ticks;
    }
}

namespace {

// One track's events, each keeping its place or going, less the pieces that
// `pieces` gives in the track's order (Peek, Pop); it is asked for those of
// an event before the event changes.
template <class Pieces>
void TakeOutOfTrack(Song& song, std::size_t track, Pieces& pieces) {
    std::vector<SongEvent>& events = song.tracks.at(track).events;
    std::vector<uint8_t> kept;
    std::size_t to = 0;
    for (std::size_t from = 0; from < events.size(); ++from) {
        SongEvent e = events[from];
        const MessagePiece* p = pieces.Peek(from);
        if (p && p->event.index == from) {
            // What the event sends, less the pieces that go.
            const uint8_t* data = song.Data(e);
            const uint32_t first = e.status == kSysexStart ? 1 : 0;
            const auto sent = [&](uint32_t at) { return at < first ? kSysexStart : data[at - first]; };
            const bool frontGoes = p->begin == 0;
            kept.clear();
            uint32_t at = 0;
            for (; p && p->event.index == from; p = pieces.Pop(from)) {
                for (; at < p->begin; ++at) kept.push_back(sent(at));
                at = std::max(at, p->end);
            }
            for (; at < first + e.length; ++at) kept.push_back(sent(at));
            if (kept.empty()) continue;
            if (frontGoes) e.status = kept.front() == kSysexStart ? kSysexStart : kSysexEscape;
            const std::size_t skip = e.status == kSysexStart ? 1 : 0;
            e.data = static_cast<uint32_t>(song.added.size());
            e.length = static_cast<uint32_t>(kept.size() - skip);
            e.added = true;
            song.added.insert(song.added.end(), kept.begin() + static_cast<std::ptrdiff_t>(skip), kept.end());
        }
        events[to++] = e;
    }
    events.resize(to);
}

// The pieces of a list, of one track, sorted.
class ListedPieces {
public:
    ListedPieces(std::vector<MessagePiece>::const_iterator from, std::vector<MessagePiece>::const_iterator to)
        : at_(from), end_(to) {}
    const MessagePiece* Peek(std::size_t) const { return at_ == end_ ? nullptr : &*at_; }
    const MessagePiece* Pop(std::size_t event) { return ++at_, Peek(event); }

private:
    std::vector<MessagePiece>::const_iterator at_, end_;
};

// The pieces of the messages that `goes` picks, found as the track is
// walked: every message that touches an event is read before the event
// changes, and the events read ahead are still as they were.
class PickedPieces {
public:
    PickedPieces(const Song& song, std::size_t track, const std::function<bool(const SongMessage&)>& goes)
        : cursor_(song, track), goes_(goes) {}
    const MessagePiece* Peek(std::size_t event) {
        while (!done_ && cursor_.Position() <= event) {
            const SongMessage* m = cursor_.Next();
            if (!m) {
                done_ = true;
            } else if (goes_(*m)) {
                pending_.insert(pending_.end(), m->pieces.begin(), m->pieces.end());
            }
        }
        return pending_.empty() ? nullptr : &pending_.front();
    }
    const MessagePiece* Pop(std::size_t event) {
        pending_.pop_front();
        return Peek(event);
    }

private:
    TrackMessageCursor cursor_;
    const std::function<bool(const SongMessage&)>& goes_;
    std::deque<MessagePiece> pending_;
    bool done_ = false;
};

}  // namespace

void TakeOut(Song& song, std::vector<MessagePiece> pieces) {
    const auto before = [](const MessagePiece& a, const MessagePiece& b) {
        if (a.event.track != b.event.track) return a.event.track < b.event.track;
        return a.event.index != b.event.index ? a.event.index < b.event.index : a.begin < b.begin;
    };
    // Messages of one track come in its order already.
    if (!std::is_sorted(pieces.begin(), pieces.end(), before)) std::sort(pieces.begin(), pieces.end(), before);
    for (auto p = pieces.begin(); p != pieces.end();) {
        const std::size_t track = p->event.track;
        auto end = p;
        while (end != pieces.end() && end->event.track == track) ++end;
        ListedPieces listed(p, end);
        TakeOutOfTrack(song, track, listed);
        p = end;
    }
}

void TakeOutMessages(Song& song, const std::function<bool(const SongMessage&)>& goes) {
    for (std::size_t t = 0; t < song.tracks.size(); ++t) {
        PickedPieces picked(song, t, goes);
        TakeOutOfTrack(song, t, picked);
    }
}

void AddSysex(Song& song, std::size_t track, const std::vector<std::vector<uint8_t>>& messages,
              const std::vector<uint64_t>& ticks, AtTickZero atZero) {
    // Merged from the back, in place: the track's events are not copied.
    std::vector<SongEvent>& events = song.tracks.at(track).events;
    const auto comesFirst = [&](const SongEvent& e, uint64_t tick) {
        if (e.tick != tick) return e.tick < tick;
        return tick != 0 || atZero == AtTickZero::AfterEvery || e.status == kMeta;
    };
    // Where each message goes among the old events: after `at[i]` of them.
    std::vector<std::size_t> at(messages.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        while (next < events.size() && comesFirst(events[next], ticks[i])) ++next;
        at[i] = next;
    }
    std::size_t old = events.size();
    events.resize(old + messages.size());
    for (std::size_t i = messages.size(); i-- > 0;) {
        for (; old > at[i]; --old) events[old + i] = events[old - 1];
        const std::vector<uint8_t>& m = messages[i];
        // The event holds the bytes after F0, the closing F7 included.
        events[at[i] + i] = SongEvent{ticks[i], kAddedEvent, static_cast<uint32_t>(song.added.size()),
                                      static_cast<uint32_t>(m.size() - 1), kSysexStart, 0, true};
        song.added.insert(song.added.end(), m.begin() + 1, m.end());
    }
}

}  // namespace midi

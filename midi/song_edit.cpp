#include "midi/song_edit.h"

#include <algorithm>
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
    for (SongTrack& track : song.tracks) {
        std::stable_partition(track.events.begin(), track.events.end(), DescribesSong);
        for (SongEvent& e : track.events) {
            if (!DescribesSong(e)) e.tick += ticks;
        }
        track.endTick += ticks;
        track.rest.moved += ticks;
    }
}

void TakeOut(Song& song, std::vector<MessagePiece> pieces) {
    const auto before = [](const MessagePiece& a, const MessagePiece& b) {
        if (a.event.track != b.event.track) return a.event.track < b.event.track;
        return a.event.index != b.event.index ? a.event.index < b.event.index : a.begin < b.begin;
    };
    // Messages of one track come in its order already.
    if (!std::is_sorted(pieces.begin(), pieces.end(), before)) std::sort(pieces.begin(), pieces.end(), before);
    std::vector<uint8_t> kept;
    for (auto p = pieces.begin(); p != pieces.end();) {
        std::vector<SongEvent>& events = song.tracks.at(p->event.track).events;
        const std::size_t track = p->event.track;
        // One pass over the track: each event keeps its place or goes.
        std::size_t to = p->event.index;
        for (std::size_t from = p->event.index; from < events.size(); ++from) {
            SongEvent e = events[from];
            if (p != pieces.end() && p->event.track == track && p->event.index == from) {
                // What the event sends, less the pieces that go.
                const uint8_t* data = song.Data(e);
                const uint32_t first = e.status == kSysexStart ? 1 : 0;
                const auto sent = [&](uint32_t at) { return at < first ? kSysexStart : data[at - first]; };
                const bool frontGoes = p->begin == 0;
                kept.clear();
                uint32_t at = 0;
                for (; p != pieces.end() && p->event.track == track && p->event.index == from; ++p) {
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
}

void AddSysex(Song& song, std::size_t track, const std::vector<std::vector<uint8_t>>& messages,
              const std::vector<uint64_t>& ticks, AtTickZero atZero) {
    std::vector<SongEvent>& old = song.tracks.at(track).events;
    std::vector<SongEvent> merged;
    merged.reserve(old.size() + messages.size());
    std::size_t next = 0;
    const auto comesFirst = [&](const SongEvent& e, uint64_t tick) {
        if (e.tick != tick) return e.tick < tick;
        return tick != 0 || atZero == AtTickZero::AfterEvery || e.status == kMeta;
    };
    for (std::size_t i = 0; i < messages.size(); ++i) {
        while (next < old.size() && comesFirst(old[next], ticks[i])) merged.push_back(old[next++]);
        const std::vector<uint8_t>& m = messages[i];
        // The event holds the bytes after F0, the closing F7 included.
        const SongEvent e{ticks[i], kAddedEvent, static_cast<uint32_t>(song.added.size()),
                          static_cast<uint32_t>(m.size() - 1), kSysexStart, 0, true};
        song.added.insert(song.added.end(), m.begin() + 1, m.end());
        merged.push_back(e);
    }
    merged.insert(merged.end(), old.begin() + static_cast<std::ptrdiff_t>(next), old.end());
    old.swap(merged);
}

}  // namespace midi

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

void TakeOut(Song& song, std::vector<EventRef> events) {
    std::sort(events.begin(), events.end(), [](const EventRef& a, const EventRef& b) {
        return a.track != b.track ? a.track < b.track : a.index < b.index;
    });
    events.erase(std::unique(events.begin(), events.end(),
                             [](const EventRef& a, const EventRef& b) {
                                 return a.track == b.track && a.index == b.index;
                             }),
                 events.end());
    // From the back, so that the indices still to go stay where they were.
    for (auto r = events.rbegin(); r != events.rend(); ++r) {
        std::vector<SongEvent>& list = song.tracks.at(r->track).events;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(r->index));
    }
}

void AddSysex(Song& song, std::size_t track, const std::vector<std::vector<uint8_t>>& messages,
              const std::vector<uint64_t>& ticks) {
    std::vector<SongEvent>& old = song.tracks.at(track).events;
    std::vector<SongEvent> merged;
    merged.reserve(old.size() + messages.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        while (next < old.size() && old[next].tick <= ticks[i]) merged.push_back(old[next++]);
        const std::vector<uint8_t>& m = messages[i];
        // The event holds the bytes after F0, the closing F7 included.
        const SongEvent e{ticks[i], kAddedEvent, static_cast<uint32_t>(song.bytes.size() + 1),
                          static_cast<uint32_t>(m.size() - 1), kSysexStart, 0};
        song.bytes.insert(song.bytes.end(), m.begin(), m.end());
        merged.push_back(e);
    }
    merged.insert(merged.end(), old.begin() + static_cast<std::ptrdiff_t>(next), old.end());
    old.swap(merged);
}

}  // namespace midi

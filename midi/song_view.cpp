#include "midi/song_view.h"

#include <algorithm>
#include <numeric>

#include "midi/smf_format.h"

namespace midi {

namespace {

using namespace smf;

constexpr uint8_t kMetaTimeSignature = 0x58;
constexpr uint8_t kNoteOn = 0x90;
// Denominators are powers of two; past this one a bar is no length a song uses.
constexpr uint8_t kLargestDenominatorPower = 16;

// The messages of one track in its order, as decode's reader takes them: an
// F0 event begins a message, an F7 event continues the open one, each F7
// ends one, and bytes outside any message (an F7 event that continues
// nothing, the bytes after an F7 inside an event) are passed over up to an
// F0, which begins another. Returns the message still open after the
// track's last event held.
std::optional<SongMessage> TrackMessages(const Song& song, std::size_t t, std::vector<SongMessage>& out) {
    const SongTrack& track = song.tracks[t];
    std::optional<SongMessage> open;
    for (std::size_t i = 0; i < track.events.size(); ++i) {
        const SongEvent& e = track.events[i];
        if (e.status != kSysexStart && e.status != kSysexEscape) continue;
        const uint8_t* data = song.Data(e);
        const uint8_t* end = data + e.length;
        const EventRef ref{t, i};
        // Where a byte lies in what the event sends.
        const uint32_t first = e.status == kSysexStart ? 1 : 0;
        const auto at = [&](const uint8_t* k) { return first + static_cast<uint32_t>(k - data); };
        if (e.status == kSysexStart) open = SongMessage{e.tick, e.offset, {kSysexStart}, {{ref, 0, 1}}};
        for (const uint8_t* k = data; k < end;) {
            if (!open) {
                if (*k != kSysexStart) {
                    k = std::find(k, end, kSysexStart);
                    continue;
                }
                const std::size_t offset = k == data ? e.offset : e.data + static_cast<std::size_t>(k - data);
                open = SongMessage{e.tick, offset, {}, {}};
            }
            const uint8_t* f7 = std::find(k, end, kSysexEnd);
            const uint8_t* piece = f7 == end ? end : f7 + 1;
            open->bytes.insert(open->bytes.end(), k, piece);
            if (!open->pieces.empty() && open->pieces.back().event == ref) {
                open->pieces.back().end = at(piece);
            } else {
                open->pieces.push_back({ref, at(k), at(piece)});
            }
            k = piece;
            if (f7 != end) {
                open->tick = e.tick;
                out.push_back(std::move(*open));
                open.reset();
            }
        }
    }
    return open;
}

}  // namespace

std::vector<SongMessage> SongMessages(const Song& song) {
    std::vector<SongMessage> messages;
    for (std::size_t t = 0; t < song.tracks.size(); ++t) TrackMessages(song, t, messages);
    // Each track's come in time order: where one track holds them all, they are in order already.
    const auto earlier = [](const SongMessage& a, const SongMessage& b) { return a.tick < b.tick; };
    if (!std::is_sorted(messages.begin(), messages.end(), earlier))
        std::stable_sort(messages.begin(), messages.end(), earlier);
    return messages;
}

std::optional<uint64_t> OpenMessageTick(const Song& song, std::size_t track) {
    std::vector<SongMessage> done;
    const std::optional<SongMessage> open = TrackMessages(song, track, done);
    if (!open) return std::nullopt;
    return song.tracks[track].events[open->pieces.front().event.index].tick;
}

bool IsNoteOn(const SongEvent& e, const Song& song) {
    return (e.status & 0xF0) == kNoteOn && e.length == 2 && song.Data(e)[1] > 0;
}

std::optional<uint64_t> FirstNoteTick(const Song& song) {
    std::optional<uint64_t> first;
    for (const SongTrack& track : song.tracks) {
        for (const SongEvent& e : track.events) {
            if (IsNoteOn(e, song)) {
                if (!first || e.tick < *first) first = e.tick;
                break;
            }
        }
    }
    return first;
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

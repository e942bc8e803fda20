// Edits of a song in absolute ticks: moving it later, taking events out,
// adding SysEx messages to a track.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "midi/song.h"
#include "midi/song_view.h"

namespace midi {

// A meta event at tick 0 that describes the song (tempo, time and key
// signature, names, copyright, SMPTE offset, and the channel and port that
// the track's events go to): it stays at tick 0 when the song moves.
bool DescribesSong(const SongEvent& e);

// Every event but those that describe the song, and the end of each track,
// `ticks` later; what stays at tick 0 comes first in its track.
void MoveLater(Song& song, uint64_t ticks);

// The messages' pieces named (as SongMessages gives them), from the events
// that hold them. An event left with nothing goes; one left with other
// bytes is written anew with them, in its place, so that decode's reader
// takes its other messages and bytes as before: as an F0 event where they
// begin with F0 after a piece at its front went, else with its own status.
// The messages taken out are whole ones, and none cuts off a message left
// open before it, which decode's reader refuses.
void TakeOut(Song& song, std::vector<MessagePiece> pieces);

// The same for every message that `goes` picks, found in one walk of each
// track: no list of them is held.
void TakeOutMessages(Song& song, const std::function<bool(const SongMessage&)>& goes);

// Where the messages that AddSysex puts at tick 0 go among the track's
// events there.
enum class AtTickZero {
    AfterEvery,     // after every event there
    AfterMetaOnly,  // before its first event that is not a meta event
};

// Each message (F0 ... F7) as an F0 event of track `track` at its tick, after
// every event of the track before that tick, and after every event at it
// but at tick 0 as `atZero` says; `ticks` never decrease.
void AddSysex(Song& song, std::size_t track, const std::vector<std::vector<uint8_t>>& messages,
              const std::vector<uint64_t>& ticks, AtTickZero atZero = AtTickZero::AfterEvery);

}  // namespace midi

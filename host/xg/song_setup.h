// A setup put into a song at its start, where the song keeps its own setup:
// the song's start is every event up to the tick of its first note, that
// tick included (a song without notes is all start).
//
// A whole setup (one that begins with XG System ON) replaces the song's:
// the resets and XG parameter changes of the song's start go, for every
// device number, and the setup's messages begin at tick 0, ahead of every
// event there but the meta events (so that SysEx the song kept there comes
// after the new reset, which would clear it); the song's first channel
// message must come no earlier than the setup's last message has been sent.
// An amendment (any other setup) takes out only the XG parameter changes of
// the song's start at the device numbers and addresses it sends, and comes
// 50 ms after the song's last reset there (to any device); the song's first
// note must come no earlier than its last message has been sent. Where that
// is not so, the song moves later by whole bars.
//
// Where the song's start, among its messages that no later reset clears
// (as decode --format setup carries them), holds messages of the setup
// already, in the setup's order (an XG change by its device number and
// address, the setup's reset as the start's last, any other message by its
// bytes), the setup is set in place instead: each message
// keeps its event, tick and place, with the setup's bytes where they
// differ, and nothing moves; a whole setup takes out the resets and XG
// changes there that it does not match, and leaves what comes before that
// reset as it is. The setup's other messages, new to the song, go into
// its first track after the start's own messages, by the rules of the
// song's start, where they have been sent by its first note and come after
// every message found in the setup's order, none of them a reset; where
// not, or where the setup shares nothing with the start but its reset, the
// setup goes in as a new one. So the song's own setup put back unchanged
// gives the song back byte for byte, and with a step added at its end, the
// song with that message added after its start's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "midi/song.h"

namespace zphost {

// A message of the song's start taken out: its events go, or where they
// hold other bytes too, are written anew without it.
struct TakenOut {
    std::size_t offset;           // as SongMessage's
    std::string what;             // the reset's name, or empty
    std::vector<uint8_t> bytes;   // F0 ... F7
};

// Where PutSetupIntoSong names each message it takes out, in time order,
// once it knows that the setup fits and before the song changes: a song
// may hold more of them than is worth keeping in a list.
class TakenOutSink {
public:
    // `what`: the reset's name, or null; `bytes`: F0 ... F7.
    virtual void Taken(std::size_t offset, const char* what, const std::vector<uint8_t>& bytes) = 0;

protected:
    ~TakenOutSink() = default;
};

// A sink that keeps them all.
class TakenOutList final : public TakenOutSink {
public:
    void Taken(std::size_t offset, const char* what, const std::vector<uint8_t>& bytes) override {
        list.push_back({offset, what ? what : "", bytes});
    }
    std::vector<TakenOut> list;
};

struct SetupInSong {
    std::size_t takenOut = 0;      // messages taken out
    bool inPlace = false;          // the setup was set in the song's start where it holds its messages
    std::size_t changed = 0;       // of those found there, the ones whose bytes changed
    std::size_t putIn = 0;         // the setup's messages new to the song, put in after the start's own
    // In place: for each of the setup's messages, the offset of the song's
    // message that it is, or kPutIn for one put in anew.
    static constexpr std::size_t kPutIn = ~std::size_t{0};
    std::vector<std::size_t> setAt;
    bool whole = false;            // the setup replaced the song's
    uint64_t leadInBars = 0;       // the song moved this much later
    uint64_t leadInTicks = 0;
    uint64_t leadInMicroseconds = 0;
    std::vector<uint64_t> ticks;   // of the setup's messages, in the first track (in place: where each is)
    uint64_t firstTick = 0;
    uint64_t lastTick = 0;
};

enum class SetupFit {
    Fits,
    LeadInTooShort,  // the bars asked for are too few: `barsNeeded` would do
    LeadInNotWhole,  // the bars asked for are no whole number of ticks: a multiple of `barsNeeded`
    NoRoom,          // no lead-in makes room: `why` says what stands in the way
};

struct SetupFault {
    SetupFit fit = SetupFit::Fits;
    uint64_t barsNeeded = 0;
    std::string why;  // what the setup must end before, or what stands in its way
};

// Puts `setup` (each message F0 ... F7) into `song`, a song of format 0 or
// 1 timed in ticks a quarter note, with the lead-in `leadInBars` or the
// fewest bars that make room. On a fault the song is left as it was.
SetupFault PutSetupIntoSong(midi::Song& song, const std::vector<std::vector<uint8_t>>& setup,
                            std::optional<uint64_t> leadInBars, SetupInSong& done, TakenOutSink* takenOut = nullptr);

}  // namespace zphost

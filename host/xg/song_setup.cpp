#include "host/xg/song_setup.h"

#include <algorithm>
#include <array>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "host/xg/device_resets.h"
#include "host/xg/message_timing.h"
#include "midi/song_edit.h"
#include "midi/song_view.h"
#include "midi/tempo_map.h"

namespace zphost {

namespace {

// F0 43 1n 4C a1 a2 a3 data... F7, with one data byte at least.
constexpr std::size_t kShortestChange = 9;
constexpr std::size_t kDevice = 2;
constexpr std::size_t kAddress = 4;

bool IsXgParameterChange(const std::vector<uint8_t>& m) {
    return m.size() >= kShortestChange && m[1] == 0x43 && (m[2] & 0xF0) == 0x10 && m[3] == 0x4C;
}

// The device number (the low nibble of 1n) and the address: a message to
// another device number sets another device's parameter.
uint32_t AddressOf(const std::vector<uint8_t>& m) {
    return static_cast<uint32_t>((m[kDevice] & 0x0F) << 24 | m[kAddress] << 16 | m[kAddress + 1] << 8 |
                                 m[kAddress + 2]);
}

// Past this a setup ends further from the song's start than the deltas of a
// MIDI file reach in any number of events a song has.
constexpr uint64_t kFarthestEnd = uint64_t{1} << 40;

// What the setup needs of the song, found before anything changes.
struct Plan {
    bool whole = false;
    std::set<uint32_t> sent;            // device numbers and addresses of the setup's XG changes
    std::optional<uint64_t> firstNote;
    std::optional<uint64_t> lastReset;  // kept in the song's start, before any lead-in
    std::optional<uint64_t> mustEndBy;  // the first channel message, or the first note
    std::vector<midi::TempoChange> tempo;
    midi::BarStep bars{1, 0};
    uint16_t ticksPerQuarter = 0;
    std::vector<BusySpan> busy;       // of the first track's messages in packets that stay
    std::optional<uint64_t> openFrom; // a message in packets there that goes on past the start
};

// Whether the setup takes the song's message out. Every message of an
// event goes or stays by these rules alone: an event that holds others too
// is written anew without it.
bool Goes(const Plan& plan, const midi::SongMessage& m) {
    if (plan.firstNote && m.tick > *plan.firstNote) return false;
    if (plan.whole && ResetOf(m.bytes.data(), m.bytes.size())) return true;
    return IsXgParameterChange(m.bytes) && (plan.whole || plan.sent.count(AddressOf(m.bytes)) > 0);
}

Plan MakePlan(const midi::Song& song, const std::vector<std::vector<uint8_t>>& setup) {
    Plan plan;
    plan.whole = !setup.empty() && IsXgSystemOn(setup.front());
    for (const std::vector<uint8_t>& m : setup) {
        if (IsXgParameterChange(m)) plan.sent.insert(AddressOf(m));
    }
    plan.firstNote = song.firstNote;
    midi::SongMessageWalk walk(song);
    while (const midi::SongMessage* message = walk.Next()) {
        const midi::SongMessage& m = *message;
        if (Goes(plan, m)) continue;
        const bool inStart = !plan.firstNote || m.tick <= *plan.firstNote;
        if (inStart && ResetOf(m.bytes.data(), m.bytes.size())) plan.lastReset = m.tick;
        // The setup's messages go into the first track, never between the
        // packets of a message of the song's that stays.
        const midi::EventRef& from = m.pieces.front().event;
        if (from.track == 0 && m.pieces.size() > 1 && song.tracks[0].events[from.index].tick < m.tick)
            plan.busy.push_back({song.tracks[0].events[from.index].tick, m.tick});
    }
    std::sort(plan.busy.begin(), plan.busy.end(), [](const BusySpan& a, const BusySpan& b) { return a.from < b.from; });
    // A message whose last packets come after the start, past what is held:
    // nothing of the setup may go after its first.
    if (!song.tracks.empty()) {
        if (const std::optional<uint64_t> open = midi::OpenMessageTick(song, 0)) {
            plan.busy.push_back({*open, midi::TempoMap::kNever});
            plan.openFrom = open;
        }
    }
    plan.mustEndBy = plan.whole ? midi::FirstChannelTick(song) : plan.firstNote;
    plan.tempo = midi::TempoChanges(song);
    plan.bars = midi::WholeBars(song);
    plan.ticksPerQuarter = song.division;
    return plan;
}

// The song's tempo map once it has moved `shift` ticks later: the tempo at
// tick 0 stays there, every later one moves.
midi::TempoMap MovedTempo(const Plan& plan, uint64_t shift) {
    std::vector<midi::TempoChange> moved = plan.tempo;
    for (midi::TempoChange& t : moved) t.tick += t.tick == 0 ? 0 : shift;
    return midi::TempoMap(plan.ticksPerQuarter, std::move(moved));
}

Placement Place(const Plan& plan, const std::vector<std::vector<uint8_t>>& setup, uint64_t shift) {
    const midi::TempoMap tempo = MovedTempo(plan, shift);
    const uint64_t start = !plan.whole && plan.lastReset ? ResetDone(tempo, *plan.lastReset + shift) : 0;
    std::vector<BusySpan> busy = plan.busy;
    for (BusySpan& b : busy) b = {b.from + shift, b.to == midi::TempoMap::kNever ? b.to : b.to + shift};
    return PlaceMessages(setup, tempo, start, busy);
}

bool Fits(const Plan& plan, const std::vector<std::vector<uint8_t>>& setup, uint64_t steps) {
    const uint64_t shift = steps * plan.bars.ticks;
    const Placement placed = Place(plan, setup, shift);
    return placed.end != midi::TempoMap::kNever && (!plan.mustEndBy || placed.end <= *plan.mustEndBy + shift);
}

// The fewest steps of whole bars that make room: each more makes no less
// room, so a search between none and enough finds it. Enough is a lead-in
// as long as the setup itself in the tempo at tick 0, unless the room is
// bound to the song's own reset, which moves with it.
std::optional<uint64_t> FewestSteps(const Plan& plan, const std::vector<std::vector<uint8_t>>& setup) {
    if (Fits(plan, setup, 0)) return 0;
    std::vector<midi::TempoChange> atStart;
    for (const midi::TempoChange& t : plan.tempo) {
        if (t.tick == 0) atStart.push_back(t);
    }
    const uint64_t alone = PlaceMessages(setup, midi::TempoMap(plan.ticksPerQuarter, atStart), 0).end;
    if (alone > kFarthestEnd || plan.bars.ticks == 0) return std::nullopt;
    uint64_t high = alone / plan.bars.ticks + 1;
    if (!Fits(plan, setup, high)) return std::nullopt;
    uint64_t low = 0;  // does not fit
    while (high - low > 1) {
        const uint64_t mid = low + (high - low) / 2;
        (Fits(plan, setup, mid) ? high : low) = mid;
    }
    return high;
}

std::string NoRoomWhy(const Plan& plan) {
    if (plan.openFrom)
        return "the song's first track sends a message in packets from tick " + std::to_string(*plan.openFrom) +
               " on past its start, and the setup's messages may not come between them";
    if (!plan.whole && plan.lastReset)
        return "the song's first note comes too soon after its own reset at tick " + std::to_string(*plan.lastReset) +
               ", and moves with it; a setup that begins with XG System ON replaces the song's reset";
    return "the setup takes longer than a MIDI file can hold in the song's tempo";
}

// ------------------------------------------------------------- in place

// What a message is matched by: an XG parameter change by its device
// number and address, any other message by its bytes.
std::string MatchKey(const std::vector<uint8_t>& m) {
    if (IsXgParameterChange(m))
        return {'x', static_cast<char>(m[kDevice] & 0x0F), static_cast<char>(m[kAddress]),
                static_cast<char>(m[kAddress + 1]), static_cast<char>(m[kAddress + 2])};
    return 'b' + std::string(m.begin(), m.end());
}

// Where a message comes in the song's time order (SongMessages'): its tick,
// then its track, then its place there.
struct MessagePlace {
    uint64_t tick;
    std::size_t track, event;
    uint32_t begin;
    auto operator<=>(const MessagePlace&) const = default;
};

MessagePlace PlaceOf(const midi::SongMessage& m) {
    const midi::MessagePiece& p = m.pieces.front();
    return {m.tick, p.event.track, p.event.index, p.begin};
}

// One message alone in an F0 event: its bytes can be set anew in place.
bool AloneInItsEvent(const midi::Song& song, const midi::SongMessage& m) {
    if (m.pieces.size() != 1) return false;
    const midi::MessagePiece& p = m.pieces.front();
    const midi::SongEvent& e = song.tracks[p.event.track].events[p.event.index];
    return e.status == 0xF0 && p.begin == 0 && p.end == e.length + 1;
}

// The setup's messages found, in their order, among the song's start's
// messages that no later reset clears (the setup's reset, if it begins
// with one, as the last reset that clears its device number): each keeps
// its event, tick and place, with the setup's bytes
// where they differ; a whole setup takes out the resets and XG changes
// there that it does not match, and leaves what comes before the reset as
// it is. The setup's other messages, new to the song, go into its first
// track after the start's own messages, by the rules of the song's start
// (50 ms after its last reset, each after the one before has been sent),
// and must have been sent by the first note; nothing moves. False, with
// the song as it was, where nothing but a reset is found, a whole setup's
// reset is not the start's, a new message comes before one found or is a
// reset, one to change is sent in packets or shares its event, or the new
// ones do not fit: then the setup goes in as a new one.
bool PutInPlace(midi::Song& song, const std::vector<std::vector<uint8_t>>& setup, const Plan& plan,
                SetupInSong& done, TakenOutSink* takenOut) {
    if (setup.empty()) return false;
    const auto inStart = [&](const midi::SongMessage& m) { return !plan.firstNote || m.tick <= *plan.firstNote; };
    const midi::TempoMap tempo(plan.ticksPerQuarter, plan.tempo);
    // The start's last resets by what they clear, as decode --format setup
    // finds them: an XG reset what was sent to its own device number, a GM,
    // GM2 or GS reset every device; the tick of the
    // last of all; and by when the start's own messages have been sent,
    // one after another.
    std::array<std::optional<MessagePlace>, 16> xgReset;
    std::optional<MessagePlace> everyReset, latestReset;
    uint64_t sentBy = 0;
    const auto yamahaDevice = [](const std::vector<uint8_t>& m) -> std::optional<std::size_t> {
        if (m.size() <= kDevice || m[1] != 0x43) return std::nullopt;
        return m[kDevice] & 0x0F;
    };
    const auto later = [](const std::optional<MessagePlace>& a, const std::optional<MessagePlace>& b) {
        return !a || (b && *b > *a) ? b : a;
    };
    {
        midi::SongMessageWalk walk(song);
        while (const midi::SongMessage* m = walk.Next()) {
            if (!inStart(*m)) continue;
            sentBy = SentBy(tempo, std::max(sentBy, m->tick), m->bytes.size());
            if (!ResetOf(m->bytes.data(), m->bytes.size())) continue;
            const std::optional<std::size_t> device = yamahaDevice(m->bytes);
            (device ? xgReset[*device] : everyReset) = PlaceOf(*m);
            latestReset = PlaceOf(*m);
        }
    }
    // A whole setup's reset stands where the start's last reset of its own
    // device number does (the plug-in's is device number 1).
    const std::optional<std::size_t> wholeDevice = plan.whole ? yamahaDevice(setup.front()) : std::nullopt;
    const std::optional<MessagePlace> lastReset = later(xgReset[wholeDevice.value_or(0)], everyReset);
    if (plan.whole && !lastReset) return false;
    // The start's messages that no later reset clears (those that decode
    // --format setup carries), each a candidate for the setup's.
    const auto candidate = [&](const midi::SongMessage& m) {
        if (!inStart(m)) return false;
        const std::optional<std::size_t> device = yamahaDevice(m.bytes);
        const std::optional<MessagePlace> clearing = device ? later(xgReset[*device], everyReset) : latestReset;
        return !clearing || !(PlaceOf(m) < *clearing);
    };
    // Where the keys that the setup looks for lie among them.
    std::unordered_map<std::string, std::vector<std::size_t>> found;
    for (const std::vector<uint8_t>& m : setup) found.emplace(MatchKey(m), std::vector<std::size_t>{});
    std::size_t lastResetIndex = 0;
    {
        std::size_t index = 0;
        midi::SongMessageWalk walk(song);
        while (const midi::SongMessage* m = walk.Next()) {
            if (!candidate(*m)) continue;
            if (lastReset && PlaceOf(*m) == *lastReset) lastResetIndex = index;
            const auto k = found.find(MatchKey(m->bytes));
            if (k != found.end()) k->second.push_back(index);
            ++index;
        }
    }
    // Greedy, in order: each of the setup's messages takes the first of its
    // key after the one matched before, or is new; each list is passed over once.
    std::unordered_map<std::string, std::size_t> next;
    std::vector<std::optional<std::size_t>> matched(setup.size());  // the start's message that each is
    std::optional<std::size_t> last;
    std::vector<std::vector<uint8_t>> added;
    std::vector<std::size_t> addedIndex;
    std::size_t matchedBesidesResets = 0;
    for (std::size_t i = 0; i < setup.size(); ++i) {
        const std::string key = MatchKey(setup[i]);
        const std::vector<std::size_t>& at = found[key];
        std::size_t& k = next[key];
        while (k < at.size() && last && at[k] <= *last) ++k;
        // A whole setup's reset is the start's last reset.
        if (i == 0 && plan.whole && (k == at.size() || at[k] != lastResetIndex)) return false;
        if (k == at.size()) {
            // A new reset would clear the start's own messages after it.
            if (ResetOf(setup[i].data(), setup[i].size())) return false;
            added.push_back(setup[i]);
            addedIndex.push_back(i);
            continue;
        }
        // New messages go after the start's own, so they must come after
        // every message found: an XG device takes its messages in order
        // (a block's type sets its parameters, a Program Number takes the
        // bank sent before it).
        if (!added.empty()) return false;
        if (!ResetOf(setup[i].data(), setup[i].size())) ++matchedBesidesResets;
        last = at[k];
        matched[i] = at[k++];
    }
    // Sharing only a reset, that every XG song begins with, the setup is no
    // edit of the song's own: a whole one replaces the song's start.
    if (matchedBesidesResets == 0 && !added.empty()) return false;
    // The new ones, after the start's own and 50 ms after its last reset.
    Placement placed;
    if (!added.empty()) {
        const uint64_t from = std::max(sentBy, latestReset ? ResetDone(tempo, latestReset->tick) : 0);
        placed = PlaceMessages(added, tempo, from, plan.busy);
        if (placed.end == midi::TempoMap::kNever || (plan.firstNote && placed.end > *plan.firstNote)) return false;
    }
    // The messages matched, with their events; none changes yet.
    struct Match {
        std::size_t setupIndex;
        std::size_t offset;
        midi::EventRef event;
        bool changes;
    };
    std::vector<Match> matches;
    {
        std::size_t index = 0, m = 0;
        midi::SongMessageWalk walk(song);
        while (const midi::SongMessage* message = walk.Next()) {
            if (!candidate(*message)) continue;
            for (; m < matched.size() && (!matched[m] || *matched[m] <= index); ++m) {
                if (!matched[m] || *matched[m] != index) continue;
                const bool changes = message->bytes != setup[m];
                if (changes && !AloneInItsEvent(song, *message)) return false;
                matches.push_back({m, message->offset, message->pieces.front().event, changes});
            }
            ++index;
        }
    }
    // From here on the song changes. Each match with the setup's bytes.
    std::unordered_set<std::size_t> kept;
    done.ticks.assign(setup.size(), 0);
    done.setAt.assign(setup.size(), SetupInSong::kPutIn);
    done.changed = 0;
    for (const Match& m : matches) {
        kept.insert(m.offset);
        midi::SongEvent& e = song.tracks[m.event.track].events[m.event.index];
        done.ticks[m.setupIndex] = e.tick;
        done.setAt[m.setupIndex] = m.offset;
        if (!m.changes) continue;
        ++done.changed;
        const std::vector<uint8_t>& bytes = setup[m.setupIndex];
        e.data = static_cast<uint32_t>(song.added.size());
        e.length = static_cast<uint32_t>(bytes.size() - 1);
        e.added = true;
        song.added.insert(song.added.end(), bytes.begin() + 1, bytes.end());
    }
    // A whole setup replaces the song's from the reset on: what it does not match goes.
    const auto goes = [&](const midi::SongMessage& m) {
        return plan.whole && inStart(m) && !(PlaceOf(m) < *lastReset) && kept.count(m.offset) == 0 &&
               (ResetOf(m.bytes.data(), m.bytes.size()) || IsXgParameterChange(m.bytes));
    };
    done.takenOut = 0;
    {
        midi::SongMessageWalk walk(song);
        while (const midi::SongMessage* m = walk.Next()) {
            if (!goes(*m)) continue;
            ++done.takenOut;
            if (!takenOut) continue;
            const DeviceReset* reset = ResetOf(m->bytes.data(), m->bytes.size());
            takenOut->Taken(m->offset, reset ? reset->name : nullptr, m->bytes);
        }
    }
    if (done.takenOut > 0) midi::TakeOutMessages(song, goes);
    if (!added.empty()) {
        midi::AddSysex(song, 0, added, placed.ticks);
        for (std::size_t k = 0; k < added.size(); ++k) done.ticks[addedIndex[k]] = placed.ticks[k];
    }
    done.inPlace = true;
    done.putIn = added.size();
    done.whole = plan.whole;
    done.firstTick = *std::min_element(done.ticks.begin(), done.ticks.end());
    done.lastTick = *std::max_element(done.ticks.begin(), done.ticks.end());
    return true;
}

}  // namespace

SetupFault PutSetupIntoSong(midi::Song& song, const std::vector<std::vector<uint8_t>>& setup,
                            std::optional<uint64_t> leadInBars, SetupInSong& done, TakenOutSink* takenOut) {
    Plan plan = MakePlan(song, setup);
    SetupFault fault;
    // Where the song's start holds the setup's messages already, it is
    // edited in place; a lead-in asked for means a setup that goes in anew.
    if (!leadInBars && PutInPlace(song, setup, plan, done, takenOut)) return fault;
    uint64_t steps = 0;
    const std::optional<uint64_t> fewest = FewestSteps(plan, setup);
    if (leadInBars) {
        if (*leadInBars % plan.bars.bars != 0) {
            fault = {SetupFit::LeadInNotWhole, plan.bars.bars, ""};
            return fault;
        }
        steps = *leadInBars / plan.bars.bars;
        if (!Fits(plan, setup, steps)) {
            if (!fewest) return {SetupFit::NoRoom, 0, NoRoomWhy(plan)};
            return {SetupFit::LeadInTooShort, *fewest * plan.bars.bars,
                    plan.whole ? "first channel message" : "first note"};
        }
    } else {
        if (!fewest) return {SetupFit::NoRoom, 0, NoRoomWhy(plan)};
        steps = *fewest;
    }

    const uint64_t shift = steps * plan.bars.ticks;
    // What goes, named in time order, before the song changes.
    done.takenOut = 0;
    midi::SongMessageWalk walk(song);
    while (const midi::SongMessage* m = walk.Next()) {
        if (!Goes(plan, *m)) continue;
        ++done.takenOut;
        if (!takenOut) continue;
        const DeviceReset* reset = ResetOf(m->bytes.data(), m->bytes.size());
        takenOut->Taken(m->offset, reset ? reset->name : nullptr, m->bytes);
    }
    midi::TakeOutMessages(song, [&](const midi::SongMessage& m) { return Goes(plan, m); });
    midi::MoveLater(song, shift);
    const Placement placed = Place(plan, setup, shift);
    if (song.tracks.empty()) song.tracks.emplace_back();
    midi::AddSysex(song, 0, setup, placed.ticks,
                   plan.whole ? midi::AtTickZero::AfterMetaOnly : midi::AtTickZero::AfterEvery);

    done.whole = plan.whole;
    done.leadInBars = steps * plan.bars.bars;
    done.leadInTicks = shift;
    done.leadInMicroseconds = MovedTempo(plan, shift).MicrosecondsTo(shift);
    done.firstTick = placed.ticks.empty() ? 0 : placed.ticks.front();
    done.lastTick = placed.ticks.empty() ? 0 : placed.ticks.back();
    done.ticks = placed.ticks;
    return fault;
}

}  // namespace zphost

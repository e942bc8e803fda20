// Any bytes that the song reader takes (and decode's reader finds no fault
// in), with a small setup put in as --into puts it, the song's start held
// and the rest walked in its bytes: the file written is one
// the reader takes back, and it holds the song's events, each moved by the
// lead-in but the meta events at tick 0 that describe the song, less those
// taken out (SysEx of the song's start alone), and the setup's messages in
// the first track, each after the song's events at or before its tick.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "host/xg/song_setup.h"
#include "midi/midi_input.h"
#include "midi/song.h"
#include "midi/song_edit.h"
#include "midi/song_view.h"

namespace {

using Message = std::vector<uint8_t>;

// A whole setup, an amendment, and an amendment of a multi-part parameter.
const std::vector<Message> kSetups[] = {
    {{0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}, {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x00, 0x02, 0x00, 0xF7}},
    {{0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x64, 0xF7}},
    {{0xF0, 0x43, 0x10, 0x4C, 0x08, 0x02, 0x09, 0x07, 0x0B, 0xF7}, {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x02, 0x07, 0xF7}},
};

struct Event {
    uint64_t tick;
    uint8_t status, metaType;
    std::vector<uint8_t> data;
    bool operator==(const Event&) const = default;
};

Event Of(const midi::Song& song, const midi::SongEvent& e, uint64_t tick) {
    return {tick, e.status, e.metaType, std::vector<uint8_t>(song.Data(e), song.Data(e) + e.length)};
}

// What each track should hold, worked out from the song read and what the
// setup reports, without the library's edits.
std::vector<std::vector<Event>> Expected(const midi::Song& song, const zphost::SetupInSong& done,
                                         const std::vector<Message>& setup) {
    const std::set<uint32_t> out(done.eventsOut.begin(), done.eventsOut.end());
    std::vector<std::vector<Event>> tracks(std::max<std::size_t>(song.tracks.size(), 1));
    for (std::size_t t = 0; t < song.tracks.size(); ++t) {
        std::vector<Event> staying, moving;
        for (const midi::SongEvent& e : song.tracks[t].events) {
            if (out.count(e.offset)) continue;
            const bool stays = done.leadInTicks > 0 && midi::DescribesSong(e);
            (stays ? staying : moving).push_back(Of(song, e, stays ? 0 : e.tick + done.leadInTicks));
        }
        tracks[t] = staying;
        tracks[t].insert(tracks[t].end(), moving.begin(), moving.end());
    }
    std::vector<Event> first;
    std::size_t k = 0;
    for (const Event& e : tracks[0]) {
        for (; k < setup.size() && done.ticks[k] < e.tick; ++k)
            first.push_back({done.ticks[k], 0xF0, 0, Message(setup[k].begin() + 1, setup[k].end())});
        first.push_back(e);
    }
    for (; k < setup.size(); ++k) first.push_back({done.ticks[k], 0xF0, 0, Message(setup[k].begin() + 1, setup[k].end())});
    tracks[0] = first;
    return tracks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::vector<uint8_t> file(data, data + size);
    if (midi::ReadSmf(file.data(), file.size()).broken) return 0;
    const midi::SongReading reading = midi::ReadSong(file.data(), file.size());
    if (reading.broken || reading.song.format == 2 || (reading.song.division & 0x8000)) return 0;
    const std::vector<Message>& setup = kSetups[size % 3];

    midi::Song song = midi::ReadSongStart(file).song;
    zphost::SetupInSong done;
    const zphost::SetupFit fit = zphost::PutSetupIntoSong(song, setup, std::nullopt, done).fit;
    // zphost holds only the song's start as events: put into the song read
    // whole, the setup fits alike and writes the very same file.
    midi::Song whole = reading.song;
    zphost::SetupInSong wholeDone;
    ZPXG_FUZZ_CHECK(zphost::PutSetupIntoSong(whole, setup, std::nullopt, wholeDone).fit == fit,
                    "the song read whole fits otherwise");
    if (fit != zphost::SetupFit::Fits) return 0;
    ZPXG_FUZZ_CHECK(done.ticks.size() == setup.size(), "%zu ticks for %zu messages", done.ticks.size(), setup.size());
    // Only SysEx of the song's start goes.
    const std::optional<uint64_t> firstNote = midi::FirstNoteTick(reading.song);
    const std::set<uint32_t> out(done.eventsOut.begin(), done.eventsOut.end());
    for (const midi::SongTrack& t : reading.song.tracks) {
        for (const midi::SongEvent& e : t.events) {
            if (!out.count(e.offset)) continue;
            ZPXG_FUZZ_CHECK(e.status == 0xF0 || e.status == 0xF7, "an event of status %02X taken out", e.status);
            ZPXG_FUZZ_CHECK(!firstNote || e.tick <= *firstNote, "an event at tick %llu taken out, after the start",
                            static_cast<unsigned long long>(e.tick));
        }
    }

    std::string written, error, fromWhole;
    const bool writable = midi::WriteSong(song, written, error);
    ZPXG_FUZZ_CHECK(midi::WriteSong(whole, fromWhole, error) == writable && fromWhole == written,
                    "the song read whole writes another file");
    if (!writable) return 0;  // a delta past what a file holds
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(written.data());
    ZPXG_FUZZ_CHECK(!midi::ReadSmf(bytes, written.size()).broken, "decode's reader refuses what was written");
    const midi::SongReading back = midi::ReadSong(bytes, written.size());
    ZPXG_FUZZ_CHECK(!back.broken, "the song written is broken: %s", back.broken ? back.broken->text.c_str() : "");
    ZPXG_FUZZ_CHECK(back.song.format == reading.song.format && back.song.division == reading.song.division,
                    "format %u, division %u", back.song.format, back.song.division);
    ZPXG_FUZZ_CHECK(back.song.chunks.size() == reading.song.chunks.size(), "%zu chunks of other types",
                    back.song.chunks.size());

    const std::vector<std::vector<Event>> expected = Expected(reading.song, done, setup);
    ZPXG_FUZZ_CHECK(back.song.tracks.size() == expected.size(), "%zu tracks, %zu expected", back.song.tracks.size(),
                    expected.size());
    for (std::size_t t = 0; t < expected.size(); ++t) {
        const midi::SongTrack& got = back.song.tracks[t];
        ZPXG_FUZZ_CHECK(got.events.size() == expected[t].size(), "track %zu: %zu events, %zu expected", t,
                        got.events.size(), expected[t].size());
        for (std::size_t i = 0; i < got.events.size(); ++i) {
            ZPXG_FUZZ_CHECK(Of(back.song, got.events[i], got.events[i].tick) == expected[t][i],
                            "track %zu, event %zu differs", t, i);
        }
    }
    return 0;
}

// Any bytes that the song reader takes (and decode's reader finds no fault
// in), with a small setup put in as --into puts it, the song's start held
// and the rest walked in its bytes: the file written is one the reader
// takes back, and each track reads as decode's reader reads it (every event
// but SysEx as it is, each SysEx message whole, the bytes outside any) as
// the song's own track, moved by the lead-in but the meta events at tick 0
// that describe the song, less the messages reported taken out (messages of
// the song's start alone), with the setup's messages in the first track,
// each after the song's events at or before its tick (a whole setup's at
// tick 0 after the meta events that lead the track there alone); and
// written untouched, the song is the file byte for byte. A setup whose
// messages the song's start holds already is set where they stand: the
// song reads as before, those messages with the setup's bytes, and the
// setup's new messages, if any, in the first track at the ticks said.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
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

// What a track sends, read apart from the library's own reading: an event
// other than SysEx, a whole SysEx message, or bytes outside any message.
struct Token {
    enum class Kind { Event, Message, Stray } kind;
    uint64_t tick;  // an event's, a message's last packet's; none for stray bytes
    uint8_t status, metaType;
    std::vector<uint8_t> bytes;
    std::size_t offset;  // a message's: of its first event, or of its F0 inside an event
    bool operator==(const Token& o) const {
        return kind == o.kind && tick == o.tick && status == o.status && metaType == o.metaType && bytes == o.bytes;
    }
};

// The track's tokens, the events at `skip` passed over; stray bytes side by
// side are one token. An F0 event begins a message, an F7 event goes on
// with the open one, each F7 ends one; an F0 where none is open begins one.
std::vector<Token> Tokens(const midi::Song& song, const midi::SongTrack& track, const std::set<std::size_t>& skip = {}) {
    std::vector<Token> tokens;
    std::optional<Token> open;
    auto stray = [&](const uint8_t* from, const uint8_t* to) {
        if (from == to) return;
        if (tokens.empty() || tokens.back().kind != Token::Kind::Stray) tokens.push_back({Token::Kind::Stray, 0, 0, 0, {}, 0});
        tokens.back().bytes.insert(tokens.back().bytes.end(), from, to);
    };
    for (std::size_t i = 0; i < track.events.size(); ++i) {
        const midi::SongEvent& e = track.events[i];
        const uint8_t* data = song.Data(e);
        if (skip.count(i)) {
            ZPXG_FUZZ_CHECK(!open, "a setup message at tick %llu comes inside a message of the song's",
                            static_cast<unsigned long long>(e.tick));
            continue;
        }
        if (e.status != 0xF0 && e.status != 0xF7) {
            tokens.push_back({Token::Kind::Event, e.tick, e.status, e.metaType, {data, data + e.length}, 0});
            continue;
        }
        if (e.status == 0xF0) open = Token{Token::Kind::Message, 0, 0, 0, {0xF0}, e.offset};
        for (std::size_t k = 0; k < e.length;) {
            if (!open) {
                std::size_t f0 = k;
                while (f0 < e.length && data[f0] != 0xF0) ++f0;
                stray(data + k, data + f0);
                if (f0 == e.length) break;
                open = Token{Token::Kind::Message, 0, 0, 0, {}, f0 == 0 ? e.offset : e.data + f0};
                k = f0;
            }
            std::size_t end = k;
            while (end < e.length && data[end] != 0xF7) ++end;
            const bool ends = end < e.length;
            open->bytes.insert(open->bytes.end(), data + k, data + end + (ends ? 1 : 0));
            k = end + (ends ? 1 : 0);
            if (ends) {
                open->tick = e.tick;
                tokens.push_back(*open);
                open.reset();
            }
        }
    }
    return tokens;
}

// Stray bytes that came side by side once a message between them went.
std::vector<Token> Joined(const std::vector<Token>& tokens) {
    std::vector<Token> joined;
    for (const Token& t : tokens) {
        if (t.kind == Token::Kind::Stray && !joined.empty() && joined.back().kind == Token::Kind::Stray) {
            joined.back().bytes.insert(joined.back().bytes.end(), t.bytes.begin(), t.bytes.end());
        } else {
            joined.push_back(t);
        }
    }
    return joined;
}

bool DescribesSong(const Token& t) {
    midi::SongEvent e{t.tick, 0, 0, 0, t.status, t.metaType};
    return t.kind == Token::Kind::Event && midi::DescribesSong(e);
}

// What each track should read as, worked out from the song read whole and
// what the setup reports, without the library's edits.
std::vector<std::vector<Token>> Expected(const midi::Song& song, const zphost::SetupInSong& done,
                                         const std::vector<zphost::TakenOut>& takenOut,
                                         const std::vector<Message>& setup) {
    std::set<std::size_t> out;
    for (const zphost::TakenOut& t : takenOut) out.insert(t.offset);
    // Set in place: the song's message there holds the setup's bytes.
    std::map<std::size_t, const Message*> set;
    for (std::size_t k = 0; done.inPlace && k < done.setAt.size(); ++k) {
        if (done.setAt[k] != zphost::SetupInSong::kPutIn) set[done.setAt[k]] = &setup[k];
    }
    std::vector<std::vector<Token>> tracks(std::max<std::size_t>(song.tracks.size(), 1));
    for (std::size_t t = 0; t < song.tracks.size(); ++t) {
        std::vector<Token> staying, moving;
        for (Token token : Tokens(song, song.tracks[t])) {
            if (token.kind == Token::Kind::Message && out.count(token.offset)) continue;
            if (const auto k = set.find(token.offset); token.kind == Token::Kind::Message && k != set.end())
                token.bytes = *k->second;
            const bool stays = done.leadInTicks > 0 && DescribesSong(token);
            if (!stays && token.kind != Token::Kind::Stray) token.tick += done.leadInTicks;
            (stays ? staying : moving).push_back(token);
        }
        staying.insert(staying.end(), moving.begin(), moving.end());
        tracks[t] = Joined(staying);
    }
    return tracks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::vector<uint8_t> file(data, data + size);
    if (midi::ReadSmf(file.data(), file.size()).broken) return 0;
    const midi::SongReading reading = midi::ReadSong(file.data(), file.size());
    if (reading.broken || reading.song.format == 2 || (reading.song.division & 0x8000)) return 0;
    const std::vector<Message>& setup = kSetups[size % 3];

    // Untouched, a song writes back byte for byte, read whole or its start
    // alone, unless the reader said it left something out.
    const bool lossless = std::none_of(reading.notes.begin(), reading.notes.end(), [](const midi::InputNote& n) {
        return n.text.find("left out") != std::string::npos || n.text.find("no end-of-track") != std::string::npos;
    });
    if (lossless) {
        std::string again, why;
        const std::string original(file.begin(), file.end());
        if (midi::WriteSong(reading.song, again, why)) {
            ZPXG_FUZZ_CHECK(again == original, "the song read whole and written untouched differs from the file");
            ZPXG_FUZZ_CHECK(midi::WriteSong(midi::ReadSongStart(file).song, again, why) && again == original,
                            "the song's start read and written untouched differs from the file");
        }
    }

    midi::Song song = midi::ReadSongStart(file).song;
    zphost::SetupInSong done;
    zphost::TakenOutList takenOut;
    const zphost::SetupFit fit = zphost::PutSetupIntoSong(song, setup, std::nullopt, done, &takenOut).fit;
    // zphost holds only the song's start as events: put into the song read
    // whole, the setup fits alike and writes the very same file.
    midi::Song whole = reading.song;
    zphost::SetupInSong wholeDone;
    ZPXG_FUZZ_CHECK(zphost::PutSetupIntoSong(whole, setup, std::nullopt, wholeDone).fit == fit,
                    "the song read whole fits otherwise");
    if (fit != zphost::SetupFit::Fits) return 0;
    ZPXG_FUZZ_CHECK(done.ticks.size() == setup.size(), "%zu ticks for %zu messages", done.ticks.size(), setup.size());
    // Only messages of the song's start go, each one as the song sends it.
    const std::optional<uint64_t> firstNote = reading.song.firstNote;
    std::map<std::size_t, Token> messages;
    for (const midi::SongTrack& t : reading.song.tracks) {
        for (const Token& token : Tokens(reading.song, t)) {
            if (token.kind == Token::Kind::Message) messages.emplace(token.offset, token);
        }
    }
    ZPXG_FUZZ_CHECK(done.takenOut == takenOut.list.size(), "%zu taken out, %zu named", done.takenOut,
                    takenOut.list.size());
    for (const zphost::TakenOut& t : takenOut.list) {
        const auto found = messages.find(t.offset);
        ZPXG_FUZZ_CHECK(found != messages.end() && found->second.bytes == t.bytes,
                        "offset %zu: taken out, no such message there", t.offset);
        ZPXG_FUZZ_CHECK(!firstNote || found->second.tick <= *firstNote,
                        "offset %zu: a message at tick %llu taken out, after the start", t.offset,
                        static_cast<unsigned long long>(found->second.tick));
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

    const std::vector<std::vector<Token>> expected = Expected(reading.song, done, takenOut.list, setup);
    ZPXG_FUZZ_CHECK(back.song.tracks.size() == expected.size(), "%zu tracks, %zu expected", back.song.tracks.size(),
                    expected.size());
    // The setup's messages: F0 events of the first track at their ticks, in
    // their order, each after every event of the song's at or before it.
    const std::vector<midi::SongEvent>& first = back.song.tracks[0].events;
    std::set<std::size_t> placed;
    std::size_t i = 0;
    // Set in place, nothing moves; what is not new, the tokens say.
    ZPXG_FUZZ_CHECK(!done.inPlace || (done.leadInTicks == 0 && done.setAt.size() == setup.size()),
                    "set in place, yet moved or not said of each message");
    for (std::size_t k = 0; k < setup.size(); ++k) {
        if (done.inPlace && done.setAt[k] != zphost::SetupInSong::kPutIn) continue;
        for (; i < first.size(); ++i) {
            const midi::SongEvent& e = first[i];
            if (e.status == 0xF0 && e.tick == done.ticks[k] && e.length + 1 == setup[k].size() &&
                std::equal(setup[k].begin() + 1, setup[k].end(), back.song.Data(e)))
                break;
        }
        ZPXG_FUZZ_CHECK(i < first.size(), "the setup's message %zu is not at tick %llu", k,
                        static_cast<unsigned long long>(done.ticks[k]));
        placed.insert(i++);
    }
    for (std::size_t p : placed) {
        std::size_t next = p + 1;
        while (placed.count(next)) ++next;
        // A whole setup's messages at tick 0 go before the first event there
        // that is not a meta event, after the meta events before it.
        if (done.whole && !done.inPlace && first[p].tick == 0) {
            for (std::size_t k = 0; k < p; ++k) {
                ZPXG_FUZZ_CHECK(placed.count(k) || first[k].status == 0xFF,
                                "a whole setup's message at tick 0 comes after an event of the song's there, not meta");
            }
            ZPXG_FUZZ_CHECK(next == first.size() || first[next].tick > 0 || first[next].status != 0xFF,
                            "a whole setup's message at tick 0 comes before a meta event that led the song's events there");
            continue;
        }
        ZPXG_FUZZ_CHECK(next == first.size() || first[next].tick > first[p].tick,
                        "a setup message at tick %llu comes before an event of the song's at that tick",
                        static_cast<unsigned long long>(first[p].tick));
    }
    for (std::size_t t = 0; t < expected.size(); ++t) {
        const std::vector<Token> got = Joined(Tokens(back.song, back.song.tracks[t], t == 0 ? placed : std::set<std::size_t>{}));
        ZPXG_FUZZ_CHECK(got.size() == expected[t].size(), "track %zu: %zu tokens, %zu expected", t, got.size(),
                        expected[t].size());
        for (std::size_t n = 0; n < got.size(); ++n)
            ZPXG_FUZZ_CHECK(got[n] == expected[t][n], "track %zu, token %zu differs", t, n);
    }
    return 0;
}

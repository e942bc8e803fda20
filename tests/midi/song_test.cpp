// A song read whole, edited in absolute ticks and written back: songs that
// mido writes come back as mido reads them, moved as the rule says; hand-made
// files show the bytes, the messages and the faults; the tempo map and the
// bar length against figures worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "midi/midi_input.h"
#include "midi/song.h"
#include "midi/song_edit.h"
#include "midi/song_view.h"
#include "midi/tempo_map.h"
#include "tests/mido_song.h"

namespace {

using Bytes = std::vector<uint8_t>;
using zpxg::testing::MakeSong;
using zpxg::testing::MidoEvents;
using zpxg::testing::ScratchFolder;
using zpxg::testing::Slurp;
using zpxg::testing::WriteFile;

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

Bytes BytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

midi::SongReading Read(const Bytes& file) { return midi::ReadSong(file.data(), file.size()); }

std::string Written(const midi::Song& song) {
    std::string file, error;
    EXPECT_TRUE(midi::WriteSong(song, file, error)) << error;
    return file;
}

// ------------------------------------------------------ songs mido wrote

struct MidoCase {
    const char* name;
    const char* build;  // Python that fills `f`
    uint64_t leadIn;    // ticks the song moves later
};

void PrintTo(const MidoCase& c, std::ostream* os) { *os << c.name; }

const MidoCase kMidoCases[] = {
    {"Format0RunningStatus",
     "f = MidiFile(type=0, ticks_per_beat=480)\n"
     "t = MidiTrack(); f.tracks.append(t)\n"
     "t += [MetaMessage('track_name', name='one track'), MetaMessage('set_tempo', tempo=600000),\n"
     "      Message('program_change', program=5), Message('note_on', note=60, velocity=90),\n"
     "      Message('note_on', note=64, velocity=90, time=120),\n"  // running status
     "      Message('note_on', note=60, velocity=0, time=120),\n"
     "      Message('sysex', data=[0x43, 0x10, 0x4C, 0, 0, 4, 100], time=10),\n"
     "      MetaMessage('set_tempo', tempo=400000, time=230), Message('pitchwheel', channel=1, pitch=1000, time=5),\n"
     "      Message('note_on', note=64, velocity=0, time=475)]\n",
     0},
    {"Format1ThreeFourTempoChangesLaterEnd",
     "f = MidiFile(type=1, ticks_per_beat=96)\n"
     "c = MidiTrack(); f.tracks.append(c)\n"
     "c += [MetaMessage('copyright', text='(c) nobody'), MetaMessage('time_signature', numerator=3, denominator=4),\n"
     "      MetaMessage('key_signature', key='D'), MetaMessage('set_tempo', tempo=500000),\n"
     "      MetaMessage('marker', text='A'), MetaMessage('set_tempo', tempo=400000, time=288),\n"
     "      MetaMessage('set_tempo', tempo=700000, time=288), MetaMessage('end_of_track', time=288)]\n"
     "p = MidiTrack(); f.tracks.append(p)\n"
     "p += [MetaMessage('track_name', name='piano'), MetaMessage('midi_port', port=1),\n"
     "      Message('control_change', control=7, value=100), Message('note_on', note=60, velocity=80),\n"
     "      Message('note_on', note=67, velocity=80), Message('note_off', note=60, time=96),\n"
     "      Message('note_off', note=67), Message('aftertouch', value=3, time=10),\n"
     "      Message('polytouch', note=60, value=1), MetaMessage('text', text='t')]\n"
     // a chunk of another type after the tracks, where mido passes over it
     "post = lambda data: data + b'XFIH' + (3).to_bytes(4, 'big') + b'abc'\n",
     288},
    {"MovedOneBarOfFourFour",
     "f = MidiFile(type=1, ticks_per_beat=480)\n"
     "c = MidiTrack(); f.tracks.append(c)\n"
     "c += [MetaMessage('set_tempo', tempo=500000), MetaMessage('text', text='stays? no'),\n"
     "      MetaMessage('device_name', name='port A')]\n"
     "p = MidiTrack(); f.tracks.append(p)\n"
     "p += [Message('sysex', data=[0x7E, 0x7F, 9, 1]), Message('program_change', channel=3, program=1),\n"
     "      Message('note_on', channel=3, note=40, velocity=1, time=0), Message('note_off', channel=3, note=40, time=1)]\n",
     1920},
};

class MidoSong : public ::testing::TestWithParam<MidoCase> {
protected:
    const ScratchFolder scratch_;
};

TEST_P(MidoSong, ComesBackWithEveryEventMovedAsTheRuleSays) {
    const MidoCase& c = GetParam();
    const std::string song = MakeSong(scratch_, "song.mid", c.build);
    const Bytes bytes = BytesOf(Slurp(song));
    midi::SongReading reading = Read(bytes);
    ASSERT_FALSE(reading.broken) << reading.broken->text;
    midi::MoveLater(reading.song, c.leadIn);
    const std::string out = scratch_.File("out.mid");
    WriteFile(out, Written(reading.song));
    EXPECT_EQ(MidoEvents(scratch_, out), MidoEvents(scratch_, song, c.leadIn));
    EXPECT_EQ(Slurp(song), std::string(bytes.begin(), bytes.end())) << "the song read is left as it was";
}

INSTANTIATE_TEST_SUITE_P(Cases, MidoSong, ::testing::ValuesIn(kMidoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MidoSong, AChunkOfAnotherTypeIsKeptInItsPlace) {
    const ScratchFolder scratch;
    const std::string song = MakeSong(scratch, "song.mid", kMidoCases[1].build);
    const Bytes bytes = BytesOf(Slurp(song));
    const midi::SongReading reading = Read(bytes);
    ASSERT_FALSE(reading.broken);
    const std::string out = Written(reading.song);
    const std::string chunk = std::string("XFIH") + '\0' + '\0' + '\0' + '\3' + "abc";
    ASSERT_GE(out.size(), chunk.size());
    EXPECT_EQ(out.substr(out.size() - chunk.size()), chunk);
}

// ------------------------------------------------------ bytes by hand

const Bytes kHeaderFormat1TwoTracks = {
    'M', 'T', 'h', 'd', 0, 0, 0, 6,  // header chunk
    0x00, 0x01,                      // format 1
    0x00, 0x02,                      // two tracks
    0x00, 0x60,                      // 96 ticks a quarter
};

const Bytes kHeaderFormat0OneTrack = {
    'M', 'T', 'h', 'd', 0, 0, 0, 6,  // header chunk
    0x00, 0x00,                      // format 0
    0x00, 0x01,                      // one track
    0x01, 0xE0,                      // 480 ticks a quarter
};

// Running status, an end of track 10 ticks after the last event, a chunk
// of another type between the tracks, SysEx in packets.
const Bytes kSong = Join({
    kHeaderFormat1TwoTracks,
    {'M', 'T', 'r', 'k', 0, 0, 0, 18},                   // offset 14: first track
    {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20},          // tick 0: 500,000 us a quarter
    {0x00, 0x90, 0x3C, 0x40},                            // tick 0: note on
    {0x10, 0x3C, 0x00},                                  // tick 16: note off in running status
    {0x0A, 0xFF, 0x2F, 0x00},                            // tick 26: end of track
    {'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 0xAB, 0xCD},        // offset 40: a chunk of another type
    {'M', 'T', 'r', 'k', 0, 0, 0, 23},                   // offset 50: second track
    {0x05, 0xF0, 0x03, 0x43, 0x10, 0x4C},                // offset 58, tick 5: first packet
    {0x05, 0xF7, 0x05, 0x00, 0x00, 0x04, 0x7F, 0xF7},    // offset 64, tick 10: the rest, Master Volume
    {0x00, 0xF7, 0x02, 0x01, 0x02},                      // offset 72: raw bytes, no message
    {0x00, 0xFF, 0x2F, 0x00},                            // end of track
});

// Untouched, a song is written back byte for byte, running status as it
// had it.
TEST(SongBytes, AnUntouchedSongIsWrittenBackByteForByte) {
    const midi::SongReading reading = Read(kSong);
    ASSERT_FALSE(reading.broken) << reading.broken->text;
    EXPECT_EQ(BytesOf(Written(reading.song)), kSong);
}

// A message put in before an event in running status: that event's status
// is written out (running status would now follow the message), its delta
// time anew; every other event stays as it was.
TEST(SongBytes, AnEventAfterWhatWasPutInHasItsStatusWrittenOut) {
    midi::SongReading reading = Read(kSong);
    ASSERT_FALSE(reading.broken) << reading.broken->text;
    midi::AddSysex(reading.song, 0, {{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}}, {10});
    const Bytes expected = Join({
        kHeaderFormat1TwoTracks,
        {'M', 'T', 'r', 'k', 0, 0, 0, 27},
        {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20},
        {0x00, 0x90, 0x3C, 0x40},
        {0x0A, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7},  // tick 10: GM System On, put in
        {0x06, 0x90, 0x3C, 0x00},                          // tick 16: the status written out
        {0x0A, 0xFF, 0x2F, 0x00},                          // the end where it was
        {'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 0xAB, 0xCD},
        {'M', 'T', 'r', 'k', 0, 0, 0, 23},
        {0x05, 0xF0, 0x03, 0x43, 0x10, 0x4C},
        {0x05, 0xF7, 0x05, 0x00, 0x00, 0x04, 0x7F, 0xF7},
        {0x00, 0xF7, 0x02, 0x01, 0x02},
        {0x00, 0xFF, 0x2F, 0x00},
    });
    EXPECT_EQ(BytesOf(Written(reading.song)), expected);
}

// Delta times as the file wrote them, a zero in two bytes among them
// (80 00), stay so where they did not change.
TEST(SongBytes, ADeltaTimeWrittenLongStaysAsItWas) {
    const Bytes song = Join({
        kHeaderFormat0OneTrack,
        {'M', 'T', 'r', 'k', 0, 0, 0, 13},
        {0x80, 0x00, 0x90, 0x3C, 0x40},  // tick 0, its delta in two bytes: note on
        {0x81, 0x00, 0x3C, 0x00},        // tick 128: note off in running status
        {0x00, 0xFF, 0x2F, 0x00},
    });
    const midi::SongReading reading = Read(song);
    ASSERT_FALSE(reading.broken) << reading.broken->text;
    EXPECT_EQ(BytesOf(Written(reading.song)), song);
}

// A message whose first packet comes before the first note and whose last
// comes after it.
const Bytes kPacketsAcrossTheFirstNote = Join({
    kHeaderFormat0OneTrack,
    {'M', 'T', 'r', 'k', 0, 0, 0, 25},
    {0x00, 0xF0, 0x02, 0x43, 0x10},                      // tick 0: first packet
    {0x00, 0x90, 0x3C, 0x40},                            // tick 0: the first note
    {0x0A, 0xF7, 0x06, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7},  // tick 10: last packet, XG System ON
    {0x0A, 0x3C, 0x00},                                  // tick 20: note off in running status
    {0x00, 0xFF, 0x2F, 0x00},
});

// Read with only its start held as events (up to its first note, at tick 0
// here, and the last packet of a message begun by then), the song shows
// the messages and writes back as the song read whole does, edited or not:
// the rest of each track is walked in the file's bytes, running status and
// packets included.
TEST(SongStart, TheRestStaysInTheBytesAndWritesBackAsTheWholeSong) {
    struct Case {
        const char* name;
        const Bytes& file;
        std::vector<std::size_t> held;  // events of each track
        std::size_t messages;           // whole messages among them
    };
    for (const Case& c :
         {Case{"two tracks", kSong, {2, 0}, 0}, Case{"packets", kPacketsAcrossTheFirstNote, {3}, 1}}) {
        midi::SongReading start = midi::ReadSongStart(c.file);
        midi::SongReading whole = Read(c.file);
        ASSERT_FALSE(start.broken) << c.name << ": " << start.broken->text;
        for (std::size_t t = 0; t < c.held.size(); ++t) {
            EXPECT_EQ(start.song.tracks[t].events.size(), c.held[t]) << c.name << ", track " << t;
            EXPECT_TRUE(start.song.tracks[t].rest.present) << c.name << ", track " << t;
        }
        EXPECT_EQ(start.notes.size(), whole.notes.size()) << c.name;
        const std::vector<midi::SongMessage> messages = midi::SongMessages(start.song);
        ASSERT_EQ(messages.size(), c.messages) << c.name;
        for (std::size_t i = 0; i < messages.size(); ++i) {
            EXPECT_EQ(messages[i].bytes, midi::SongMessages(whole.song)[i].bytes) << c.name;
            EXPECT_EQ(messages[i].tick, midi::SongMessages(whole.song)[i].tick) << c.name;
        }
        EXPECT_EQ(Written(start.song), Written(whole.song)) << c.name;
        for (midi::SongReading* r : {&start, &whole}) {
            midi::MoveLater(r->song, 96);
            midi::AddSysex(r->song, 0, {{0xF0, 0x01, 0xF7}, {0xF0, 0x02, 0xF7}}, {0, 96});
        }
        EXPECT_EQ(Written(start.song), Written(whole.song)) << c.name;
    }
}

TEST(SongBytes, MessagesJoinPacketsAndNameTheirEvents) {
    const midi::SongReading reading = Read(kSong);
    const std::vector<midi::SongMessage> messages = midi::SongMessages(reading.song);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].tick, 10u);
    EXPECT_EQ(messages[0].offset, 58u);
    EXPECT_EQ(messages[0].bytes, (Bytes{0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x7F, 0xF7}));
    // The F0 event sends F0 and 3 bytes, the F7 packet 5 bytes.
    ASSERT_EQ(messages[0].pieces.size(), 2u);
    EXPECT_EQ(messages[0].pieces[0].event, (midi::EventRef{1, 0}));
    EXPECT_EQ(messages[0].pieces[1].event, (midi::EventRef{1, 1}));
    EXPECT_EQ(messages[0].pieces[0].end, 4u);
    EXPECT_EQ(messages[0].pieces[1].end, 5u);
    EXPECT_EQ(reading.song.firstNote, 0u);
    EXPECT_EQ(midi::FirstChannelTick(reading.song), 0u);
}

TEST(SongBytes, SeveralMessagesInOneEventAndTracksMergedByTime) {
    const Bytes file = Join({
        kHeaderFormat1TwoTracks,
        {'M', 'T', 'r', 'k', 0, 0, 0, 12},
        {0x0A, 0xF0, 0x05, 0x01, 0xF7, 0xF0, 0x02, 0xF7}, // tick 10: one event, two messages
        {0x00, 0xFF, 0x2F, 0x00},
        {'M', 'T', 'r', 'k', 0, 0, 0, 20},
        {0x0A, 0xF0, 0x02, 0x06, 0xF7},                   // tick 10: after the first track's
        {0x00, 0xF0, 0x04, 0x07, 0xF7, 0x11, 0x12},       // a message, then stray bytes
        {0x00, 0xF0, 0x01, 0x08},                         // never ends
        {0x00, 0xFF, 0x2F, 0x00},
    });
    const midi::SongReading reading = Read(file);
    ASSERT_FALSE(reading.broken) << reading.broken->text;
    const std::vector<midi::SongMessage> m = midi::SongMessages(reading.song);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].bytes, (Bytes{0xF0, 0x01, 0xF7}));
    EXPECT_EQ(m[1].bytes, (Bytes{0xF0, 0x02, 0xF7}));
    // Each takes up its own bytes of what the event sends (F0 01 F7 F0 02 F7).
    ASSERT_EQ(m[0].pieces.size(), 1u);
    ASSERT_EQ(m[1].pieces.size(), 1u);
    EXPECT_EQ(m[0].pieces[0].event, m[1].pieces[0].event);
    EXPECT_EQ(m[0].pieces[0].begin, 0u);
    EXPECT_EQ(m[0].pieces[0].end, 3u);
    EXPECT_EQ(m[1].pieces[0].begin, 3u);
    EXPECT_EQ(m[1].pieces[0].end, 6u);
    EXPECT_EQ(m[1].offset, 27u) << "its F0 inside the event: MThd 14, MTrk 8, delta, F0, length, 01 F7";
    EXPECT_EQ(m[2].bytes, (Bytes{0xF0, 0x06, 0xF7}));
    EXPECT_EQ(m[2].pieces[0].event.track, 1u);
    EXPECT_EQ(m[3].bytes, (Bytes{0xF0, 0x07, 0xF7}));
    EXPECT_EQ(m[3].pieces[0].end, 3u) << "the stray bytes after it are none of its";
}

// A format 0 file of one track holding `events` and its end.
Bytes OneTrack(const Bytes& events) {
    const std::size_t n = events.size() + 4;
    return Join({kHeaderFormat0OneTrack,
                 {'M', 'T', 'r', 'k', 0, 0, static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n & 0xFF)},
                 events,
                 {0x00, 0xFF, 0x2F, 0x00}});
}

// Messages taken out of events that hold more: what stays is written anew,
// in the event's place, and read as before.
TEST(SongEdit, TakingOutAMessageKeepsTheEventsOtherBytes) {
    struct Case {
        const char* name;
        Bytes events;
        std::vector<std::size_t> out;  // the messages taken out, by their index in time order
        Bytes after;
    };
    const Case cases[] = {
        {"the first of two",
         {0x0A, 0xF0, 0x05, 0x01, 0xF7, 0xF0, 0x02, 0xF7},   // tick 10: F0 01 F7 F0 02 F7
         {0},
         {0x0A, 0xF0, 0x02, 0x02, 0xF7}},                   // F0 02 F7
        {"the second of two",
         {0x0A, 0xF0, 0x05, 0x01, 0xF7, 0xF0, 0x02, 0xF7},
         {1},
         {0x0A, 0xF0, 0x02, 0x01, 0xF7}},
        {"both",
         {0x0A, 0xF0, 0x05, 0x01, 0xF7, 0xF0, 0x02, 0xF7, 0x00, 0x90, 0x3C, 0x40},  // and a note
         {0, 1},
         {0x0A, 0x90, 0x3C, 0x40}},
        {"a message before stray bytes",
         {0x00, 0xF0, 0x04, 0x01, 0xF7, 0x11, 0x12},        // F0 01 F7, then 11 12 outside any message
         {0},
         {0x00, 0xF7, 0x02, 0x11, 0x12}},                   // the stray bytes sent as they were
        {"a message in packets, another after it in its last",
         {0x00, 0xF0, 0x01, 0x01,                           // tick 0: F0 01
          0x05, 0xF7, 0x05, 0x02, 0xF7, 0xF0, 0x03, 0xF7},  // tick 5: 02 F7 F0 03 F7
         {0},
         {0x05, 0xF0, 0x02, 0x03, 0xF7}},                   // tick 5: F0 03 F7
        {"a message after the last packet of another that stays",
         {0x00, 0xF0, 0x01, 0x01,
          0x05, 0xF7, 0x05, 0x02, 0xF7, 0xF0, 0x03, 0xF7},
         {1},
         {0x00, 0xF0, 0x01, 0x01, 0x05, 0xF7, 0x02, 0x02, 0xF7}},
    };
    for (const Case& c : cases) {
        midi::SongReading reading = Read(OneTrack(c.events));
        ASSERT_FALSE(reading.broken) << c.name;
        const std::vector<midi::SongMessage> messages = midi::SongMessages(reading.song);
        std::vector<midi::MessagePiece> pieces;
        std::vector<Bytes> staying;
        for (std::size_t i = 0; i < messages.size(); ++i) {
            const bool out = std::find(c.out.begin(), c.out.end(), i) != c.out.end();
            if (out) pieces.insert(pieces.end(), messages[i].pieces.begin(), messages[i].pieces.end());
            if (!out) staying.push_back(messages[i].bytes);
        }
        midi::TakeOut(reading.song, pieces);
        EXPECT_EQ(BytesOf(Written(reading.song)), OneTrack(c.after)) << c.name;
        std::vector<Bytes> after;
        for (const midi::SongMessage& m : midi::SongMessages(reading.song)) after.push_back(m.bytes);
        EXPECT_EQ(after, staying) << c.name;
    }
}

TEST(SongEdit, AddedMessagesFollowWhatTheTrackHasAtTheirTick) {
    midi::SongReading reading = Read(kSong);
    ASSERT_FALSE(reading.broken);
    // The file's bytes stay where they are, untouched: a long song is never copied to make room.
    const uint8_t* file = reading.song.bytes.data();
    const std::size_t size = reading.song.bytes.size();
    midi::AddSysex(reading.song, 0, {{0xF0, 0x01, 0xF7}, {0xF0, 0x02, 0xF7}, {0xF0, 0x03, 0xF7}}, {0, 16, 40});
    EXPECT_EQ(reading.song.bytes.data(), file);
    EXPECT_EQ(reading.song.bytes.size(), size);
    const std::vector<midi::SongMessage> messages = midi::SongMessages(reading.song);
    midi::TakeOut(reading.song, messages[1].pieces);  // Master Volume, tick 10, both packets
    const Bytes expected = Join({
        kHeaderFormat1TwoTracks,
        {'M', 'T', 'r', 'k', 0, 0, 0, 34},
        {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20},
        {0x00, 0x90, 0x3C, 0x40},
        {0x00, 0xF0, 0x02, 0x01, 0xF7},                   // tick 0, after the note on
        {0x10, 0x90, 0x3C, 0x00},
        {0x00, 0xF0, 0x02, 0x02, 0xF7},                   // tick 16, after the note off
        {0x18, 0xF0, 0x02, 0x03, 0xF7},                   // tick 40, past the old end
        {0x00, 0xFF, 0x2F, 0x00},                         // which follows it
        {'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 0xAB, 0xCD},
        {'M', 'T', 'r', 'k', 0, 0, 0, 9},
        {0x0A, 0xF7, 0x02, 0x01, 0x02},                   // the raw bytes, tick 10
        {0x00, 0xFF, 0x2F, 0x00},
    });
    EXPECT_EQ(BytesOf(Written(reading.song)), expected);
}

TEST(SongEdit, DeltasPastWhatAFileHoldsAreRefused) {
    midi::SongReading reading = Read(kSong);
    // The first track's note on moves to the largest delta a file holds;
    // the second track's first event lies 5 ticks further.
    midi::MoveLater(reading.song, 0x0FFFFFFF);
    std::string file, error;
    EXPECT_FALSE(midi::WriteSong(reading.song, file, error));
    EXPECT_EQ(error, "track 2: a delta time of 268435460 ticks, more than a MIDI file can hold (268435455)");
}

struct ReadCase {
    const char* name;
    Bytes file;
    std::size_t offset;  // of the note or the fault
    std::string text;
    bool broken;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

const ReadCase kReadCases[] = {
    {"StrayBytesAfterTheLastChunk",
     Join({kHeaderFormat0OneTrack, {'M', 'T', 'r', 'k', 0, 0, 0, 4}, {0x00, 0xFF, 0x2F, 0x00},
           {0x00, 0x00, 0x0D, 0x0A}}),  // offset 26: four bytes, too few for a chunk header
     26, "4 stray bytes after the last chunk, too few for a chunk: kept as they are", false},
    {"BytesAfterTheEndOfTrack",
     Join({kHeaderFormat0OneTrack, {'M', 'T', 'r', 'k', 0, 0, 0, 6}, {0x00, 0xFF, 0x2F, 0x00},
           {0x00, 0x90}}),  // offset 26
     26, "2 bytes after the end of the track, left out", false},
    {"ChunkHeaderCutShortPastEightBytes",
     Join({kHeaderFormat1TwoTracks, {'M', 'T', 'r', 'k', 0, 0, 0, 4}, {0x00, 0xFF, 0x2F, 0x00},
           {'M', 'T', 'r', 'k', 0, 0, 0, 9, 0x00}}),  // offset 26: claims 9 bytes, holds 1
     26, "the chunk's length 9 runs past the end of the file", true},
    {"StatusThatIsNoEvent",
     Join({kHeaderFormat1TwoTracks, {'M', 'T', 'r', 'k', 0, 0, 0, 2}, {0x00, 0xF4}}),
     22, "the status byte 0xF4 is no event of a MIDI file", true},
    {"ATrackMissing",
     Join({kHeaderFormat1TwoTracks, {'M', 'T', 'r', 'k', 0, 0, 0, 4}, {0x00, 0xFF, 0x2F, 0x00}}),
     10, "the header names 2 tracks, the file holds 1", true},
    {"ZeroTicksAQuarter",
     {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0},
     12, "zero ticks per quarter note", true},
};

class SongReadCase : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SongReadCase, NotesOrFaultsAsTheSysexReaderDoes) {
    const ReadCase& c = GetParam();
    const midi::SongReading song = Read(c.file);
    if (c.broken) {
        ASSERT_TRUE(song.broken);
        EXPECT_EQ(song.broken->offset, c.offset);
        EXPECT_EQ(song.broken->text, c.text);
        // The reader of decode finds the same fault, where it finds one.
        const midi::MidiInput decoded = midi::ReadSmf(c.file.data(), c.file.size());
        ASSERT_TRUE(decoded.broken);
        EXPECT_EQ(decoded.broken->offset, c.offset);
        EXPECT_EQ(decoded.broken->text, c.text);
        return;
    }
    ASSERT_FALSE(song.broken) << song.broken->text;
    bool found = false;
    for (const midi::InputNote& n : song.notes) found |= n.offset == c.offset && n.text == c.text;
    EXPECT_TRUE(found) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, SongReadCase, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------ time and bars

struct TempoCase {
    const char* name;
    uint16_t ppq;
    std::vector<midi::TempoChange> changes;
    uint64_t from, microseconds, tick;  // worked out by hand
};

void PrintTo(const TempoCase& c, std::ostream* os) { *os << c.name; }

const TempoCase kTempoCases[] = {
    // 50,000 us at 500,000 a quarter and 96 a quarter: 9.6 ticks.
    {"DefaultTempoRoundsUp", 96, {}, 0, 50000, 10},
    {"NineBytesFromTickFive", 96, {}, 5, 2880, 6},
    // 5 ticks at 500,000 (26,041.7 us), then 23,958.3 us at 250,000: 9.2 ticks.
    {"AcrossAChange", 96, {{10, 250000}}, 5, 50000, 20},
    {"EndsOnTheChange", 100, {{0, 500000}, {10, 250000}}, 0, 50000, 10},
    {"ATempoThatStopsTime", 100, {{10, 0}, {20, 500000}}, 10, 5000, 21},
    {"TimeStoppedForGood", 100, {{0, 0}}, 0, 1, midi::TempoMap::kNever},
    {"NoTimeNoTicks", 100, {}, 7, 0, 7},
    {"TheLastAtOneTickWins", 100, {{10, 250000}, {10, 1000000}}, 10, 10000, 11},
};

class TempoMapCase : public ::testing::TestWithParam<TempoCase> {};

TEST_P(TempoMapCase, TickAfter) {
    const TempoCase& c = GetParam();
    EXPECT_EQ(midi::TempoMap(c.ppq, c.changes).TickAfter(c.from, c.microseconds), c.tick);
}

INSTANTIATE_TEST_SUITE_P(Cases, TempoMapCase, ::testing::ValuesIn(kTempoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TempoMap, MicrosecondsThroughTheChanges) {
    // 10 ticks at 5,000 us, then 2,500 us a tick.
    const midi::TempoMap tempo(100, {{0, 500000}, {10, 250000}});
    for (const auto& [tick, microseconds] : std::vector<std::pair<uint64_t, uint64_t>>{
             {0, 0}, {5, 25000}, {10, 50000}, {15, 62500}, {20, 75000}, {30, 100000}})
        EXPECT_EQ(tempo.MicrosecondsTo(tick), microseconds) << "tick " << tick;
    // 120 BPM before the first change; a time past what 64 bits hold stays at the largest.
    EXPECT_EQ(midi::TempoMap(480, {{960, 1000000}}).MicrosecondsTo(1440), 2000000u);
    EXPECT_EQ(midi::TempoMap(1, {{0, 0xFFFFFF}}).MicrosecondsTo(~uint64_t{0}), ~uint64_t{0});
}

struct BarCase {
    const char* name;
    Bytes timeSignature;  // a meta event at tick 0, or none
    uint16_t ppq;
    uint64_t bars, ticks;
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

const BarCase kBarCases[] = {
    {"NoneIsFourFour", {}, 480, 1, 1920},
    {"ThreeFour", {0xFF, 0x58, 0x04, 3, 2, 24, 8}, 96, 1, 288},
    {"SixEight", {0xFF, 0x58, 0x04, 6, 3, 36, 8}, 96, 1, 288},
    {"ThreeEightAtOneTickAQuarter", {0xFF, 0x58, 0x04, 3, 3, 36, 8}, 1, 2, 3},
    {"SevenSixteenAtTwo", {0xFF, 0x58, 0x04, 7, 4, 36, 8}, 2, 2, 7},
    {"ADenominatorNoSongUses", {0xFF, 0x58, 0x04, 3, 40, 36, 8}, 96, 1, 384},
};

class BarLength : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarLength, FromTheTimeSignatureAtTickZero) {
    const BarCase& c = GetParam();
    Bytes track = {0x00};
    track.insert(track.end(), c.timeSignature.begin(), c.timeSignature.end());
    if (c.timeSignature.empty()) track = {};
    const Bytes later = {0x01, 0xFF, 0x58, 0x04, 5, 2, 24, 8};  // tick 1: 5/4, too late to count
    track.insert(track.end(), later.begin(), later.end());
    track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
    Bytes file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, static_cast<uint8_t>(c.ppq >> 8),
                  static_cast<uint8_t>(c.ppq & 0xFF),
                  'M', 'T', 'r', 'k', 0, 0, 0, static_cast<uint8_t>(track.size())};
    file.insert(file.end(), track.begin(), track.end());
    const midi::SongReading reading = Read(file);
    ASSERT_FALSE(reading.broken) << reading.broken->text;
    const midi::BarStep step = midi::WholeBars(reading.song);
    EXPECT_EQ(step.bars, c.bars);
    EXPECT_EQ(step.ticks, c.ticks);
}

INSTANTIATE_TEST_SUITE_P(Cases, BarLength, ::testing::ValuesIn(kBarCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

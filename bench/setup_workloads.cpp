#include "bench/setup_workloads.h"

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "bench/allocation_count.h"
#include "host/cli/decode_command.h"
#include "host/cli/setup_of_song.h"
#include "host/loader/in_process_plugin.h"
#include "host/user/in_process_host.h"
#include "host/xg/list_output.h"
#include "host/xg/message_timing.h"
#include "host/xg/record_list.h"
#include "host/xg/song_setup.h"
#include "host/xg/xg_decoder.h"
#include "midi/song.h"
#include "midi/sysex.h"

namespace zpxg::bench {

namespace {

constexpr std::size_t kBufferSize = 4096;

using Host = zphost::InProcessHost;

Host& TheHost() {
    static Host host;
    return host;
}

// The list of `group` with `type` chosen (none: the dialog's first), its
// messages appended to `messages`.
void AppendList(uint16_t group, const char* type, std::vector<std::vector<uint8_t>>& messages) {
    Host& host = TheHost();
    std::vector<uint8_t> buffer(kBufferSize, 0xCD);
    host.user->Arm({false, type ? std::optional<std::string>(type) : std::nullopt, false});
    host.plugin.GeneratePluginData(nullptr, group, buffer.data(), 0);
    std::string error;
    host.user->Disarm(error);
    std::vector<zphost::ListedRecord> records;
    zphost::ReadRecordList(buffer.data(), buffer.size(), records, error);
    std::string bytes;
    zphost::BuildSysex(records, 1, bytes, error);
    for (std::vector<uint8_t>& m : midi::SplitSysex(bytes)) messages.push_back(std::move(m));
}

std::vector<uint16_t> GroupIds() {
    std::vector<uint16_t> ids;
    zphost::InProcessPlugin plugin;
    for (int32_t i = 0; i < plugin.GetGroupIDs(); ++i) {
        uint16_t id = 0;
        plugin.GetDisplayNameOfGroupID(i, &id);
        ids.push_back(id);
    }
    return ids;
}

// Four types of an effect block, each one that an XG device takes there,
// so that decoding them notes nothing.
std::array<const char*, 4> TypesOf(uint16_t block) {
    if (block == 0x0200) return {"HALL 1", "ROOM 1", "PLATE", "TUNNEL"};
    if (block == 0x0201) return {"CHORUS 1", "CELESTE 1", "Flanger 1", "CHORUS 3"};
    return {"HALL 1", "DELAY LCR", "CHORUS 1", "DISTORTION"};
}

// The lists of all fifteen groups, effect blocks with several types.
std::vector<std::vector<uint8_t>> RoundOfLists() {
    std::vector<std::vector<uint8_t>> round;
    for (uint16_t id : GroupIds()) {
        if ((id & 0xFF00) != 0x0200) {
            AppendList(id, nullptr, round);
            continue;
        }
        for (const char* type : TypesOf(id)) AppendList(id, type, round);
    }
    return round;
}

}  // namespace

std::vector<uint8_t> LongSetupFile(std::size_t count) {
    const std::vector<std::vector<uint8_t>> round = RoundOfLists();
    std::vector<std::vector<uint8_t>> messages;
    while (messages.size() < count) {
        for (const auto& m : round) {
            if (messages.size() < count) messages.push_back(m);
        }
    }
    std::string file, error;
    std::size_t unwritable = 0;
    zphost::WritePlacedSmf(messages, midi::SmfTiming{}, file, unwritable, error);
    return std::vector<uint8_t>(file.begin(), file.end());
}

double DecoderAllocationsPerMessage() {
    Host& host = TheHost();
    const std::vector<std::vector<uint8_t>> round = RoundOfLists();
    zphost::XgDecoder decoder(host.plugin, host.user.get());
    zphost::DecodedChange change;
    std::string note;
    const auto decodeRound = [&] {
        for (const std::vector<uint8_t>& m : round) decoder.Decode(m.data(), m.size(), change, note);
    };
    decodeRound();
    const uint64_t before = AllocationCount();
    decodeRound();
    return static_cast<double>(AllocationCount() - before) / static_cast<double>(round.size());
}

std::vector<uint8_t> TempoMapFile(bool tempoMap) {
    constexpr std::string_view kTempo("\x00\xFF\x51\x03\x07\xA1\x20", 7);  // 500,000 us a quarter
    constexpr std::string_view kVolume("\x00\xF0\x08\x43\x10\x4C\x00\x00\x04\x64\xF7", 11);
    constexpr std::string_view kEnd("\x00\xFF\x2F\x00", 4);
    std::string track;
    if (tempoMap) {
        for (std::size_t i = 0; i < kDecodedMessages; ++i) track += kTempo;
    }
    const std::size_t firstDelta = track.size();
    for (std::size_t i = 0; i < kDecodedMessages; ++i) track += kVolume;
    track[firstDelta] = 0x01;  // the first message at tick 1, every later one with it
    track += kEnd;
    std::string file("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0MTrk", 18);  // format 0, 480 ticks
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<char>(track.size() >> shift));
    file += track;
    return std::vector<uint8_t>(file.begin(), file.end());
}

std::size_t DecodeFile(const std::vector<uint8_t>& file) {
    Host& host = TheHost();
    zphost::XgDecoder decoder(host.plugin, host.user.get());
    std::ostringstream notes;
    zphost::DecodeBytes(decoder, "long.mid", file, true, host.discard, notes);
    // A note names its offset; the one line of what the file held does not.
    return notes.str().find(": offset ") == std::string::npos ? kDecodedMessages : 0;
}

namespace {

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// MThd: format, tracks, 480 ticks a quarter; then each track as an MTrk
// chunk of its events and an end of track (delta 0, FF 2F 00).
std::vector<uint8_t> SongOf(uint16_t format, const std::vector<std::vector<uint8_t>>& tracks) {
    std::vector<uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6};
    PutBigEndian(file, format, 2);
    PutBigEndian(file, static_cast<uint32_t>(tracks.size()), 2);
    PutBigEndian(file, 480, 2);
    for (const std::vector<uint8_t>& events : tracks) {
        file.insert(file.end(), {'M', 'T', 'r', 'k'});
        PutBigEndian(file, static_cast<uint32_t>(events.size() + 4), 4);
        file.insert(file.end(), events.begin(), events.end());
        file.insert(file.end(), {0x00, 0xFF, 0x2F, 0x00});
    }
    return file;
}

// Delta 0, F0, length 8: 43 10 4C (XG parameter change, device 1), the
// address, one data byte, F7.
void PutXgChange(std::vector<uint8_t>& out, uint8_t a1, uint8_t a2, uint8_t a3, uint8_t value) {
    out.insert(out.end(), {0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, a1, a2, a3, value, 0xF7});
}

}  // namespace

std::vector<uint8_t> TempoAndXgSong(std::size_t n) {
    std::vector<uint8_t> track;
    for (std::size_t k = 0; k < n; ++k) {
        // Delta 1, FF 51, length 3, microseconds a quarter.
        track.insert(track.end(), {0x01, 0xFF, 0x51, 0x03});
        PutBigEndian(track, static_cast<uint32_t>(400000 + k % 200000), 3);
        PutXgChange(track, 0x00, 0x00, 0x04, static_cast<uint8_t>(k % 128));  // Master Volume
    }
    track.insert(track.end(), {0x00, 0x90, 0x3C, 0x40});  // a note
    return SongOf(0, {track});
}

std::vector<uint8_t> TakenOutSong(std::size_t n) {
    std::vector<uint8_t> changes;
    for (std::size_t k = 0; k < n; ++k) {
        // Reverb parameters 02 01 02..0F, then Chorus 02 01 22..2F, in turn.
        const uint8_t a3 = static_cast<uint8_t>((k % 28 < 14 ? 0x02 : 0x14) + k % 28);
        PutXgChange(changes, 0x02, 0x01, a3, static_cast<uint8_t>(k % 100));
        // Another maker's message in two packets, which stays: delta 0, F0,
        // length 4, 41 10 42 12; delta 0, F7, length 6, 40 01 30 00 0F F7.
        changes.insert(changes.end(), {0x00, 0xF0, 0x04, 0x41, 0x10, 0x42, 0x12});
        changes.insert(changes.end(), {0x00, 0xF7, 0x06, 0x40, 0x01, 0x30, 0x00, 0x0F, 0xF7});
    }
    // Delta 1920 (a bar of 4/4), a note.
    const std::vector<uint8_t> note{0x8F, 0x00, 0x90, 0x3C, 0x40};
    return SongOf(1, {changes, note});
}

namespace {

// The own setup's k-th XG change: Reverb parameters 02 01 02..0F, then
// Chorus 02 01 22..2F, in turn.
std::vector<uint8_t> OwnChange(std::size_t k) {
    const uint8_t a3 = static_cast<uint8_t>((k % 28 < 14 ? 0x02 : 0x14) + k % 28);
    return {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, a3, static_cast<uint8_t>(k % 100), 0xF7};
}

}  // namespace

std::vector<uint8_t> OwnSetupSong(std::size_t n) {
    std::vector<uint8_t> track{0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};  // XG System ON
    for (std::size_t k = 0; k < n; ++k) {
        const std::vector<uint8_t> m = OwnChange(k);
        track.insert(track.end(), {0x00, 0xF0, static_cast<uint8_t>(m.size() - 1)});
        track.insert(track.end(), m.begin() + 1, m.end());
    }
    // The largest delta a file holds, 0x0FFFFFFF ticks, then a note.
    track.insert(track.end(), {0xFF, 0xFF, 0xFF, 0x7F, 0x90, 0x3C, 0x40});
    return SongOf(0, {track});
}

std::vector<std::vector<uint8_t>> OwnSetupEdited(std::size_t n) {
    std::vector<std::vector<uint8_t>> setup{{0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}};
    for (std::size_t k = 0; k < n; ++k) setup.push_back(OwnChange(k));
    if (n > 0) setup[1][7] = 0x7F;
    setup.push_back({0xF0, 0x43, 0x10, 0x4C, 0x08, 0x00, 0x0B, 0x50, 0xF7});  // Multi Part 1's Volume: new
    return setup;
}

namespace {

// The size of the song `file` with `setup` put into it, as --into writes
// it (counted as it is written, not kept); 0 where it fails, or where
// `inPlace` asks for the setup set in place and it is not.
std::size_t SongSizeWith(const std::vector<uint8_t>& file, const std::vector<std::vector<uint8_t>>& setup, bool inPlace) {
    class Count final : public midi::SongSink {
    public:
        bool Put(const uint8_t*, std::size_t size) override {
            bytes += size;
            return true;
        }
        std::size_t bytes = 0;
    } count;
    midi::SongReading reading = midi::ReadSongStart(file);
    zphost::SetupInSong done;
    std::string error;
    if (reading.broken || zphost::PutSetupIntoSong(reading.song, setup, std::nullopt, done).fit != zphost::SetupFit::Fits ||
        (inPlace && !done.inPlace) || !midi::WriteSong(reading.song, count, error))
        return 0;
    return count.bytes;
}

}  // namespace

std::size_t IntoSongInPlace(const std::vector<uint8_t>& file, const std::vector<std::vector<uint8_t>>& setup) {
    return SongSizeWith(file, setup, true);
}

int SetupOfSong(const std::vector<uint8_t>& file) {
    Host& host = TheHost();
    zphost::XgDecoder decoder(host.plugin, host.user.get());
    return zphost::WriteSetupOfSong(decoder, "song.mid", file, host.discard, host.discard);
}

std::size_t IntoSong(const std::vector<uint8_t>& file) {
    static const std::vector<std::vector<uint8_t>> kSetup = {
        {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7},        // XG System ON
        {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x00, 0x02, 0x00, 0xF7},  // Reverb ROOM 1
    };
    return SongSizeWith(file, kSetup, false);
}

void GenerateFifteen() {
    Host& host = TheHost();
    static const std::vector<uint16_t> ids = GroupIds();
    std::vector<uint8_t> buffer(kBufferSize, 0xCD);
    for (uint16_t id : ids) {
        host.user->Arm({false, std::nullopt, false});
        host.plugin.GeneratePluginData(nullptr, id, buffer.data(), 0);
        std::string error;
        host.user->Disarm(error);
    }
}

std::size_t FifteenAsMidiFile() {
    static const std::vector<uint16_t> ids = GroupIds();
    std::vector<std::vector<uint8_t>> messages;
    for (uint16_t id : ids) AppendList(id, nullptr, messages);
    std::string file, error;
    std::size_t unwritable = 0;
    zphost::WritePlacedSmf(messages, midi::SmfTiming{}, file, unwritable, error);
    return file.size();
}

}  // namespace zpxg::bench

#include "bench/setup_workloads.h"

#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "bench/allocation_count.h"
#include "host/loader/in_process_plugin.h"
#include "host/cli/decode_command.h"
#include "host/xg/list_output.h"
#include "host/xg/message_timing.h"
#include "host/xg/record_list.h"
#include "host/xg/xg_decoder.h"
#include "midi/sysex.h"

namespace zpxg::bench {

namespace {

constexpr std::size_t kBufferSize = 4096;

// An output that keeps nothing, so that the formatting is measured and not
// the growth of a string.
class Discard final : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct Host {
    zphost::InProcessPlugin plugin;
    std::unique_ptr<zphost::ScriptedUser> user;
    Discard sink;
    std::ostream discard{&sink};
    Host() {
        std::string error;
        user = zphost::ScriptedUser::Create(plugin, discard, error);
    }
};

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

// The lists of all fifteen groups, effect blocks with several types.
std::vector<std::vector<uint8_t>> RoundOfLists() {
    std::vector<std::vector<uint8_t>> round;
    for (uint16_t id : GroupIds()) {
        if ((id & 0xFF00) != 0x0200) {
            AppendList(id, nullptr, round);
            continue;
        }
        for (const char* type : {"HALL 1", "DELAY LCR", "CHORUS 1", "DISTORTION"}) AppendList(id, type, round);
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
    return notes.str().empty() ? kDecodedMessages : 0;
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

#include "web/device_requests.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/cli/generate_command.h"
#include "host/cli/input_file.h"
#include "host/cli/map_step.h"
#include "host/cli/options.h"
#include "host/cli/run_command.h"
#include "host/cli/setup_command.h"
#include "host/cli/setup_file.h"
#include "host/text/number_text.h"
#include "host/user/scripted_user.h"
#include "host/xg/change_rows.h"
#include "host/xg/list_output.h"
#include "host/xg/message_timing.h"
#include "host/xg/record_list.h"
#include "host/xg/xg_decoder.h"
#include "midi/midi_input.h"
#include "host/xg/part_voices.h"
#include "host/xg/xg_map.h"
#include "midi/sysex.h"
#include "midi/tempo_map.h"
#include "web/json_text.h"

namespace zpxg::web {

namespace {

using zphost::UsageError;

// Standard output caught while zphost's own command runs inside a request.
class CaughtOutput {
public:
    CaughtOutput() : saved_(std::cout.rdbuf(caught_.rdbuf())) {}
    ~CaughtOutput() { std::cout.rdbuf(saved_); }
    CaughtOutput(const CaughtOutput&) = delete;
    CaughtOutput& operator=(const CaughtOutput&) = delete;

    std::string Bytes() const { return caught_.str(); }

private:
    std::ostringstream caught_;
    std::streambuf* saved_;
};

// The messages with the microsecond at which each goes out, the first at 0:
// the rules of --format mid on a clock of one tick a microsecond (a quarter
// of 1000 ticks lasting 1000 us), so that no time is rounded to a tick.
int PrintTimed(const std::string& bytes) {
    const std::vector<std::vector<uint8_t>> messages = midi::SplitSysex(bytes);
    const midi::TempoMap microseconds(1000, {{0, 1000}});
    const zphost::Placement placed = zphost::PlaceMessages(messages, microseconds, 0);
    std::ostringstream json;
    json << "{\"messages\":[";
    for (std::size_t k = 0; k < messages.size(); ++k) {
        json << (k ? "," : "") << "{\"at\":" << placed.ticks[k] << ",\"bytes\":[";
        for (std::size_t b = 0; b < messages[k].size(); ++b) json << (b ? "," : "") << unsigned{messages[k][b]};
        json << "]}";
    }
    json << "],\"end\":" << placed.end << "}\n";
    std::cout << json.str();
    return zphost::kExitOk;
}

// The setup's messages as `setup FILE --format syx` writes them; the exit status.
int SetupBytes(zphost::PluginLibrary& plugin, const std::string& file, std::string& bytes) {
    CaughtOutput caught;
    const int status = zphost::RunCommandLine(plugin, {"setup", file, "--format", "syx"});
    bytes = caught.Bytes();
    return status;
}

// timed FILE: the setup's messages as `setup FILE --format syx` writes them.
int Timed(zphost::PluginLibrary& plugin, const std::vector<std::string>& words) {
    if (words.size() != 2) throw UsageError{"the page's request is timed FILE"};
    std::string bytes;
    const int status = SetupBytes(plugin, words[1], bytes);
    return status == zphost::kExitOk ? PrintTimed(bytes) : status;
}

// The phrase "Play note" plays: a rising arpeggio from middle C, each note
// let go a little before the next, so that each is heard on its own and the
// last one long enough to hear the effects' tails begin.
struct PhraseNote {
    uint8_t note;
    uint32_t startUs;
    uint32_t lengthUs;
};
constexpr auto kPhrase = std::to_array<PhraseNote>({
    // note  start us  length us
    {60,          0,   180000},
    {64,     200000,   180000},
    {67,     400000,   180000},
    {72,     600000,   400000},
});
constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kNoteOff = 0x80;
constexpr uint8_t kPhraseVelocity = 100;
constexpr uint8_t kReleaseVelocity = 64;
// Channels 0..15 are the device's first MIDI port; the 32-part modules take
// 16..31 on a second.
constexpr uint8_t kChannelsOfAPort = 16;

// play FILE PART [OUTPUTS]: the channel part PART (1..32) receives once the
// setup's messages are sent, the device's port it is on (1, or 2 for
// channels 17 to 32), and the phrase's notes on it, timed from 0, for that
// port (channel 17 is the second port's first). OUTPUTS is the number of
// outputs the page plays through (1, the default, or 2: a second for the
// second port); "why" says what keeps the part from playing ("" when
// nothing does).
int Play(zphost::PluginLibrary& plugin, const std::vector<std::string>& words) {
    if (words.size() != 3 && words.size() != 4) throw UsageError{"the page's request is play FILE PART [OUTPUTS]"};
    const std::optional<uint64_t> number = zphost::ReadUnsignedWhole(words[2], zphost::PartVoices::kParts);
    if (!number || *number < 1) throw UsageError{"a part is 1 to 32, not " + words[2]};
    const std::optional<uint64_t> outputs = words.size() == 4 ? zphost::ReadUnsignedWhole(words[3], 2) : std::optional<uint64_t>{1};
    if (!outputs || *outputs < 1) throw UsageError{"the page plays through 1 or 2 outputs, not " + words[3]};
    const int part = static_cast<int>(*number);
    std::string bytes;
    if (const int status = SetupBytes(plugin, words[1], bytes); status != zphost::kExitOk) return status;
    zphost::PartVoices parts;
    for (const std::vector<uint8_t>& m : midi::SplitSysex(bytes)) parts.Take(m.data(), m.size());
    // A part the setup leaves as it was receives its own channel, as after a reset.
    const zphost::XgMapRecord& rcv = *zphost::XgRecordNamed("Multi Part", "Rcv Channel");
    const uint8_t channel = parts.RcvChannel(static_cast<std::size_t>(part - 1))
                                .value_or(static_cast<uint8_t>(zphost::XgDefault(rcv, part).value_or(part - 1)));
    const std::string partName = "Part " + std::to_string(part), channelText = zphost::XgValueText(rcv, channel);
    const bool off = channel == zphost::PartVoices::kChannelOff;
    const int port = !off && channel >= kChannelsOfAPort ? 2 : 1;
    std::string why;
    if (off) {
        why = partName + " plays nothing: the setup sets its Rcv Channel to OFF.";
    } else if (port > static_cast<int>(*outputs)) {
        why = partName + " receives channel " + channelText +
              ", on the device's second MIDI port: choose a MIDI output for parts 17 to 32 to play it.";
    }
    const uint8_t portChannel = static_cast<uint8_t>(channel % kChannelsOfAPort);
    struct Event {
        uint32_t at;
        std::array<uint8_t, 3> bytes;
    };
    std::vector<Event> events;
    uint32_t end = 0;
    if (why.empty()) {
        for (const PhraseNote& n : kPhrase) {
            events.push_back({n.startUs, {static_cast<uint8_t>(kNoteOn | portChannel), n.note, kPhraseVelocity}});
            events.push_back(
                {n.startUs + n.lengthUs, {static_cast<uint8_t>(kNoteOff | portChannel), n.note, kReleaseVelocity}});
            end = std::max(end, n.startUs + n.lengthUs);
        }
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
    }
    std::ostringstream json;
    json << "{\"part\":" << part << ",\"channel\":" << JsonString(channelText) << ",\"port\":" << port
         << ",\"why\":" << JsonString(why)
         << ",\"messages\":[";
    for (std::size_t k = 0; k < events.size(); ++k) {
        json << (k ? "," : "") << "{\"at\":" << events[k].at << ",\"bytes\":[" << unsigned{events[k].bytes[0]} << ','
             << unsigned{events[k].bytes[1]} << ',' << unsigned{events[k].bytes[2]} << "]}";
    }
    json << "],\"end\":" << end << "}\n";
    std::cout << json.str();
    return zphost::kExitOk;
}

// step FILE LINE [INDEX...]: the messages of the step at LINE as setup
// makes it, or those of its records INDEX alone (a map step's by the low
// byte of their address, as the steps' view gives it), in the step's order.
int Step(zphost::PluginLibrary& plugin, const std::vector<std::string>& words) {
    if (words.size() < 3) throw UsageError{"the page's request is step FILE LINE [INDEX...]"};
    const std::string path = zphost::InputName(words[1]);
    std::vector<zphost::SetupStep> lines;
    int bad = 0;
    std::string error;
    if (!zphost::ReadSetupFile(words[1], lines, bad, error)) throw UsageError{path + ":" + std::to_string(bad) + ": " + error};
    const int line = static_cast<int>(zphost::ParseUnsigned(words[2], 1u << 30, "line"));
    std::vector<zphost::SetupStep> one;
    for (const zphost::SetupStep& s : lines) {
        if (s.line == line) one.push_back(s);
    }
    if (one.empty()) throw UsageError{path + ":" + words[2] + ": holds no step"};
    std::vector<std::size_t> wanted;
    for (std::size_t k = 3; k < words.size(); ++k) wanted.push_back(zphost::ParseUnsigned(words[k], 1u << 30, "record"));
    const auto isWanted = [&wanted](std::size_t index) {
        return std::find(wanted.begin(), wanted.end(), index) != wanted.end();
    };
    std::unique_ptr<zphost::ScriptedUser> user;
    if (!zphost::CreateScriptedUser(plugin, false, user)) return zphost::kExitUsage;
    std::vector<zphost::MadeStep> made;
    if (const int status = zphost::MakeSteps(plugin, user.get(), path, one, false, made); status != zphost::kExitOk)
        return status;
    zphost::MadeStep& step = made.front();
    const std::string noRecord = path + ":" + words[2] + ": the step sends no record " + (wanted.empty() ? "" : words[3]);
    std::string bytes;
    if (step.target == zphost::StepTarget::Bytes && !wanted.empty()) throw UsageError{noRecord};
    if (step.target == zphost::StepTarget::MapArea && !wanted.empty()) {
        // The page knows a bitmap's rows by one index, 1: the bitmap whole.
        std::erase_if(step.map.rows, [&](const zphost::MapRow& r) {
            return !isWanted(r.record->area == zphost::XgArea::Bitmap ? 1 : r.record->low);
        });
        if (step.map.rows.empty()) throw UsageError{noRecord};
    } else if (step.target == zphost::StepTarget::PluginGroup && !wanted.empty()) {
        std::erase_if(step.list.records, [&](const zphost::ListedRecord& r) { return !isWanted(r.index); });
        if (step.list.records.empty()) throw UsageError{noRecord};
    }
    if (!zphost::StepMessages(step, bytes, error)) {
        std::cerr << "zphost: " << step.where << "not written as SysEx: " << error << '\n';
        return zphost::kExitPluginRefused;
    }
    return PrintTimed(bytes);
}

// map-default GROUP INDEX [PART|NOTE]: the message that puts record INDEX
// (the low byte of its address) of the XG map's group GROUP back to its XG
// default, for the part (or a Drum Setup's note) where the group has them:
// what a map step that no longer sets the record leaves the device at after
// a reset, which the step itself no longer sends. map-value GROUP INDEX
// VALUE [PART|NOTE]: the same message with VALUE, a value as a slider is
// dragged, that the setup text takes only once it is let go.
int MapMessage(zphost::PluginLibrary& plugin, const std::vector<std::string>& words) {
    const bool given = words[0] == "map-value";
    const std::size_t least = given ? 4 : 3;
    if (words.size() != least && words.size() != least + 1)
        throw UsageError{given ? "the page's request is map-value GROUP INDEX VALUE [PART|NOTE]"
                               : "the page's request is map-default GROUP INDEX [PART|NOTE]"};
    const std::string& group = words[1];
    const zphost::XgMapRecord* r = zphost::XgRecordAt(group, static_cast<unsigned>(zphost::ParseUnsigned(words[2], 0xFF, "record")));
    if (!r) throw UsageError{group + " has no record " + words[2]};
    const bool drum = group.rfind("Drum Setup ", 0) == 0;
    int part = 0;
    std::vector<std::string> step = {group};
    if (words.size() == least + 1) {
        const std::string& where = words[least];
        if (drum) {
            step.insert(step.end(), {"--note", where});
        } else {
            part = static_cast<int>(zphost::ParseUnsigned(where, zphost::PartVoices::kParts, "part"));
            step.insert(step.end(), {"--part", where});
        }
    }
    // The value the Effects view shows as the default.
    const uint32_t value = given ? static_cast<uint32_t>(zphost::ParseUnsigned(words[3], 0xFFFF, "value"))
                                 : zphost::XgDefault(*r, part).value_or(r->min);
    step.insert(step.end(), {"--set", std::to_string(r->low) + "=" + std::to_string(value)});
    std::unique_ptr<zphost::ScriptedUser> user;
    if (!zphost::CreateScriptedUser(plugin, false, user)) return zphost::kExitUsage;
    try {
        return PrintTimed(zphost::MapBytes(zphost::MakeMapList(plugin, user.get(), zphost::ParseStep(step))));
    } catch (const zphost::MapValueRefused& e) {
        std::cerr << "zphost: " << e.message << '\n';
        return zphost::kExitPluginRefused;
    }
}

// The scripted user of the request being run, for a decoder that outlives
// requests: each request has a user of its own (a user's hook goes when it
// does).
class RequestUser final : public zphost::ScriptedUser {
public:
    zphost::ScriptedUser* now = nullptr;
    void Arm(const zphost::DialogAnswer& answer) override {
        if (now) now->Arm(answer);
    }
    bool Disarm(std::string& error) override { return now ? now->Disarm(error) : true; }
};

// What was received so far, decoded: the decoder keeps the effect types in
// force, so that each request decodes only what arrived since the last.
struct Received {
    RequestUser user;
    std::unique_ptr<zphost::XgDecoder> decoder;
    std::size_t end = 0;      // the bytes decoded so far
    std::size_t changes = 0;  // the XG parameter changes among them
};

Received& TheReceived() {
    static Received received;
    return received;
}

// Notes at their offsets in all that was received.
class ReceivedNotes final : public midi::NoteSink {
public:
    ReceivedNotes(const std::string& name, std::size_t from) : name_(name), from_(from) {}
    void Note(std::size_t offset, const std::string& text) override {
        std::cerr << name_ << ": offset " << from_ + offset << ": " << text << '\n';
    }

private:
    const std::string& name_;
    std::size_t from_;
};

// received FILE FROM: the messages of FILE, what arrived after the FROM
// bytes received before it, decoded as `decode` decodes all that was
// received (its header when FROM is 0, which starts anew).
int Receive(zphost::PluginLibrary& plugin, const std::vector<std::string>& words) {
    if (words.size() != 3) throw UsageError{"the page's request is received FILE FROM"};
    const std::string name = zphost::InputName(words[1]);
    const std::size_t from = zphost::ParseUnsigned(words[2], 1ul << 31, "offset");
    Received& r = TheReceived();
    if (from != 0 && from != r.end)
        throw UsageError{name + " follows the " + std::to_string(r.end) + " bytes received so far, not " + words[2]};
    std::vector<uint8_t> bytes;
    std::string error;
    if (!zphost::ReadInput(words[1], bytes, error)) throw UsageError{name + ": cannot be read: " + error};
    std::unique_ptr<zphost::ScriptedUser> user;
    if (!zphost::CreateScriptedUser(plugin, false, user)) return zphost::kExitUsage;
    r.user.now = user.get();
    struct Done {
        RequestUser& user;
        ~Done() { user.now = nullptr; }
    } done{r.user};
    if (!r.decoder) r.decoder = std::make_unique<zphost::XgDecoder>(plugin, &r.user);
    zphost::ChangeRows rows(std::cout, false, {r.decoder->LongestGroupName(), zphost::kLongestLabel, zphost::kLongestValueText});
    if (from == 0) {
        r.decoder->Reset();
        r.end = r.changes = 0;
        rows.Header();
    }
    ReceivedNotes notes(name, from);
    const std::unique_ptr<midi::SysexReader> reader = midi::OpenSyx(bytes.data(), bytes.size(), notes);
    zphost::DecodedChange change;
    std::string note;
    midi::SysexView m;
    int status = zphost::kExitOk;
    while (reader->Next(m)) {
        const zphost::Decoded decoded = r.decoder->Decode(m.bytes, m.size, change, note);
        if (decoded == zphost::Decoded::Fault) {
            rows.Flush();
            std::cerr << "zphost: " << name << ": offset " << from + m.offset << ": " << note << '\n';
            status = zphost::kExitPluginRefused;
            break;
        }
        if (decoded == zphost::Decoded::Change) {
            rows.Row(m.tenthsOfMs, m.bytes, m.size, change);
            ++r.changes;
        }
        if (!note.empty()) notes.Note(m.offset, note);
    }
    rows.Flush();
    r.end = from + bytes.size();
    // The line decode ends with, for all received so far.
    if (status == zphost::kExitOk)
        std::cerr << name << ": " << r.changes << " XG parameter change" << (r.changes == 1 ? "" : "s") << " read\n";
    return status;
}

}  // namespace

bool IsDeviceRequest(const std::string& word) {
    return word == "timed" || word == "step" || word == "received" || word == "play" || word == "map-default" ||
           word == "map-value";
}

int DeviceRequest(zphost::PluginLibrary& plugin, const std::vector<std::string>& words) {
    if (words[0] == "received") return Receive(plugin, words);
    if (words[0] == "play") return Play(plugin, words);
    if (words[0] == "map-default" || words[0] == "map-value") return MapMessage(plugin, words);
    return words[0] == "timed" ? Timed(plugin, words) : Step(plugin, words);
}

}  // namespace zpxg::web

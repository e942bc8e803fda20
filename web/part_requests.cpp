#include "web/part_requests.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/cli/generate_command.h"
#include "host/cli/input_file.h"
#include "host/cli/map_params.h"
#include "host/cli/map_step.h"
#include "host/cli/option_table.h"
#include "host/cli/options.h"
#include "host/cli/setup_command.h"
#include "host/cli/setup_file.h"
#include "host/text/name_lookup.h"
#include "host/user/scripted_user.h"
#include "host/xg/message_timing.h"
#include "host/xg/xg_map.h"
#include "host/xg/xg_map_messages.h"
#include "host/xg/xg_voice_categories.h"
#include "host/xg/xg_voices.h"
#include "midi/song.h"
#include "midi/sysex.h"
#include "web/json_text.h"

namespace zpxg::web {

namespace {

using zphost::OptionOf;
using zphost::SameIgnoringCase;
using zphost::UsageError;
using zphost::XgArea;
using zphost::XgMapRecord;

constexpr int kParts = 32;
constexpr int kPartsOfOnePort = 16;
constexpr int kDrumSetups = 4;
constexpr int kNotes = 128;
constexpr int kRecords = 128;  // a Multi Part or Drum Setup record's low byte
// The drum notes an XG kit plays, as the Drum Setup groups take them.
constexpr int kFirstDrumNote = 13, kLastDrumNote = 91;

// Multi Part records by their low address byte (the public XG tables).
constexpr uint8_t kBankMsb = 0x01, kBankLsb = 0x02, kProgram = 0x03, kRcvChannel = 0x04, kMonoPoly = 0x05,
                  kPartMode = 0x07, kVolume = 0x0B, kPan = 0x0E, kChorusSend = 0x12, kReverbSend = 0x13,
                  kVariationSend = 0x14, kVibratoRate = 0x15, kVibratoDepth = 0x16, kVibratoDelay = 0x17,
                  kCutoff = 0x18, kResonance = 0x19, kAttack = 0x1A, kDecay = 0x1B, kRelease = 0x1C,
                  kBendPitch = 0x23, kRcvProgramChange = 0x32, kRcvControlChange = 0x33, kRcvVolume = 0x39,
                  kRcvPan = 0x3A, kRcvBankSelect = 0x40;
// Part Mode's values: NORMAL, DRUM, then DRUMS1 to DRUMS4.
constexpr uint32_t kNormalMode = 0, kDrumMode = 1, kDrumsOneMode = 2;
// The Multi Part records a part shows first, in the order shown.
constexpr std::array<uint8_t, 11> kMainRecords{kVolume, kPan,       kReverbSend, kChorusSend, kVariationSend, 0x08,
                                               kCutoff, kResonance, kAttack,     kDecay,      kRelease};
// The Drum Setup records a drum note shows: Level, Pan, Pitch Coarse and the three sends.
constexpr std::array<uint8_t, 6> kDrumRecords{0x02, 0x04, 0x00, 0x05, 0x06, 0x07};

// Control changes and NRPNs that XG parts take into a Multi Part record
// (the public XG format document's channel messages).
//                         controller  record
struct ControllerRecord { uint8_t cc, record, rcvSwitch; };
constexpr std::array<ControllerRecord, 11> kControllers{{
    {0,   kBankMsb,       kRcvBankSelect},
    {32,  kBankLsb,       kRcvBankSelect},
    {7,   kVolume,        kRcvVolume},
    {10,  kPan,           kRcvPan},
    {91,  kReverbSend,    0},
    {93,  kChorusSend,    0},
    {94,  kVariationSend, 0},
    {71,  kResonance,     0},
    {72,  kRelease,       0},
    {73,  kAttack,        0},
    {74,  kCutoff,        0},
}};
//                      NRPN MSB, LSB  record
struct NrpnRecord { uint8_t msb, lsb, record; };
constexpr std::array<NrpnRecord, 8> kNrpns{{
    {0x01, 0x08, kVibratoRate},
    {0x01, 0x09, kVibratoDepth},
    {0x01, 0x0A, kVibratoDelay},
    {0x01, 0x20, kCutoff},
    {0x01, 0x21, kResonance},
    {0x01, 0x63, kAttack},
    {0x01, 0x64, kDecay},
    {0x01, 0x66, kRelease},
}};
constexpr uint8_t kNrpnMsb = 99, kNrpnLsb = 98, kRpnMsb = 101, kRpnLsb = 100, kDataEntry = 6, kMonoOn = 126,
                  kPolyOn = 127;
// Bend Pitch Control counts semitones about 64, as RPN 0 does from 0.
constexpr uint32_t kSemitonesZero = 64;

// Where a value in force came from.
constexpr char kFromDefault = 'd', kFromSetup = 's', kFromChannel = 'c';

const XgMapRecord* PartRecord(unsigned low) { return zphost::XgRecordAt("Multi Part", low); }

std::string DrumGroup(int setup) { return "Drum Setup " + std::to_string(setup); }

// The values in force on each part and drum note, and where each came from.
struct DeviceState {
    std::array<std::array<uint32_t, kRecords>, kParts> part{};
    std::array<std::array<char, kRecords>, kParts> partFrom{};
    std::array<std::array<uint32_t, kRecords>, kParts> beforeChannel{};  // as the setup left them
    std::array<std::array<std::array<uint32_t, kRecords>, kNotes>, kDrumSetups> drum{};
    std::array<std::array<std::array<char, kRecords>, kNotes>, kDrumSetups> drumFrom{};
    bool partsAbove16 = false;

    // XG System ON's values: worked out once, then copied.
    void Reset() {
        static const std::unique_ptr<DeviceState> defaults = [] {
            auto d = std::make_unique<DeviceState>();
            d->WorkOutDefaults();
            return d;
        }();
        part = defaults->part;
        partFrom = defaults->partFrom;
        drum = defaults->drum;
        drumFrom = defaults->drumFrom;
    }

    void WorkOutDefaults() {
        for (const XgMapRecord& r : zphost::XgMapRecords()) {
            if (r.area == XgArea::MultiPart) {
                for (int p = 0; p < kParts; ++p) {
                    part[p][r.low] = zphost::XgDefault(r, p + 1).value_or(r.min);
                    partFrom[p][r.low] = kFromDefault;
                }
            }
            const int setup = static_cast<int>(r.area) - static_cast<int>(XgArea::Drum1);
            if (setup >= 0 && setup < kDrumSetups) {
                for (int n = 0; n < kNotes; ++n) {
                    drum[setup][n][r.low] = zphost::XgDefault(r, 1).value_or(r.min);
                    drumFrom[setup][n][r.low] = kFromDefault;
                }
            }
        }
    }

    void Take(const std::vector<uint8_t>& m) {
        if (zphost::IsXgSystemOn(m) || IsOtherReset(m)) {
            Reset();
            return;
        }
        zphost::XgMapMessage read;
        std::string note;
        if (!zphost::ReadXgMapMessage(m.data(), m.size(), read, note) || read.kind != zphost::XgMessageKind::Change ||
            !read.record)
            return;
        const XgMapRecord& r = *read.record;
        if (r.area == XgArea::MultiPart && read.at.part >= 1 && read.at.part <= kParts) {
            part[read.at.part - 1][r.low] = read.value;
            partFrom[read.at.part - 1][r.low] = kFromSetup;
            partsAbove16 = partsAbove16 || read.at.part > kPartsOfOnePort;
        }
        const int setup = static_cast<int>(r.area) - static_cast<int>(XgArea::Drum1);
        if (setup >= 0 && setup < kDrumSetups && read.at.note >= 0 && read.at.note < kNotes) {
            drum[setup][read.at.note][r.low] = read.value;
            drumFrom[setup][read.at.note][r.low] = kFromSetup;
        }
    }

    // XG All Parameter Reset and GM System On bring back the defaults too.
    static bool IsOtherReset(const std::vector<uint8_t>& m) {
        static constexpr std::array<uint8_t, 6> kGmOn{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
        const bool allReset = m.size() == 9 && m[0] == 0xF0 && m[1] == 0x43 && (m[2] & 0xF0) == 0x10 && m[3] == 0x4C &&
                              m[4] == 0 && m[5] == 0 && m[6] == 0x7F;
        return allReset || std::equal(m.begin(), m.end(), kGmOn.begin(), kGmOn.end());
    }
};

// The messages of setup FILE, as `setup` writes them; a step that fails
// ends them, and what zphost says of it goes into `said`.
std::vector<std::vector<uint8_t>> SetupMessages(zphost::PluginLibrary& plugin, const std::string& file, std::string& said) {
    const std::string path = zphost::InputName(file);
    std::vector<zphost::SetupStep> lines;
    int bad = 0;
    std::string error;
    if (!zphost::ReadSetupFile(file, lines, bad, error)) {
        said = "zphost: " + path + ":" + std::to_string(bad) + ": " + error;
        return {};
    }
    std::unique_ptr<zphost::ScriptedUser> user;
    std::ostringstream held;
    std::streambuf* saved = std::cerr.rdbuf(held.rdbuf());
    std::vector<zphost::MadeStep> made;
    int status = zphost::kExitUsage;
    if (zphost::CreateScriptedUser(plugin, false, user)) status = zphost::MakeSteps(plugin, user.get(), path, lines, false, made);
    std::cerr.rdbuf(saved);
    if (status != zphost::kExitOk) {
        std::istringstream text(held.str());
        std::string line;
        while (std::getline(text, line)) {
            if (line.rfind("zphost: ", 0) == 0) said.append(said.empty() ? "" : "\n").append(line);
        }
        if (!made.empty()) made.pop_back();  // the step that failed
    }
    std::vector<std::vector<uint8_t>> messages;
    for (const zphost::MadeStep& step : made) {
        std::string bytes;
        if (!zphost::StepMessages(step, bytes, error)) break;
        for (std::vector<uint8_t>& m : midi::SplitSysex(bytes)) messages.push_back(std::move(m));
    }
    return messages;
}

// The song's channel messages up to its first note, in time order, each
// with the channel it is on: 16 a port, the port from FF 21.
struct ChannelMessage {
    uint64_t tick;
    int channel;  // 0..31
    uint8_t status, data1, data2;
};

std::vector<ChannelMessage> SongStart(const std::string& file, bool& usesSecondPort) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!zphost::ReadInput(file, bytes, error))
        throw UsageError{zphost::InputName(file) + ": cannot be read: " + error};
    const midi::SongReading reading = midi::ReadSongStart(std::move(bytes));
    const midi::Song& song = reading.song;
    std::vector<ChannelMessage> messages;
    for (const midi::SongTrack& track : song.tracks) {
        int port = 0;
        for (const midi::SongEvent& e : track.events) {
            if (song.firstNote && e.tick > *song.firstNote) break;
            const uint8_t* data = song.Data(e);
            if (e.status == 0xFF && e.metaType == 0x21 && e.length == 1) port = data[0] & 1;
            const uint8_t kind = e.status & 0xF0;
            if (kind != 0xB0 && kind != 0xC0) continue;
            const int channel = port * kPartsOfOnePort + (e.status & 0x0F);
            usesSecondPort = usesSecondPort || port > 0;
            messages.push_back({e.tick, channel, e.status, data[0], static_cast<uint8_t>(e.length > 1 ? data[1] : 0)});
        }
    }
    std::stable_sort(messages.begin(), messages.end(),
                     [](const ChannelMessage& a, const ChannelMessage& b) { return a.tick < b.tick; });
    return messages;
}

// The channel messages taken by every part that receives their channel,
// as its Rcv switches let it.
void TakeChannelMessages(DeviceState& s, const std::vector<ChannelMessage>& messages) {
    s.beforeChannel = s.part;
    struct Parameter { int nrpnMsb = -1, nrpnLsb = -1, rpnMsb = -1, rpnLsb = -1; };
    std::array<Parameter, kParts> parameters;
    const auto set = [&](int p, uint8_t record, uint32_t value) {
        const XgMapRecord* r = PartRecord(record);
        if (!r) return;
        s.part[p][record] = std::clamp<uint32_t>(value, r->min, r->max);
        s.partFrom[p][record] = kFromChannel;
    };
    for (const ChannelMessage& m : messages) {
        Parameter& at = parameters[m.channel];
        if ((m.status & 0xF0) == 0xB0) {
            if (m.data1 == kNrpnMsb) at = {m.data2, at.nrpnLsb, -1, -1};
            if (m.data1 == kNrpnLsb) at = {at.nrpnMsb, m.data2, -1, -1};
            if (m.data1 == kRpnMsb) at = {-1, -1, m.data2, at.rpnLsb};
            if (m.data1 == kRpnLsb) at = {-1, -1, at.rpnMsb, m.data2};
        }
        for (int p = 0; p < kParts; ++p) {
            if (s.part[p][kRcvChannel] != static_cast<uint32_t>(m.channel)) continue;
            if ((m.status & 0xF0) == 0xC0) {
                if (s.part[p][kRcvProgramChange]) set(p, kProgram, m.data1);
                continue;
            }
            if (!s.part[p][kRcvControlChange]) continue;
            for (const ControllerRecord& c : kControllers) {
                if (c.cc == m.data1 && (!c.rcvSwitch || s.part[p][c.rcvSwitch])) {
                    // A Pan of 0 is hard left on a channel; the part's 0 is Random.
                    set(p, c.record, c.record == kPan ? std::max<uint32_t>(m.data2, 1) : m.data2);
                }
            }
            if (m.data1 == kMonoOn) set(p, kMonoPoly, 0);
            if (m.data1 == kPolyOn) set(p, kMonoPoly, 1);
            if (m.data1 != kDataEntry) continue;
            for (const NrpnRecord& n : kNrpns) {
                if (at.nrpnMsb == n.msb && at.nrpnLsb == n.lsb) set(p, n.record, m.data2);
            }
            if (at.rpnMsb == 0 && at.rpnLsb == 0) set(p, kBendPitch, kSemitonesZero + m.data2);
        }
    }
}

// The Drum Setup a drum part plays through: DRUMS1 to DRUMS4 name theirs; a
// part in DRUM mode (or asked for a kit by Bank Select MSB 127) takes the
// lowest that no DRUMSn part has, the last where all are taken.
std::array<int, kParts> DrumSetups(const DeviceState& s) {
    std::array<int, kParts> setups{};
    std::array<bool, kDrumSetups> taken{};
    for (int p = 0; p < kParts; ++p) {
        const uint32_t mode = s.part[p][kPartMode];
        if (mode >= kDrumsOneMode && mode < kDrumsOneMode + kDrumSetups) {
            setups[p] = static_cast<int>(mode - kDrumsOneMode) + 1;
            taken[setups[p] - 1] = true;
        }
    }
    for (int p = 0; p < kParts; ++p) {
        const uint32_t mode = s.part[p][kPartMode];
        if (setups[p] || !(mode == kDrumMode || (mode == kNormalMode && s.part[p][kBankMsb] == zphost::kXgDrumKitBank)))
            continue;
        int free = 0;
        while (free < kDrumSetups - 1 && taken[free]) ++free;
        setups[p] = free + 1;
    }
    return setups;
}

void RecordJson(std::ostringstream& json, const XgMapRecord& r) {
    json << "{\"index\":" << unsigned{r.low} << ",\"name\":" << JsonString(std::string(r.name))
         << ",\"takes\":" << JsonString(zphost::MapRecordTakes(r)) << ",\"min\":" << r.min << ",\"max\":" << r.max
         << ",\"byPlugin\":" << ((r.flags & zphost::kXgPlugin) ? "true" : "false") << '}';
}

// Values, their texts and where they came from, for the records listed.
template <class Records>
void ValuesJson(std::ostringstream& json, const Records& records, const std::array<uint32_t, kRecords>& values,
                const std::array<char, kRecords>& from) {
    json << "\"values\":[";
    for (std::size_t k = 0; k < records.size(); ++k) json << (k ? "," : "") << values[records[k]->low];
    json << "],\"texts\":[";
    for (std::size_t k = 0; k < records.size(); ++k)
        json << (k ? "," : "") << JsonString(zphost::XgValueText(*records[k], values[records[k]->low]));
    json << "],\"from\":\"";
    for (const XgMapRecord* r : records) json << from[r->low];
    json << '"';
}

int Parts(zphost::PluginLibrary& plugin, const std::vector<std::string>& words) {
    if (words.size() != 2 && words.size() != 3) throw UsageError{"the page's request is parts FILE [SONG]"};
    // A third of a megabyte: on the heap, not the stack.
    const std::unique_ptr<DeviceState> state = std::make_unique<DeviceState>();
    DeviceState& s = *state;
    s.Reset();
    std::string said;
    for (const std::vector<uint8_t>& m : SetupMessages(plugin, words[1], said)) s.Take(m);
    bool secondPort = false;
    TakeChannelMessages(s, words.size() == 3 ? SongStart(words[2], secondPort) : std::vector<ChannelMessage>{});

    std::vector<const XgMapRecord*> records;
    std::vector<std::vector<const XgMapRecord*>> drumRecords(kDrumSetups);
    for (const XgMapRecord& r : zphost::XgMapRecords()) {
        if (r.area == XgArea::MultiPart) records.push_back(&r);
    }
    // What each record takes does not change while the page is open.
    static const std::string recordsJson = [&] {
        std::ostringstream list;
        for (std::size_t k = 0; k < records.size(); ++k) {
            list << (k ? "," : "");
            RecordJson(list, *records[k]);
        }
        return list.str();
    }();
    std::ostringstream json;
    json << "{\"count\":" << (s.partsAbove16 || secondPort ? kParts : kPartsOfOnePort) << ",\"said\":" << JsonString(said)
         << ",\"records\":[" << recordsJson << "],\"main\":[";
    for (std::size_t k = 0; k < kMainRecords.size(); ++k) json << (k ? "," : "") << unsigned{kMainRecords[k]};
    json << "],\"voiceRecords\":[" << unsigned{kBankMsb} << ',' << unsigned{kBankLsb} << ',' << unsigned{kProgram}
         << "],\"drumRecords\":[";
    std::vector<const XgMapRecord*> drumShown;
    for (std::size_t k = 0; k < kDrumRecords.size(); ++k) {
        drumShown.push_back(zphost::XgRecordAt("Drum Setup 1", kDrumRecords[k]));
        json << (k ? "," : "");
        RecordJson(json, *drumShown.back());
    }
    json << "],\"parts\":[";
    const std::array<int, kParts> setups = DrumSetups(s);
    std::array<bool, kDrumSetups> setupUsed{};
    for (int p = 0; p < kParts; ++p) {
        const auto& v = s.part[p];
        const std::optional<zphost::XgVoiceFound> found =
            zphost::FindXgVoice(static_cast<uint8_t>(v[kBankMsb]), static_cast<uint8_t>(v[kBankLsb]),
                                static_cast<uint8_t>(v[kProgram]));
        const zphost::XgVoice* voice = found ? found->voice : nullptr;
        const auto all = zphost::XgVoices();
        json << (p ? "," : "") << "{\"part\":" << p + 1
             << ",\"voice\":" << (voice ? static_cast<long>(voice - all.data()) : -1L)
             << ",\"voiceName\":" << JsonString(voice ? std::string(voice->name) : std::string())
             << ",\"drumSetup\":" << JsonString(setups[p] ? DrumGroup(setups[p]) : std::string()) << ',';
        ValuesJson(json, records, v, s.partFrom[p]);
        // What the setup gave where a channel message took its place.
        json << ",\"setupTexts\":{";
        bool first = true;
        for (const XgMapRecord* r : records) {
            if (s.partFrom[p][r->low] != kFromChannel || s.beforeChannel[p][r->low] == v[r->low]) continue;
            json << (first ? "" : ",") << '"' << unsigned{r->low}
                 << "\":" << JsonString(zphost::XgValueText(*r, s.beforeChannel[p][r->low]));
            first = false;
        }
        json << "}}";
        if (setups[p]) setupUsed[setups[p] - 1] = true;
    }
    json << "],\"drums\":{";
    bool firstSetup = true;
    for (int d = 0; d < kDrumSetups; ++d) {
        if (!setupUsed[d]) continue;
        json << (firstSetup ? "" : ",") << JsonString(DrumGroup(d + 1)) << ":[";
        for (int n = kFirstDrumNote; n <= kLastDrumNote; ++n) {
            json << (n > kFirstDrumNote ? "," : "") << "{\"note\":" << n << ",\"name\":" << JsonString(zphost::XgNoteName(n))
                 << ',';
            ValuesJson(json, drumShown, s.drum[d][n], s.drumFrom[d][n]);
            json << '}';
        }
        json << ']';
        firstSetup = false;
    }
    json << "}}\n";
    std::cout << json.str();
    return zphost::kExitOk;
}

int Voices() {
    std::ostringstream json;
    const auto all = zphost::XgVoices();
    const auto categories = zphost::XgVoiceCategories();
    std::vector<std::vector<std::size_t>> in(categories.size());
    json << "{\"voices\":[";
    for (std::size_t k = 0; k < all.size(); ++k) {
        const zphost::XgVoice& v = all[k];
        json << (k ? "," : "") << "{\"name\":" << JsonString(std::string(v.name)) << ",\"msb\":" << unsigned{v.msb}
             << ",\"lsb\":" << unsigned{v.lsb} << ",\"program\":" << unsigned{v.program} << '}';
        in[zphost::XgVoiceCategoryOf(v)].push_back(k);
    }
    json << "],\"categories\":[";
    for (std::size_t c = 0; c < categories.size(); ++c) {
        json << (c ? "," : "") << "{\"name\":" << JsonString(std::string(categories[c].name)) << ",\"voices\":[";
        for (std::size_t k = 0; k < in[c].size(); ++k) json << (k ? "," : "") << in[c][k];
        json << "]}";
    }
    json << "]}\n";
    std::cout << json.str();
    return zphost::kExitOk;
}

// Whether option `o` sets record `r` of a map step, by name or index; the
// voice stands for Bank Select MSB, LSB and Program Number, and each of
// them for the voice.
bool Sets(const zphost::StepOption& o, const XgMapRecord& r) {
    if (zphost::ActsOnRecord(o, r.name, r.low)) return true;
    if (!o.hasValue || !zphost::IsRecordOption(OptionOf(o))) return false;
    const std::string record = zphost::OperandRecord(o.value);
    if (r.name == zphost::kVoiceRecord) {
        for (const uint8_t low : {kBankMsb, kBankLsb, kProgram}) {
            if (SameIgnoringCase(record, PartRecord(low)->name)) return true;
        }
    }
    return r.area == XgArea::MultiPart && r.low >= kBankMsb && r.low <= kProgram &&
           SameIgnoringCase(record, zphost::kVoiceRecord);
}

// The line of the last step of `group` for `part` (or drum `note`): the
// one step a part's edits of that area go to; 0 for none.
int StepFor(const zphost::SetupText& text, const std::string& group, int part, int note) {
    int found = 0, line = 0;
    for (const zphost::SetupLine& l : text.Lines()) {
        ++line;
        if (!l.error.empty() || !l.step || l.step->target != zphost::StepTarget::MapArea ||
            !SameIgnoringCase(l.step->group, group))
            continue;
        try {
            const zphost::GenerateOptions o = zphost::ParseStep(l.step->Words());
            if (note >= 0 ? o.note == note : (o.partGiven && o.part == part)) found = line;
        } catch (const UsageError&) {
        }
    }
    return found;
}

// Each record given its text in the step for the part (or note) of
// `group`, the step added at the end where there is none; an option that
// set the record before gives way, the new one in its place. The step is
// made, so that a text the map refuses is refused here.
int SetRecords(zphost::PluginLibrary& plugin, const std::string& file, const std::string& group, int part, int note,
               const std::vector<std::pair<const XgMapRecord*, std::string>>& texts) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!zphost::ReadInput(file, bytes, error)) throw UsageError{zphost::InputName(file) + ": cannot be read: " + error};
    zphost::SetupText text(std::string(bytes.begin(), bytes.end()));
    const int line = StepFor(text, group, part, note);
    zphost::SetupStep added;
    zphost::SetupStep& step = line ? text.Edit(line) : added;
    if (!line) {
        step.target = zphost::StepTarget::MapArea;
        step.group = group;
        if (note >= 0) step.AddOption("--note", zphost::XgNoteName(note));
        else step.AddOption("--part", std::to_string(part));
    }
    for (const auto& [set, value] : texts) {
        const XgMapRecord& record = *set;
        const std::size_t at = step.TakeOutOptions([&](const zphost::StepOption& o) { return Sets(o, record); });
        step.AddOption(at, "--text", std::string(record.name) + "=" + value);
    }
    std::unique_ptr<zphost::ScriptedUser> user;
    if (!zphost::CreateScriptedUser(plugin, false, user)) return zphost::kExitUsage;
    try {
        zphost::MakeMapList(plugin, user.get(), zphost::ParseStep(step.Words()));
    } catch (const zphost::MapValueRefused& e) {
        std::cerr << "zphost: " << e.message << '\n';
        return zphost::kExitPluginRefused;
    }
    if (!line) text.Append(std::move(added));
    std::cout << text.Text();
    return zphost::kExitOk;
}

int PartNumber(const std::string& word) {
    const unsigned long part = zphost::ParseUnsigned(word, kParts, "part");
    if (part < 1) throw UsageError{"there is no part 0: parts are 1 to 32"};
    return static_cast<int>(part);
}

// part-set FILE GROUP PART|NOTE INDEX HOW VALUE
int PartSet(zphost::PluginLibrary& plugin, const std::vector<std::string>& words) {
    if (words.size() != 7) throw UsageError{"the page's request is part-set FILE GROUP PART|NOTE INDEX HOW VALUE"};
    const std::string& group = words[2];
    const bool drum = group.rfind("Drum Setup ", 0) == 0;
    if (!drum && group != "Multi Part") throw UsageError{"part-set takes Multi Part or a Drum Setup group"};
    const int part = drum ? 0 : PartNumber(words[3]);
    const int note = drum ? static_cast<int>(zphost::ParseUnsigned(words[3], kNotes - 1, "note")) : -1;
    const XgMapRecord* r = zphost::XgRecordAt(group, static_cast<unsigned>(zphost::ParseUnsigned(words[4], 0xFF, "record")));
    if (!r) throw UsageError{group + " has no record " + words[4]};
    std::optional<uint32_t> value;
    if (words[5] == "value") {
        const unsigned long v = zphost::ParseUnsigned(words[6], 0xFFFF, "value");
        if (zphost::XgInRange(*r, static_cast<uint32_t>(v))) value = static_cast<uint32_t>(v);
    } else if (words[5] == "text") {
        value = zphost::XgReadValue(*r, words[6]);
    } else {
        throw UsageError{"part-set takes a value or a text: HOW is value or text"};
    }
    if (!value) throw UsageError{std::string(r->name) + " does not take \"" + words[6] + "\": it takes " + zphost::MapRecordTakes(*r)};
    return SetRecords(plugin, words[1], group, part, note, {{r, zphost::XgValueText(*r, *value)}});
}

// part-voice FILE PART VOICE: the voice by its place in the voice list,
// written by its name where the name finds it, else by its bank and program.
int PartVoice(zphost::PluginLibrary& plugin, const std::vector<std::string>& words) {
    if (words.size() != 4) throw UsageError{"the page's request is part-voice FILE PART VOICE"};
    const auto all = zphost::XgVoices();
    const std::size_t k = zphost::ParseUnsigned(words[3], all.size() - 1, "voice");
    const zphost::XgVoice& v = all[k];
    const XgMapRecord* msb = PartRecord(kBankMsb);
    const XgMapRecord* lsb = PartRecord(kBankLsb);
    const XgMapRecord* program = PartRecord(kProgram);
    const int part = PartNumber(words[2]);
    if (zphost::XgVoiceNamed(v.name) == &v) {
        // One pseudo-record stands for all three.
        static constexpr XgMapRecord kVoice{XgArea::MultiPart, kBankMsb, 1, 0, 0, 0, zphost::XgReading::Number, 0,
                                            zphost::kVoiceRecord};
        return SetRecords(plugin, words[1], "Multi Part", part, -1, {{&kVoice, std::string(v.name)}});
    }
    return SetRecords(plugin, words[1], "Multi Part", part, -1,
                      {{msb, zphost::XgValueText(*msb, v.msb)},
                       {lsb, zphost::XgValueText(*lsb, v.lsb)},
                       {program, zphost::XgValueText(*program, v.program - 1u)}});
}

}  // namespace

bool IsPartRequest(const std::string& word) {
    return word == "parts" || word == "voices" || word == "part-set" || word == "part-voice";
}

int PartRequest(zphost::PluginLibrary& plugin, const std::vector<std::string>& words) {
    if (words[0] == "parts") return Parts(plugin, words);
    if (words[0] == "voices") return Voices();
    if (words[0] == "part-set") return PartSet(plugin, words);
    return PartVoice(plugin, words);
}

}  // namespace zpxg::web

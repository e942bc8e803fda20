#include "host/cli/setup_of_song.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "host/cli/generate_command.h"
#include "host/cli/map_step.h"
#include "host/cli/setup_file.h"
#include "host/xg/device_resets.h"
#include "host/xg/message_timing.h"
#include "host/xg/xg_voices.h"
#include "midi/midi_input.h"
#include "midi/song.h"

namespace zphost {

namespace {

// F0 43 1n 4C: the device number n is the low nibble of the third byte.
constexpr std::size_t kDeviceByte = 2;

struct Carried {
    std::size_t record;
    uint32_t value;
    bool setsValue;  // XG System ON has no value to set
    std::string label, text;
};

struct Step {
    uint16_t groupId;
    std::string group;
    std::optional<uint32_t> type;
    int part;
    std::size_t listSize;
    std::optional<uint64_t> tenthsOfMs;
    std::vector<Carried> records;
};

// A message of the XG map carried as a map step: its record and value.
struct MapCarried {
    const XgMapRecord* record;
    uint32_t value;
    std::string label, text;
    std::vector<uint8_t> data;  // the display's letters
};

// Messages of one area of the map and one part or drum note in a row.
struct MapStep {
    std::string group;
    int part, note;
    std::optional<uint64_t> tenthsOfMs;
    std::vector<MapCarried> records;
};

bool IsDrumArea(XgArea a) { return a >= XgArea::Drum1 && a <= XgArea::Drum4; }

// The message as a map step writes it, where one writes it back byte for
// byte: a parameter change of device number 1 at an address that no group
// of the plug-in covers, its value in range, for a part or drum note that a
// step can name; the display's letters from their first. Nothing otherwise.
std::optional<MapCarried> AsMapRecord(const midi::SysexView& m, const DecodedChange& change) {
    const XgMapRecord* r = change.map;
    if (!r || change.mapKind != XgMessageKind::Change || (r->flags & kXgPlugin) || r->area == XgArea::Bitmap ||
        m.size < 4 || m.bytes[kDeviceByte] != 0x10)
        return std::nullopt;
    const XgLocation& at = change.where;
    if (IsDrumArea(r->area) && (at.note < 13 || at.note > 91)) return std::nullopt;
    MapCarried carried{r, change.value, change.label, change.valueText, {}};
    std::vector<uint8_t> written;
    if (r->area == XgArea::Letters) {
        // F0 43 10 4C 06 00 00 letters... F7
        constexpr std::size_t kData = 7;
        if (at.offset != 0 || m.size <= kData + 1) return std::nullopt;
        carried.data.assign(m.bytes + kData, m.bytes + m.size - 1);
        if (carried.data.size() > r->size ||
            !std::all_of(carried.data.begin(), carried.data.end(), [](uint8_t b) { return b >= 0x20 && b <= 0x7E; }))
            return std::nullopt;
        written = XgParameterChangeOfBytes(*r, 0, -1, 0, 0, carried.data);
    } else {
        if (!XgInRange(*r, change.value)) return std::nullopt;
        written = XgParameterChange(*r, at.part, at.note, change.value);
    }
    if (written.size() != m.size || !std::equal(written.begin(), written.end(), m.bytes)) return std::nullopt;
    return carried;
}

void PrintMapStep(const MapStep& step, std::ostream& out) {
    std::size_t width = 0;
    for (const MapCarried& c : step.records) width = std::max(width, c.label.size());
    out << "\n# ";
    if (step.tenthsOfMs) {
        out << *step.tenthsOfMs / 10 << '.' << *step.tenthsOfMs % 10 << " ms\n";
    } else {
        out << step.group << '\n';
    }
    SetupStep line;
    line.target = StepTarget::MapArea;
    line.group = step.group;
    if (step.part > 0) line.AddOption("--part", std::to_string(step.part));
    if (step.note >= 0) line.AddOption("--note", std::to_string(step.note));
    // Bank Select MSB, LSB and Program Number in a row, where the voice list
    // has a voice there that its name reads back to: the voice by its name.
    std::optional<std::size_t> voiceAt;
    std::string voiceName;
    for (std::size_t k = 0; step.group == "Multi Part" && k + 2 < step.records.size() && !voiceAt; ++k) {
        const MapCarried* c = &step.records[k];
        if (c[0].record->low != 0x01 || c[1].record->low != 0x02 || c[2].record->low != 0x03) continue;
        const std::optional<XgVoiceFound> found = FindXgVoice(static_cast<uint8_t>(c[0].value),
                                                              static_cast<uint8_t>(c[1].value),
                                                              static_cast<uint8_t>(c[2].value));
        if (!found || found->basic) continue;
        const XgVoice* named = XgVoiceNamed(found->voice->name);
        if (named && named->msb == c[0].value && named->lsb == c[1].value && named->program == c[2].value + 1) {
            voiceAt = k;
            voiceName = std::string(named->name);
        }
    }
    for (const MapCarried& c : step.records) {
        if (voiceAt && &c == &step.records[*voiceAt]) line.AddOption("--text", std::string(kVoiceRecord) + "=" + voiceName);
        const bool inVoice = voiceAt && &c >= &step.records[*voiceAt] && &c <= &step.records[*voiceAt + 2];
        const unsigned index = c.record->low;
        const std::string i = std::to_string(index);
        out << "# " << std::string(i.size() < 3 ? 3 - i.size() : 0, ' ') << i << "  " << c.label
            << std::string(width - c.label.size() + 2, ' ') << c.text << '\n';
        // By its name where that is the record's alone; the value as the
        // text that reads back to it, --set where none does.
        const std::string name =
            XgRecordNamed(step.group, c.record->name) == c.record ? std::string(c.record->name) : i;
        if (inVoice) {
            continue;
        } else if (!c.data.empty()) {
            line.AddOption("--text", name + "=" + std::string(c.data.begin(), c.data.end()));
        } else if (const std::string text = XgValueText(*c.record, c.value); XgReadValue(*c.record, text) == c.value) {
            line.AddOption("--text", name + "=" + text);
        } else {
            line.AddOption("--set", i + "=" + std::to_string(c.value));
        }
    }
    out << StepLine(line) << '\n';
}

bool HasMidiFileName(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == "mid" || ext == "midi" || ext == "smf";
}

class IgnoreNotes final : public midi::NoteSink {
    void Note(std::size_t, const std::string&) override {}
};

// The file's messages, one at a time in time order, from the file in place:
// a song's or a .syx file's, the song's start marked.
class SentMessages {
public:
    SentMessages(const std::string& name, const std::vector<uint8_t>& bytes) {
        smf_ = midi::LooksLikeSmf(bytes.data(), bytes.size()) || HasMidiFileName(name);
        if (smf_) firstNote_ = midi::FirstNoteInFile(bytes.data(), bytes.size());
        reader_ = smf_ ? midi::OpenSmf(bytes.data(), bytes.size(), ignore_)
                       : midi::OpenSyx(bytes.data(), bytes.size(), ignore_);
    }
    bool Next(midi::SysexView& m) { return reader_->Next(m); }
    const std::optional<midi::InputNote>& Broken() const { return reader_->Broken(); }
    bool InStart(const midi::SysexView& m) const { return !m.tick || !firstNote_ || *m.tick <= *firstNote_; }
    bool Smf() const { return smf_; }
    const std::optional<uint64_t>& FirstNote() const { return firstNote_; }

private:
    IgnoreNotes ignore_;
    bool smf_ = false;
    std::optional<uint64_t> firstNote_;
    std::unique_ptr<midi::SysexReader> reader_;
};

// A reset of the start: what comes before it there, and goes to a device it
// clears, is left out.
struct LastReset {
    std::size_t before = 0;  // messages of the start before it
    std::string name;
    std::size_t offset = 0;
};

// The device number of a message to a Yamaha device (F0 43 xn ...): n.
std::optional<std::size_t> YamahaDevice(const uint8_t* m, std::size_t size) {
    if (size <= kDeviceByte || m[1] != 0x43) return std::nullopt;
    return m[kDeviceByte] & 0x0F;
}

// The last resets of the start, by what they clear: an XG reset what was
// sent to its own device number, a GM, GM2 or GS reset every device. The
// setup begins at the last one that clears device number 1, the plug-in's.
class LastResets {
public:
    void Add(std::size_t index, const DeviceReset& r, const uint8_t* m, std::size_t size, std::size_t offset) {
        const LastReset reset{index, r.name, offset};
        if (const std::optional<std::size_t> device = YamahaDevice(m, size)) {
            xg_[*device] = reset;
        } else {
            all_ = reset;
        }
        any_ = reset;
    }

    // The last reset that clears a message: for one to a Yamaha device, the
    // last for its device number; for any other, the last of all.
    const std::optional<LastReset>& Clearing(const uint8_t* m, std::size_t size) const {
        if (const std::optional<std::size_t> device = YamahaDevice(m, size)) return Later(xg_[*device], all_);
        return any_;
    }

    // The one the setup begins at.
    const std::optional<LastReset>& OfDeviceOne() const { return Later(xg_[0], all_); }

private:
    static const std::optional<LastReset>& Later(const std::optional<LastReset>& a, const std::optional<LastReset>& b) {
        if (!a) return b;
        return b && b->before > a->before ? b : a;
    }

    std::array<std::optional<LastReset>, 16> xg_;
    std::optional<LastReset> all_, any_;
};

void PrintStep(const Step& step, XgDecoder& decoder, std::ostream& out) {
    // A comment line of the step's time, then one for each record: its
    // index, label and value text.
    std::size_t width = 0;
    for (const Carried& c : step.records) width = std::max(width, c.label.size());
    out << "\n# ";
    if (step.tenthsOfMs) {
        out << *step.tenthsOfMs / 10 << '.' << *step.tenthsOfMs % 10 << " ms\n";
    } else {
        out << step.group << '\n';
    }
    for (const Carried& c : step.records) {
        const std::string index = std::to_string(c.record);
        out << "# " << std::string(index.size() < 3 ? 3 - index.size() : 0, ' ') << index << "  " << c.label
            << std::string(width - c.label.size() + 2, ' ') << c.text << '\n';
    }
    SetupStep line;
    line.group = step.group;
    if (step.type) {
        const std::string name = decoder.TypeName(step.groupId, *step.type);
        if (!name.empty()) line.AddOption("--type", name);
    }
    // Each value as the text that reads back to it, by the parameter's name;
    // --set where no text does.
    for (const Carried& c : step.records) {
        if (!c.setsValue) continue;
        const XgDecoder::TextForm form = decoder.TextOf(step.groupId, step.type, c.record, c.value);
        if (form.text.empty()) {
            line.AddOption("--set", std::to_string(c.record) + '=' + std::to_string(c.value));
        } else {
            line.AddOption("--text", (form.name.empty() ? std::to_string(c.record) : form.name) + "=" + form.text);
        }
    }
    // The records alone, unless the song sent the whole list as it comes.
    bool whole = step.records.size() == step.listSize;
    for (std::size_t k = 0; whole && k < step.records.size(); ++k) whole = step.records[k].record == k;
    if (!whole) {
        std::string only;
        for (const Carried& c : step.records) only.append(&c == &step.records.front() ? "" : ",").append(std::to_string(c.record));
        line.AddOption("--only", only);
    }
    if (step.part > 0) line.AddOption("--part", std::to_string(step.part));
    out << StepLine(line) << '\n';
}

// A message that no group of the plug-in carries, as a step of its bytes,
// with a comment of its time and of why it goes so.
void PrintBytesStep(const midi::SysexView& m, const std::string& why, std::ostream& out) {
    out << '\n';
    if (m.tenthsOfMs) out << "# " << *m.tenthsOfMs / 10 << '.' << *m.tenthsOfMs % 10 << " ms\n";
    out << "# " << why << '\n' << StepLine(BytesStep(m.bytes, m.size)) << '\n';
}

// The steps of the messages from the start's last reset on, each printed
// to `out` once the next message begins another, and what is not carried
// over named on `err`; with `print` false, the messages are only decoded,
// so that a list the decoder cannot make stops the run before a line is
// written. Counts the steps into `steps`; false, with the fault on `err`,
// when a list could not be made.
bool WalkSteps(XgDecoder& decoder, const std::string& name, const std::vector<uint8_t>& bytes, const LastResets& resets,
               bool print, std::ostream& out, std::ostream& err, std::size_t& steps) {
    SentMessages sent(name, bytes);
    decoder.Reset();
    std::optional<Step> step;
    std::optional<MapStep> mapStep;
    // The step being gathered goes out once a message begins another.
    auto flush = [&] {
        if (step && print) PrintStep(*step, decoder, out);
        if (mapStep && print) PrintMapStep(*mapStep, out);
        step.reset();
        mapStep.reset();
    };
    DecodedChange change;
    std::string note;
    std::size_t index = 0;  // of the message among the start's
    steps = 0;
    const std::string where = sent.Smf() ? "the song's start" : "the file";
    for (midi::SysexView m; sent.Next(m);) {
        auto notCarried = [&](const std::string& why) {
            if (print) err << name << ": offset " << m.offset << ": not carried over: " << why << '\n';
        };
        if (!sent.InStart(m)) {
            notCarried("it comes after the song's start");
            continue;
        }
        // The setup begins at device 1's last reset: what came before it
        // stays out, whatever device it was for, so that the setup holds
        // its reset first; after it, a later reset clears what it clears.
        const std::size_t at = index++;
        const std::optional<LastReset>& begins = resets.OfDeviceOne();
        const std::optional<LastReset>& reset =
            begins && at < begins->before ? begins : resets.Clearing(m.bytes, m.size);
        if (reset && at < reset->before) {
            notCarried("it comes before the last reset of " + where + ", " + reset->name + " at offset " +
                       std::to_string(reset->offset) + ", which clears it");
            continue;
        }
        if (!IsWholeMessage(m.bytes, m.size)) {
            notCarried("a byte between its F0 and F7 is 80 or more, so no step can hold it as one message");
            continue;
        }
        const Decoded decoded = decoder.Decode(m.bytes, m.size, change, note);
        if (decoded == Decoded::Fault) {
            err << "zphost: " << name << ": offset " << m.offset << ": " << note << '\n';
            return false;
        }
        // A message of the XG map that a map step writes back byte for byte
        // goes as one, joined to the messages of its area and part or note
        // before it.
        if (decoded == Decoded::Map && note.empty()) {
            if (std::optional<MapCarried> carried = AsMapRecord(m, change)) {
                const XgLocation& at = change.where;
                const std::string_view group = XgGroupName(carried->record->area);
                const bool again = mapStep && std::any_of(mapStep->records.begin(), mapStep->records.end(),
                                                          [&](const MapCarried& c) { return c.record == carried->record; });
                if (!mapStep || mapStep->group != group || mapStep->part != at.part || mapStep->note != at.note ||
                    again) {
                    flush();
                    mapStep = MapStep{std::string(group), at.part, at.note, m.tenthsOfMs, {}};
                    ++steps;
                }
                mapStep->records.push_back(std::move(*carried));
                continue;
            }
        }
        // Every other message of the start goes too: where no group of the
        // plug-in writes it back byte for byte, as its bytes.
        std::string asBytes;
        if (decoded == Decoded::Note) {
            asBytes = note;
        } else if (decoded == Decoded::Map) {
            const bool covered = change.map && (change.map->flags & kXgPlugin);
            const unsigned device = m.size > kDeviceByte ? (m.bytes[kDeviceByte] & 0x0F) + 1u : 1u;
            asBytes = std::string(covered ? "the plug-in does not write it back byte for byte"
                                  : device != 1 && change.mapKind == XgMessageKind::Change
                                      ? "for device number " + std::to_string(device) +
                                            ", and the XG map's steps are for device number 1"
                                      : "no plug-in group writes it") +
                      " (" + change.group + ": " + change.label + ")" + (note.empty() ? "" : ": " + note);
        } else if (!change.exact) {
            asBytes = "the plug-in does not write it back byte for byte" + (note.empty() ? "" : ": " + note);
        } else if ((m.bytes[kDeviceByte] & 0x0F) != 0) {
            asBytes = "for device number " + std::to_string((m.bytes[kDeviceByte] & 0x0F) + 1) +
                      ", and the plug-in's steps are for device number 1";
        }
        if (!asBytes.empty()) {
            flush();
            if (print) PrintBytesStep(m, asBytes, out);
            ++steps;
            continue;
        }
        if (print && !note.empty()) err << name << ": offset " << m.offset << ": " << note << '\n';
        const bool again = step && std::any_of(step->records.begin(), step->records.end(),
                                               [&](const Carried& c) { return c.record == change.record; });
        if (!step || step->groupId != change.groupId || step->type != change.type || step->part != change.part ||
            again) {
            flush();
            step = Step{change.groupId, change.group, change.type, change.part, change.listSize, m.tenthsOfMs, {}};
            ++steps;
        }
        step->records.push_back(
            {change.record, change.value, !IsXgSystemOn(m.bytes, m.size), change.label, change.valueText});
    }
    flush();
    return true;
}

}  // namespace

int WriteSetupOfSong(XgDecoder& decoder, const std::string& name, const std::vector<uint8_t>& bytes,
                     std::ostream& out, std::ostream& err) {
    // A first walk finds the fault, if any, and the start's last resets.
    LastResets resets;
    std::optional<uint64_t> firstNote;
    bool smf = false;
    std::size_t starts = 0;  // messages of the start
    {
        SentMessages sent(name, bytes);
        std::size_t& index = starts;
        for (midi::SysexView m; sent.Next(m);) {
            if (!sent.InStart(m)) continue;
            if (const DeviceReset* r = ResetOf(m.bytes, m.size)) resets.Add(index, *r, m.bytes, m.size, m.offset);
            ++index;
        }
        if (const std::optional<midi::InputNote>& broken = sent.Broken()) {
            err << "zphost: " << name << ": offset " << broken->offset << ": broken input: " << broken->text << '\n';
            return kExitPluginRefused;
        }
        firstNote = sent.FirstNote();
        smf = sent.Smf();
    }
    if (starts == 0) {
        err << "zphost: " << name << ": " << (smf ? "the song's start holds" : "the file holds")
            << " no SysEx message: there is no setup to carry over\n";
        return kExitPluginRefused;
    }
    const LastReset from = resets.OfDeviceOne().value_or(LastReset{});
    std::size_t steps = 0;
    if (!WalkSteps(decoder, name, bytes, resets, false, out, err, steps)) return kExitPluginRefused;
    // A setup of no step is none that zphost setup runs: nothing is written,
    // and what the start held is named as not carried over.
    if (steps == 0) {
        std::ostream none(nullptr);
        if (!WalkSteps(decoder, name, bytes, resets, true, none, err, steps)) return kExitPluginRefused;
        err << "zphost: " << name << ": nothing to carry over: " << (smf ? "its start" : "the file")
            << " holds no message that a setup step can hold\n";
        return kExitPluginRefused;
    }

    const std::string start = !smf       ? "every SysEx message of the file"
                              : firstNote ? "the SysEx messages of its start, up to its first note at tick " +
                                                std::to_string(*firstNote)
                                          : "the SysEx messages of its start: it has no notes, so all of it";
    out << "# The XG setup of " << name << ": " << start << ".\n";
    if (from.before > 0)
        out << "# It begins at the last reset there, " << from.name << " at offset " << from.offset
            << ": what came before it is left out.\n";
    out << "# zphost setup runs it to the same messages, byte for byte and in their order.\n";
    if (!WalkSteps(decoder, name, bytes, resets, true, out, err, steps)) return kExitPluginRefused;
    out.flush();
    return kExitOk;
}

}  // namespace zphost

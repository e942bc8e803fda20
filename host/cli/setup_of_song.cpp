#include "host/cli/setup_of_song.h"

#include <algorithm>
#include <optional>

#include "host/cli/generate_command.h"
#include "host/xg/message_timing.h"
#include "midi/midi_input.h"
#include "midi/song.h"
#include "midi/song_view.h"
#include "midi/tempo_map.h"

namespace zphost {

namespace {

// F0 43 1n 4C: the device number n is the low nibble of the third byte.
constexpr std::size_t kDeviceByte = 2;

struct SentMessage {
    std::size_t offset;
    std::vector<uint8_t> bytes;
    std::optional<uint64_t> microseconds;  // from the song's start; none in a .syx file
    bool inStart;
};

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
    std::optional<uint64_t> microseconds;
    std::vector<Carried> records;
};

bool IsBare(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("_./:=,+-").find(c) != std::string_view::npos;
}

std::string Milliseconds(uint64_t microseconds) {
    const uint64_t tenths = (microseconds + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " ms";
}

bool HasMidiFileName(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == "mid" || ext == "midi" || ext == "smf";
}

// The file's messages in time order, each marked where it lies in the
// song's start; false, with the fault on `err`, for a broken file.
bool SentMessages(const std::string& name, const std::vector<uint8_t>& bytes, std::vector<SentMessage>& sent,
                  std::string& start, std::ostream& err) {
    const bool smf = midi::LooksLikeSmf(bytes.data(), bytes.size()) || HasMidiFileName(name);
    if (!smf) {
        const midi::MidiInput input = midi::ReadSyx(bytes.data(), bytes.size());
        if (input.broken) {
            err << "zphost: " << name << ": offset " << input.broken->offset << ": broken input: " << input.broken->text
                << '\n';
            return false;
        }
        for (const midi::FoundSysex& m : input.messages) sent.push_back({m.offset, m.bytes, std::nullopt, true});
        start = "every message of the file";
        return true;
    }
    // The fault, where there is one, as decode names it.
    const midi::MidiInput decoded = midi::ReadSmf(bytes.data(), bytes.size());
    const midi::SongReading reading = midi::ReadSong(bytes.data(), bytes.size());
    const std::optional<midi::InputNote>& broken = decoded.broken ? decoded.broken : reading.broken;
    if (broken) {
        err << "zphost: " << name << ": offset " << broken->offset << ": broken input: " << broken->text << '\n';
        return false;
    }
    const midi::Song& song = reading.song;
    const std::optional<uint64_t> firstNote = midi::FirstNoteTick(song);
    const bool ticks = (song.division & 0x8000) == 0;
    const midi::TempoMap tempo(ticks ? song.division : 1, midi::TempoChanges(song));
    for (midi::SongMessage& m : midi::SongMessages(song)) {
        std::optional<uint64_t> at;
        if (ticks) at = tempo.MicrosecondsTo(m.tick);
        sent.push_back({m.offset, std::move(m.bytes), at, !firstNote || m.tick <= *firstNote});
    }
    start = firstNote ? "its start, up to its first note at tick " + std::to_string(*firstNote)
                      : "its start: it has no notes, so all of it";
    return true;
}

void PrintStep(const Step& step, XgDecoder& decoder, std::ostream& out) {
    // A comment line of the step's time, then one for each record: its
    // index, label and value text.
    std::size_t width = 0;
    for (const Carried& c : step.records) width = std::max(width, c.label.size());
    out << "# " << (step.microseconds ? Milliseconds(*step.microseconds) : step.group) << '\n';
    for (const Carried& c : step.records) {
        const std::string index = std::to_string(c.record);
        out << "# " << std::string(index.size() < 3 ? 3 - index.size() : 0, ' ') << index << "  " << c.label
            << std::string(width - c.label.size() + 2, ' ') << c.text << '\n';
    }
    out << QuotedWord(step.group);
    if (step.type) {
        const std::string name = decoder.TypeName(step.groupId, *step.type);
        if (!name.empty()) out << " --type " << QuotedWord(name);
    }
    for (const Carried& c : step.records) {
        if (c.setsValue) out << " --set " << c.record << '=' << c.value;
    }
    // The records alone, unless the song sent the whole list as it comes.
    bool whole = step.records.size() == step.listSize;
    for (std::size_t k = 0; whole && k < step.records.size(); ++k) whole = step.records[k].record == k;
    if (!whole) {
        out << " --only ";
        for (const Carried& c : step.records) out << (&c == &step.records.front() ? "" : ",") << c.record;
    }
    if (step.part > 0) out << " --part " << step.part;
    out << '\n';
}

}  // namespace

std::string QuotedWord(const std::string& word) {
    if (!word.empty() && std::all_of(word.begin(), word.end(), IsBare)) return word;
    std::string quoted = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\' || c == '$' || c == '`') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

int WriteSetupOfSong(XgDecoder& decoder, const std::string& name, const std::vector<uint8_t>& bytes,
                     std::ostream& out, std::ostream& err) {
    std::vector<SentMessage> sent;
    std::string start;
    if (!SentMessages(name, bytes, sent, start, err)) return kExitPluginRefused;

    decoder.Reset();
    std::vector<Step> steps;
    DecodedChange change;
    std::string note;
    for (const SentMessage& m : sent) {
        auto notCarried = [&](const std::string& why) {
            err << name << ": offset " << m.offset << ": not carried over: " << why << '\n';
        };
        if (!m.inStart) {
            notCarried("it comes after the song's start");
            continue;
        }
        const Decoded decoded = decoder.Decode(m.bytes, change, note);
        if (decoded == Decoded::Fault) {
            err << "zphost: " << name << ": offset " << m.offset << ": " << note << '\n';
            return kExitPluginRefused;
        }
        if (decoded == Decoded::Note) {
            notCarried(note);
            continue;
        }
        if (!change.exact) {
            notCarried("the plug-in does not write it back byte for byte" + (note.empty() ? "" : ": " + note));
            continue;
        }
        if ((m.bytes[kDeviceByte] & 0x0F) != 0) {
            notCarried("it is for device number " + std::to_string((m.bytes[kDeviceByte] & 0x0F) + 1) +
                       ", and the plug-in's messages are for device number 1");
            continue;
        }
        if (!note.empty()) err << name << ": offset " << m.offset << ": " << note << '\n';
        Step* step = steps.empty() ? nullptr : &steps.back();
        const bool again = step && std::any_of(step->records.begin(), step->records.end(),
                                               [&](const Carried& c) { return c.record == change.record; });
        if (!step || step->groupId != change.groupId || step->type != change.type || step->part != change.part ||
            again) {
            steps.push_back({change.groupId, change.group, change.type, change.part, change.listSize, m.microseconds, {}});
            step = &steps.back();
        }
        step->records.push_back(
            {change.record, change.value, !IsXgSystemOn(m.bytes), change.label, change.valueText});
    }

    out << "# The XG setup of " << name << ": the XG parameter changes of " << start << ".\n"
        << "# zphost setup runs it to the same messages, byte for byte and in their order.\n";
    for (const Step& step : steps) {
        out << '\n';
        PrintStep(step, decoder, out);
    }
    out.flush();
    if (steps.empty()) err << name << ": no XG parameter change to carry over\n";
    return kExitOk;
}

}  // namespace zphost

#include "host/cli/decode_command.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "host/cli/block_stream.h"
#include "host/cli/generate_command.h"
#include "host/cli/input_file.h"
#include "host/cli/setup_of_song.h"
#include "host/xg/change_rows.h"
#include "host/xg/part_voices.h"
#include "host/xg/record_list.h"
#include "host/xg/xg_decoder.h"
#include "midi/midi_input.h"

namespace zphost {

namespace {

bool HasMidiFileName(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == "mid" || ext == "midi" || ext == "smf";
}

// Each note on the error stream as it comes, named by file and offset; what
// the tracks held besides SysEx is added up, and noted per track when asked.
class PrintNotes final : public midi::NoteSink {
public:
    PrintNotes(const std::string& name, std::ostream& err, bool perTrack)
        : name_(name), err_(err), perTrack_(perTrack) {}
    void Note(std::size_t offset, const std::string& text) override {
        err_ << name_ << ": offset " << offset << ": " << text << '\n';
        ++notes_;
    }
    void TrackCounted(std::size_t offset, std::size_t channelMessages, std::size_t metaEvents) override {
        ++tracks_;
        channelMessages_ += channelMessages;
        metaEvents_ += metaEvents;
        if (perTrack_) {
            NoteSink::TrackCounted(offset, channelMessages, metaEvents);
        }
    }
    std::size_t Notes() const { return notes_; }

    // One line for the file: what was read.
    void Summary(bool smf, std::size_t changes) const {
        err_ << name_ << ": " << (smf ? Counted(tracks_, "track") + ": " : "")
             << Counted(changes, "XG parameter change");
        if (smf) err_ << ", " << Counted(channelMessages_, "channel message") << " and " << Counted(metaEvents_, "meta event");
        err_ << " read\n";
    }

private:
    static std::string Counted(std::size_t n, const char* thing) {
        return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
    }

    const std::string& name_;
    std::ostream& err_;
    bool perTrack_;
    std::size_t notes_ = 0, tracks_ = 0, channelMessages_ = 0, metaEvents_ = 0;
};


}  // namespace

std::string NothingToDecode(const std::string& name, const std::vector<uint8_t>& bytes) {
    const bool smf = midi::LooksLikeSmf(bytes.data(), bytes.size()) || HasMidiFileName(name);
    if (smf || std::find(bytes.begin(), bytes.end(), uint8_t{0xF0}) != bytes.end()) return {};
    return name + ": " + (bytes.empty() ? "is empty: " : "") +
           "is no MIDI file and holds no SysEx message; decode reads .mid and .syx files";
}

int DecodeBytes(XgDecoder& decoder, const std::string& name, const std::vector<uint8_t>& bytes, bool tsv,
                std::ostream& out, std::ostream& err, bool verbose) {
    const bool smf = midi::LooksLikeSmf(bytes.data(), bytes.size()) || HasMidiFileName(name);
    if (const std::string nothing = NothingToDecode(name, bytes); !nothing.empty()) {
        err << "zphost: " << nothing << '\n';
        return kExitPluginRefused;
    }
    // Each file is a song of its own, played from power-on.
    decoder.Reset();
    // The columns are as wide as the plug-in's texts can be, so that every
    // row is printed as it is decoded.
    ChangeRows rows(out, tsv, {decoder.LongestGroupName(), kLongestLabel, kLongestValueText}, &err);
    rows.Header();
    // The reader's notes on the file's structure come first; the messages'
    // notes follow, each as its message is decoded.
    PrintNotes notes(name, err, verbose);
    std::size_t changes = 0;
    // The voices the parts choose, by XG messages and by channel messages,
    // so that a Program Number message names its voice.
    PartVoices voices;
    const std::unique_ptr<midi::SysexReader> reader =
        smf ? midi::OpenSmfWatchingVoices(bytes.data(), bytes.size(), notes, voices)
            : midi::OpenSyx(bytes.data(), bytes.size(), notes);
    DecodedChange change;
    std::string note;
    midi::SysexView m;
    while (reader->Next(m)) {
        const Decoded decoded = decoder.Decode(m.bytes, m.size, change, note);
        voices.Take(m.bytes, m.size);
        if (decoded == Decoded::Change || decoded == Decoded::Map) voices.AddVoiceName(m.bytes, m.size, change);
        if (decoded == Decoded::Fault) {
            rows.Flush();
            err << "zphost: " << name << ": offset " << m.offset << ": " << note << '\n';
            return kExitPluginRefused;
        }
        if (decoded == Decoded::Change || decoded == Decoded::Map) {
            rows.Row(m.tenthsOfMs, m.bytes, m.size, change);
            ++changes;
        }
        if (!note.empty()) notes.Note(m.offset, note);
    }
    rows.Flush();
    const std::optional<midi::InputNote>& broken = reader->Broken();
    if (!broken) {
        notes.Summary(smf, changes);
        return kExitOk;
    }
    err << "zphost: " << name << ": offset " << broken->offset << ": broken input: " << broken->text << '\n';
    return kExitPluginRefused;
}

int Decode(PluginLibrary& plugin, ScriptedUser* user, const std::vector<std::string>& files, bool tsv,
           std::ostream& out, std::ostream& err, bool verbose) {
    XgDecoder decoder(plugin, user);
    int status = kExitOk;
    bool unreadable = false;
    bool first = true;
    std::vector<uint8_t> bytes;
    for (const std::string& path : files) {
        const std::string name = InputName(path);
        std::string error;
        // A file that cannot be read is named, and the others still decoded.
        if (!ReadInput(path, bytes, error)) {
            err << "zphost: " << name << ": cannot be read: " << error << '\n' << std::flush;
            unreadable = true;
            continue;
        }
        if (!tsv && files.size() > 1) out << (first ? "" : "\n") << name << '\n';
        first = false;
        if (DecodeBytes(decoder, name, bytes, tsv, out, err, verbose) != kExitOk) status = kExitPluginRefused;
        // A file's notes end with it, before the next file's name.
        err.flush();
        if (decoder.Failed()) break;
    }
    out.flush();
    return unreadable ? kExitUsage : status;
}

int RunDecode(PluginLibrary& plugin, const Options& o) {
    std::unique_ptr<ScriptedUser> user;
    if (!CreateScriptedUser(plugin, o.generate.interactive, user)) return kExitUsage;
    if (o.generate.format == "setup") {
        const std::string& path = o.files.at(0);
        std::vector<uint8_t> bytes;
        std::string error;
        if (!ReadInput(path, bytes, error)) {
            std::cerr << "zphost: " << InputName(path) << ": cannot be read: " << error << '\n';
            return kExitUsage;
        }
        if (const std::string nothing = NothingToDecode(InputName(path), bytes); !nothing.empty()) {
            std::cerr << "zphost: " << nothing << '\n';
            return kExitPluginRefused;
        }
        XgDecoder decoder(plugin, user.get());
        BlockStream err(std::cerr);
        return WriteSetupOfSong(decoder, InputName(path), bytes, std::cout, err);
    }
    // The notes in blocks, as the rows: a file with a note on every message
    // costs a few writes, not several a note.
    BlockStream err(std::cerr);
    return Decode(plugin, user.get(), o.files, o.generate.format == "tsv", std::cout, err, o.verbose);
}

}  // namespace zphost

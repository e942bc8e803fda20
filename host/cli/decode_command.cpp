#include "host/cli/decode_command.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "host/cli/generate_command.h"
#include "host/cli/input_file.h"
#include "host/xg/change_rows.h"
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

}  // namespace

int DecodeBytes(XgDecoder& decoder, const std::string& name, const std::vector<uint8_t>& bytes, bool tsv,
                std::ostream& out, std::ostream& err) {
    const bool smf = midi::LooksLikeSmf(bytes.data(), bytes.size()) || HasMidiFileName(name);
    const midi::MidiInput input = smf ? midi::ReadSmf(bytes.data(), bytes.size()) : midi::ReadSyx(bytes.data(), bytes.size());

    // Each file is a song of its own, played from power-on.
    decoder.Reset();
    // The columns are as wide as the plug-in's texts can be, so that every
    // row is printed as it is decoded.
    ChangeRows rows(out, tsv, {decoder.LongestGroupName(), kLongestLabel, kLongestValueText});
    rows.Header();
    std::vector<midi::InputNote> notes = input.notes;
    std::optional<midi::InputNote> fault;
    DecodedChange change;
    std::string note;
    for (const midi::FoundSysex& m : input.messages) {
        const Decoded decoded = decoder.Decode(m.bytes, change, note);
        if (decoded == Decoded::Fault) {
            fault = midi::InputNote{m.offset, note};
            break;
        }
        if (decoded == Decoded::Change) rows.Row(m.tenthsOfMs, m.bytes.data(), m.bytes.size(), change);
        if (!note.empty()) notes.push_back({m.offset, note});
    }
    rows.Flush();
    // Notes past the message that ended the decoding are of nothing printed.
    if (fault) {
        notes.erase(std::remove_if(notes.begin(), notes.end(),
                                   [&](const midi::InputNote& n) { return n.offset > fault->offset; }),
                    notes.end());
    }
    std::stable_sort(notes.begin(), notes.end(),
                     [](const midi::InputNote& a, const midi::InputNote& b) { return a.offset < b.offset; });
    for (const midi::InputNote& n : notes) err << name << ": offset " << n.offset << ": " << n.text << '\n';
    if (fault) {
        err << "zphost: " << name << ": offset " << fault->offset << ": " << fault->text << '\n';
        return kExitPluginRefused;
    }
    if (!input.broken) return kExitOk;
    err << "zphost: " << name << ": offset " << input.broken->offset << ": broken input: " << input.broken->text
        << '\n';
    return kExitPluginRefused;
}

int Decode(PluginLibrary& plugin, ScriptedUser* user, const std::vector<std::string>& files, bool tsv,
           std::ostream& out, std::ostream& err) {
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
            err << "zphost: " << name << ": cannot be read: " << error << '\n';
            unreadable = true;
            continue;
        }
        if (!tsv && files.size() > 1) out << (first ? "" : "\n") << name << '\n';
        first = false;
        if (DecodeBytes(decoder, name, bytes, tsv, out, err) != kExitOk) status = kExitPluginRefused;
        if (decoder.Failed()) break;
    }
    out.flush();
    return unreadable ? kExitUsage : status;
}

int RunDecode(PluginLibrary& plugin, const Options& o) {
    std::unique_ptr<ScriptedUser> user;
    if (!CreateScriptedUser(plugin, o.generate.interactive, user)) return kExitUsage;
    return Decode(plugin, user.get(), o.files, o.generate.format == "tsv", std::cout, std::cerr);
}

}  // namespace zphost

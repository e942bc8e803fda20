#include "host/cli/decode_command.h"

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>

#include "host/cli/generate_command.h"
#include "host/cli/input_file.h"
#include "host/xg/list_output.h"
#include "host/xg/xg_decoder.h"
#include "midi/midi_input.h"

namespace zphost {

namespace {

struct Row {
    std::optional<uint64_t> tenthsOfMs;
    std::string bytes;
    DecodedChange change;
};

std::string Milliseconds(const std::optional<uint64_t>& tenths) {
    if (!tenths) return "";
    return std::to_string(*tenths / 10) + "." + std::to_string(*tenths % 10);
}

std::string PartText(int part) { return part ? std::to_string(part) : ""; }

void PrintTsv(std::ostream& out, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        out << Milliseconds(r.tenthsOfMs) << '\t' << r.bytes << '\t' << r.change.group << '\t' << r.change.label
            << '\t' << r.change.value << '\t' << r.change.valueText << '\t' << PartText(r.change.part) << '\n';
    }
}

void PrintTable(std::ostream& out, const std::vector<Row>& rows) {
    std::size_t group = 5, label = 5, text = 4;
    for (const Row& r : rows) {
        group = std::max(group, r.change.group.size());
        label = std::max(label, r.change.label.size());
        text = std::max(text, r.change.valueText.size());
    }
    auto left = [&](const std::string& s, std::size_t w) { out << std::left << std::setw(static_cast<int>(w)) << s; };
    out << std::right << std::setw(9) << "ms" << "  " << std::setw(4) << "part" << "  ";
    left("group", group);
    out << "  ";
    left("label", label);
    out << "  " << std::right << std::setw(5) << "value" << "  ";
    left("text", text);
    out << "  message\n";
    for (const Row& r : rows) {
        out << std::right << std::setw(9) << Milliseconds(r.tenthsOfMs) << "  " << std::setw(4)
            << PartText(r.change.part) << "  ";
        left(r.change.group, group);
        out << "  ";
        left(r.change.label, label);
        out << "  " << std::right << std::setw(5) << r.change.value << "  ";
        left(r.change.valueText, text);
        out << "  " << r.bytes << '\n';
    }
}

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
    std::vector<Row> rows;
    rows.reserve(input.messages.size());
    std::vector<midi::InputNote> notes = input.notes;
    std::optional<midi::InputNote> fault;
    std::string note;
    for (const midi::FoundSysex& m : input.messages) {
        Row row{m.tenthsOfMs, Hex(m.bytes.data(), m.bytes.size()), {}};
        const Decoded decoded = decoder.Decode(m.bytes, row.change, note);
        if (decoded == Decoded::Fault) {
            fault = midi::InputNote{m.offset, note};
            break;
        }
        if (decoded == Decoded::Change) rows.push_back(std::move(row));
        if (!note.empty()) notes.push_back({m.offset, note});
    }
    // Notes past the message that ended the decoding are of nothing printed.
    if (fault) {
        notes.erase(std::remove_if(notes.begin(), notes.end(),
                                   [&](const midi::InputNote& n) { return n.offset > fault->offset; }),
                    notes.end());
    }
    std::stable_sort(notes.begin(), notes.end(),
                     [](const midi::InputNote& a, const midi::InputNote& b) { return a.offset < b.offset; });
    for (const midi::InputNote& n : notes) err << name << ": offset " << n.offset << ": " << n.text << '\n';
    if (tsv) {
        PrintTsv(out, rows);
    } else {
        PrintTable(out, rows);
    }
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

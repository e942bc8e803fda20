// zphost: a stand-in for the sequencer host. It loads the plug-in, drives it
// through its exported entry points only, and prints or writes what it made.
//
//   zphost [--plugin PATH] info
//   zphost [--plugin PATH] generate GROUP [--type NAME | --cancel] [--set I=V]... [--text I=TEXT]...
//          [--edit I[=ANSWER]]... [--edit-cancel I]... [--show] [--interactive]
//          [--format table|hex|syx] [--part N] [-o FILE]
//
// Exit status: 0 success; 1 the plug-in answered 0 (or a message could not
// be written as SysEx); 2 a usage error.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/plugin_library.h"
#include "host/record_list.h"
#include "host/scripted_user.h"

namespace zphost {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitPluginRefused = 1;
constexpr int kExitUsage = 2;

constexpr std::size_t kBufferSize = 4096;
// Fills the buffer before the plug-in writes, so that bytes it leaves alone are not zero and
// cannot pass for the 00 00 that ends a list.
constexpr uint8_t kBufferFill = 0xCD;
constexpr int32_t kResultCode = 1;

// Record offsets the table shows.
constexpr std::size_t kValue = 12;
constexpr std::size_t kLabel = 16;
constexpr std::size_t kValueText = 48;

// Above 0x7F, so it cannot be mistaken for a SysEx data byte; BuildSysex puts the part in its
// place.
constexpr uint8_t kPartPlaceholder = 0xC2;

// Thrown while options are parsed or a group is looked up; main prints the message and exits with
// 2.
struct UsageError {
    std::string message;
};

enum class OpKind { SetValue, SetText, Edit };

struct RecordOp {
    OpKind kind;
    std::size_t index;
    std::string argument;  // the text, or the dialog answer
    // Tells an empty answer (--edit 3=) from none at all (--edit 3).
    bool hasArgument = false;
    bool cancel = false;
    uint32_t value = 0;    // --set
};

struct Options {
    std::string plugin;
    std::string command;
    std::string group;
    std::optional<std::string> type;
    bool cancel = false;
    bool show = false;
    bool interactive = false;
    // In command-line order, --set, --text and the edits mixed, since a later one works on what an
    // earlier one left.
    std::vector<RecordOp> ops;
    std::string format = "table";
    int part = 1;
    std::string output;
};

// Takes decimal, or hex after 0x; 010 is ten, not octal. Anything but a whole number from 0 to
// `max` throws.
unsigned long ParseUnsigned(const std::string& text, unsigned long max, const std::string& what) {
    // strtoull would skip the space and accept the sign, turning -1 into a huge number.
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ')
        throw UsageError{"bad " + what + ": " + text};
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), &end, hex ? 16 : 10);
    // A leftover character covers both trailing junk and a lone 0x. The comparison is made before
    // the cast, which may narrow where long has 32 bits.
    if (errno != 0 || *end != '\0' || v > max) throw UsageError{"bad " + what + ": " + text};
    return static_cast<unsigned long>(v);
}

// "I=REST" -> index and rest.
std::pair<std::size_t, std::string> SplitIndex(const std::string& arg, const std::string& option, bool needRest,
                                                bool& hasRest) {
    // Split at the first = only, so that a text may hold more of them: 3=A=B gives index 3 and
    // A=B.
    const std::size_t eq = arg.find('=');
    hasRest = eq != std::string::npos;
    if (needRest && !hasRest) throw UsageError{option + " takes I=VALUE"};
    const std::string index = hasRest ? arg.substr(0, eq) : arg;
    return {ParseUnsigned(index, 0xFFFF, option + " index"), hasRest ? arg.substr(eq + 1) : std::string()};
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    std::vector<std::string> positional;
    // Advances the loop's own index, so the value is not read again as an option; a value that
    // begins with a dash is taken as it stands.
    auto value = [&](int& i, const std::string& option) -> std::string {
        if (i + 1 >= argc) throw UsageError{option + " needs a value"};
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        bool has = false;
        if (a == "--plugin") {
            o.plugin = value(i, a);
        } else if (a == "--type") {
            o.type = value(i, a);
        } else if (a == "--cancel") {
            o.cancel = true;
        } else if (a == "--show") {
            o.show = true;
        } else if (a == "--interactive") {
            o.interactive = true;
        } else if (a == "--set" || a == "--text") {
            auto [index, rest] = SplitIndex(value(i, a), a, true, has);
            RecordOp op{a == "--set" ? OpKind::SetValue : OpKind::SetText, index, rest, true};
            // Parsed now, so a bad number ends the run before the plug-in is loaded.
            if (op.kind == OpKind::SetValue) op.value = static_cast<uint32_t>(ParseUnsigned(rest, 0xFFFFFFFFul, "--set value"));
            o.ops.push_back(op);
        } else if (a == "--edit") {
            auto [index, rest] = SplitIndex(value(i, a), a, false, has);
            o.ops.push_back({OpKind::Edit, index, rest, has});
        } else if (a == "--edit-cancel") {
            auto [index, rest] = SplitIndex(value(i, a), a, false, has);
            if (has) throw UsageError{"--edit-cancel takes an index alone"};
            o.ops.push_back({OpKind::Edit, index, "", false, true});
        } else if (a == "--format") {
            o.format = value(i, a);
            if (o.format != "table" && o.format != "hex" && o.format != "syx")
                throw UsageError{"--format is table, hex or syx"};
        } else if (a == "--part") {
            o.part = static_cast<int>(ParseUnsigned(value(i, a), 32, "--part"));
            if (o.part < 1) throw UsageError{"--part is 1 to 32"};
        } else if (a == "-o") {
            o.output = value(i, a);
        } else if (a.size() > 1 && a[0] == '-' && a.rfind("-0", 0) != 0) {
            // A lone dash and words beginning with -0 do not get here; they count as positional.
            throw UsageError{"unknown option " + a};
        } else {
            positional.push_back(a);
        }
    }
    if (positional.empty()) throw UsageError{"a command is needed: info or generate"};
    o.command = positional[0];
    if (o.command == "info") {
        if (positional.size() != 1) throw UsageError{"info takes no arguments"};
    } else if (o.command == "generate") {
        if (positional.size() != 2) throw UsageError{"generate takes one GROUP"};
        o.group = positional[1];
    } else {
        throw UsageError{"unknown command " + o.command};
    }
    if (o.type && o.cancel) throw UsageError{"--type and --cancel exclude each other"};
    return o;
}

int Info(PluginLibrary& plugin) {
    uint16_t first = 0, second = 0;
    plugin.GetID(&first, &second);
    std::cout << "name: " << plugin.GetPluginName() << '\n'
              << "copyright: " << plugin.GetCopyright() << '\n'
              << "id: " << first << ' ' << second << '\n';
    const int32_t count = plugin.GetGroupIDs();
    for (int32_t i = 0; i < count; ++i) {
        uint16_t id = 0;
        const char* name = plugin.GetDisplayNameOfGroupID(i, &id);
        char hexId[8];
        std::snprintf(hexId, sizeof hexId, "0x%04X", id);
        std::cout << std::setw(2) << i << ' ' << hexId << ' ' << (name ? name : "") << '\n';
    }
    return kExitOk;
}

// An id such as 0x0200 is passed through as given; otherwise a display name.
uint16_t ResolveGroup(PluginLibrary& plugin, const std::string& group) {
    // An id skips the list, so a group the plug-in does not announce can be asked for; its answer
    // then decides.
    if (group.size() > 2 && group[0] == '0' && (group[1] == 'x' || group[1] == 'X'))
        return static_cast<uint16_t>(ParseUnsigned(group, 0xFFFF, "group id"));
    const int32_t count = plugin.GetGroupIDs();
    for (int32_t i = 0; i < count; ++i) {
        uint16_t id = 0;
        const char* name = plugin.GetDisplayNameOfGroupID(i, &id);
        if (name && group == name) return id;
    }
    throw UsageError{"no group is named \"" + group + "\" (give a display name as listed, or an id such as 0x0200)"};
}

std::string Hex(const uint8_t* bytes, std::size_t n) {
    std::string out;
    char two[4];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, "%02x", bytes[i]);
        if (i) out += ' ';
        out += two;
    }
    return out;
}

// Prints the buffer as it stands after the operations, one record a line; r.size leaves out two
// bytes, added back here. The closing 00 00 is written as a constant, not read from the buffer.
void PrintHex(std::ostream& out, const uint8_t* buffer, const std::vector<ListedRecord>& records) {
    for (const ListedRecord& r : records) out << Hex(buffer + r.offset, 2u + r.size) << '\n';
    out << "00 00\n";
}

void PrintTable(std::ostream& out, const std::vector<ListedRecord>& records) {
    // Start at the widths of the headings "label" and "text"; the first pass widens them to the
    // longest entry.
    std::size_t labelWidth = 5, textWidth = 4;
    for (const ListedRecord& r : records) {
        labelWidth = std::max(labelWidth, FieldText(r.record, kLabel, 32).size());
        textWidth = std::max(textWidth, FieldText(r.record, kValueText, 16).size());
    }
    out << std::left << std::setw(3) << "#" << "  " << std::setw(static_cast<int>(labelWidth)) << "label" << "  "
        << std::right << std::setw(6) << "value" << "  " << std::left << std::setw(static_cast<int>(textWidth))
        << "text" << "  message\n";
    for (std::size_t i = 0; i < records.size(); ++i) {
        const uint8_t* r = records[i].record;
        // Shown as the plug-in made it, the part placeholder still c2.
        const std::vector<uint8_t> message = Message(r);
        out << std::left << std::setw(3) << i << "  " << std::setw(static_cast<int>(labelWidth))
            << FieldText(r, kLabel, 32) << "  " << std::right << std::setw(6) << FieldU32(r, kValue) << "  "
            << std::left << std::setw(static_cast<int>(textWidth)) << FieldText(r, kValueText, 16) << "  "
            << Hex(message.data(), message.size()) << '\n';
    }
}

// The messages back to back, the part placeholder replaced by the part.
bool BuildSysex(const std::vector<ListedRecord>& records, int part, std::string& bytes, std::string& error) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::vector<uint8_t> message = Message(records[i].record);
        // Leaves out the first and last byte, F0 and F7, which are rightly above 0x7F. Written k +
        // 1 < size so that an empty message ends the loop at once, where size - 1 would wrap.
        for (std::size_t k = 1; k + 1 < message.size(); ++k) {
            // Part 1 is sent as 0: --part 5 puts 04 here.
            if (message[k] == kPartPlaceholder) message[k] = static_cast<uint8_t>(part - 1);
            // Comes after the replacement, which has made a placeholder a valid byte; whatever is
            // still 0x80 or above would break off the SysEx message.
            if (message[k] >= 0x80) {
                char why[96];
                std::snprintf(why, sizeof why, "record %zu: its message holds the byte 0x%02X inside its data", i,
                              message[k]);
                error = why;
                return false;
            }
        }
        bytes.append(message.begin(), message.end());
    }
    return true;
}

// Generates a group's records, runs the operations on them in place, then writes the result.
// Messages and operation results go to stderr, so that stdout holds the output alone.
int Generate(PluginLibrary& plugin, const Options& o) {
    const uint16_t groupId = ResolveGroup(plugin, o.group);
    std::string error;
    std::unique_ptr<ScriptedUser> user;
    // With --interactive there is no scripted user: `user` stays null and dialogs wait for a
    // person.
    if (!o.interactive) {
        user = ScriptedUser::Create(plugin, std::cerr, error);
        if (!user) {
            std::cerr << "zphost: " << error << '\n';
            return kExitUsage;
        }
    }
    // Pairs with Arm: called after each call that may open a dialog, and true without a scripted
    // user.
    auto answered = [&](const char* what) {
        if (!user) return true;
        std::string why;
        if (user->Disarm(why)) return true;
        std::cerr << "zphost: " << what << ": " << why << '\n';
        return false;
    };

    std::vector<uint8_t> buffer(kBufferSize, kBufferFill);
    if (user) user->Arm({o.cancel, o.type, o.show});
    const int32_t generated = plugin.GeneratePluginData(plugin.ParentWindow(), groupId, buffer.data(), 0);
    // Asked before the plug-in's result, so a dialog that went wrong is reported as such, not as a
    // refusal.
    if (!answered("generate")) return kExitUsage;
    if (generated == 0) {
        std::cerr << "zphost: the plug-in wrote nothing for group " << o.group << '\n';
        return kExitPluginRefused;
    }
    std::vector<ListedRecord> records;
    if (!ReadRecordList(buffer.data(), buffer.size(), records, error)) {
        std::cerr << "zphost: " << error << '\n';
        return kExitPluginRefused;
    }

    int status = kExitOk;
    for (const RecordOp& op : o.ops) {
        // Ends the run with nothing written, though earlier operations have been carried out in
        // the buffer.
        if (op.index >= records.size()) {
            std::cerr << "zphost: there is no record " << op.index << " (the list has " << records.size() << ")\n";
            return kExitUsage;
        }
        uint8_t* record = records[op.index].record;
        int32_t result = 0;
        if (op.kind == OpKind::SetValue) {
            result = plugin.SetValue(record, kResultCode, op.value);
            std::cerr << "set " << op.index << ": " << result << '\n';
        } else if (op.kind == OpKind::SetText) {
            result = plugin.SetString(record, kResultCode, op.argument.c_str());
            std::cerr << "set " << op.index << ": " << result << '\n';
        } else {
            std::optional<std::string> answer;
            if (op.hasArgument) answer = op.argument;
            if (user) user->Arm({op.cancel, answer, o.show});
            result = plugin.EditPluginData(plugin.ParentWindow(), record, kResultCode);
            if (!answered("edit")) return kExitUsage;
            std::cerr << "edit " << op.index << ": " << result << '\n';
        }
        // A refusal does not stop the run: later operations and the output still follow, and the
        // exit status tells of it.
        if (result == 0) status = kExitPluginRefused;
    }
    // Before the file is opened, so a call fault leaves an existing file untouched.
    if (!plugin.CallsBalanced()) {
        std::cerr << "zphost: " << plugin.CallFault() << '\n';
        return kExitPluginRefused;
    }

    std::ofstream file;
    if (!o.output.empty()) {
        // Binary keeps a 0x0A data byte from becoming CR LF on Windows.
        file.open(o.output, std::ios::binary);
        if (!file) {
            std::cerr << "zphost: cannot write " << o.output << '\n';
            return kExitUsage;
        }
    }
    std::ostream& out = o.output.empty() ? std::cout : file;
    if (o.format == "hex") {
        PrintHex(out, buffer.data(), records);
    } else if (o.format == "table") {
        PrintTable(out, records);
    } else {
        std::string bytes;
        // The whole output is built before any of it is written, so a failure at a late record
        // leaves no part of it.
        if (!BuildSysex(records, o.part, bytes, error)) {
            std::cerr << "zphost: not written as SysEx: " << error << '\n';
            // Opening has already created the file; it is closed first because Windows does not
            // delete an open one.
            if (!o.output.empty()) {
                file.close();
                std::remove(o.output.c_str());
            }
            return kExitPluginRefused;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    out.flush();
    return status;
}

int Run(int argc, char** argv) {
    const Options o = ParseOptions(argc, argv);
    const std::string path = o.plugin.empty() ? PluginLibrary::DefaultPath(argv[0]) : o.plugin;
    std::string error;
    std::unique_ptr<PluginLibrary> plugin = PluginLibrary::Load(path, error);
    if (!plugin) {
        std::cerr << "zphost: " << error << '\n';
        return kExitUsage;
    }
    const int status = o.command == "info" ? Info(*plugin) : Generate(*plugin, o);
    // Covers info and the early returns of Generate; a fault here replaces the status the command
    // gave.
    if (!plugin->CallsBalanced()) {
        std::cerr << "zphost: " << plugin->CallFault() << '\n';
        return kExitPluginRefused;
    }
    return status;
}

}  // namespace

}  // namespace zphost

int main(int argc, char** argv) {
    try {
        // UsageError can also come from ResolveGroup, with the plug-in loaded; unwinding then
        // destroys its unique_ptr before the message is printed.
        return zphost::Run(argc, argv);
    } catch (const zphost::UsageError& e) {
        std::cerr << "zphost: " << e.message << '\n';
        return 2;
    }
}

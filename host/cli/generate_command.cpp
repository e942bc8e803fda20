#include "host/cli/generate_command.h"

#include <cctype>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/cli/change_line.h"
#include "host/cli/input_file.h"
#include "host/cli/into_song.h"
#include "host/cli/map_params.h"
#include "host/cli/map_step.h"
#include "host/cli/output_file.h"
#include "host/cli/parameter_words.h"
#include "host/text/name_lookup.h"
#include "host/text/name_suggestion.h"
#include "host/xg/list_output.h"
#include "host/xg/message_timing.h"
#include "host/xg/parameter_survey.h"
#include "host/xg/xg_effect_blocks.h"
#include "host/xg/xg_map.h"
#include "midi/sysex.h"

namespace zphost {

namespace {

// The host's own code, which a call that changed a record returns.
constexpr int32_t kResultCode = 1;

// After a call that may have shown a dialog: false when the answer did not fit.
bool Answered(ScriptedUser* user, const std::string& where, const char* what) {
    if (!user) return true;
    std::string why;
    if (user->Disarm(why)) return true;
    std::cerr << "zphost: " << where << what << ": " << why << '\n';
    return false;
}

// One action on a record; the plug-in's answer, or nothing when the dialog's
// answer did not fit.
// `answered`: the dialog once the answer acted, for what the calculator gave.
std::optional<int32_t> ApplyOp(PluginLibrary& plugin, ScriptedUser* user, const GenerateOptions& o,
                               const RecordOp& op, uint8_t* record, const std::string& where,
                               DialogReading& answered) {
    switch (op.kind) {
        case OpKind::SetValue: return plugin.SetValue(record, kResultCode, op.value);
        case OpKind::SetText: return plugin.SetString(record, kResultCode, op.argument.c_str());
        case OpKind::Edit: break;
    }
    std::optional<std::string> answer;
    if (op.hasArgument) answer = op.argument;
    DialogAnswer armed{op.cancel, answer, o.show};
    armed.answered = &answered;
    if (user) user->Arm(armed);
    const int32_t result = plugin.EditPluginData(plugin.ParentWindow(), record, kResultCode);
    if (!Answered(user, where, "edit")) return std::nullopt;
    return result;
}

const char* OptionName(const RecordOp& op) {
    switch (op.kind) {
        case OpKind::SetValue: return "--set";
        case OpKind::SetText: return "--text";
        case OpKind::Edit: break;
    }
    return op.cancel ? "--edit-cancel" : "--edit";
}

// "1=1s" as the option was given, the record by its index.
std::string OperandText(const RecordOp& op, std::size_t index) {
    const std::string record = op.record.name.empty() ? std::to_string(index) : op.record.name;
    return op.hasArgument ? record + "=" + op.argument : record;
}

// The group's display name as the plug-in lists it; its id where it lists none.
std::string GroupName(PluginLibrary& plugin, uint16_t groupId) {
    const int32_t count = plugin.GetGroupIDs();
    for (int32_t i = 0; i < count; ++i) {
        uint16_t id = 0;
        const char* name = plugin.GetDisplayNameOfGroupID(i, &id);
        if (name && id == groupId) return name;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", groupId);
    return hex;
}

// Whether a list holds a multi-part message, which --part sends for its part.
bool HasParts(const GeneratedList& list) {
    for (const ListedRecord& r : list.records) {
        if (HasPartPlaceholder(r.record)) return true;
    }
    return false;
}

// Why a dialog under --interactive got no answer in a build without windows.
constexpr const char* kNoOneAnswers =
    "a dialog had to be answered, and under --interactive no one can here, as this build shows no windows: ";

// Where a list came from: what finding another type's records needs.
struct ListSource {
    PluginLibrary& plugin;
    ScriptedUser* user;
    uint16_t groupId;
    const std::vector<std::string>& typeNames;  // the effect type dialog's lines
};

bool HasRecordNamed(const GeneratedList& list, const std::string& name) {
    auto lower = [](std::string t) {
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    for (const ListedRecord& r : list.records) {
        if (lower(ParameterName(r.record)) == lower(name)) return true;
    }
    return false;
}

// The block's other types whose lists have a record named `name`, each
// list generated once with the dialog answered by the type's line.
std::vector<std::string> TypesWithRecord(const ListSource& source, const std::string& inForce, const std::string& name) {
    std::vector<std::string> types;
    if (!source.user) return types;
    for (const std::string& type : source.typeNames) {
        // The type in force, its name cut to a value text's width where it is longer.
        if (type == inForce || (inForce.size() == kLongestValueText && type.rfind(inForce, 0) == 0)) continue;
        GeneratedList other;
        std::string error;
        if (GenerateGroup(source.plugin, source.user, source.groupId, {false, type, false}, other, error) ==
                GenerateFault::None &&
            HasRecordNamed(other, name))
            types.push_back(type);
    }
    return types;
}

// "A, B and C".
std::string InWords(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k > 0) text += k + 1 == names.size() ? " and " : ", ";
        text += names[k];
    }
    return text;
}

// The record `ref` names in the list; nothing, with the reason on standard
// error, when there is no such record or its name is not one record's. A
// name of another effect type's parameter names the types that have it.
std::optional<std::size_t> FindRecord(const GeneratedList& list, const RecordRef& ref, const std::string& option,
                                      const std::string& where, const ListSource& source) {
    if (ref.name.empty()) {
        if (ref.index < list.records.size()) return ref.index;
        const std::size_t last = list.records.size() - 1;
        std::cerr << "zphost: " << where << option << ": there is no record " << ref.index << ": "
                  << (last == 0 ? "the list has record 0 alone" : "records are 0 to " + std::to_string(last)) << '\n';
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const ListedRecord& r : list.records) names.push_back(ParameterName(r.record));
    std::string error;
    const std::optional<std::size_t> index = FindByName(names, ref.name, "record", error);
    if (index) return index;
    const std::string inForce = TypeOfList(list);
    if (error.rfind("no ", 0) == 0 && !inForce.empty()) {
        const std::vector<std::string> types = TypesWithRecord(source, inForce, ref.name);
        if (!types.empty()) {
            error = "no record of " + inForce + " is named \"" + ref.name + "\"; " + InWords(types) +
                    (types.size() == 1 ? " has" : " have") + " one: add --type \"" + types.front() + "\"";
        }
    }
    std::cerr << "zphost: " << where << option << ": " << error << '\n';
    return std::nullopt;
}

}  // namespace

uint16_t ResolveGroup(PluginLibrary& plugin, const std::string& group) {
    if (group.size() > 2 && group[0] == '0' && (group[1] == 'x' || group[1] == 'X'))
        return static_cast<uint16_t>(ParseUnsigned(group, 0xFFFF, "group id"));
    const int32_t count = plugin.GetGroupIDs();
    std::vector<std::string> names;
    for (int32_t i = 0; i < count; ++i) {
        uint16_t id = 0;
        const char* name = plugin.GetDisplayNameOfGroupID(i, &id);
        if (name && group == name) return id;
        if (name) names.emplace_back(name);
    }
    // A map group's name mistyped is suggested as the plug-in's are.
    for (const std::string_view g : XgGroupNames()) names.emplace_back(g);
    const std::string suggestion = DidYouMean(group, names);
    throw UsageError{"no group is named \"" + group + "\"" +
                     (suggestion.empty() ? " (give a display name as listed, or an id such as 0x0200)" : "; " + suggestion)};
}

std::optional<std::string> TypeAnswer(PluginLibrary& plugin, ScriptedUser* user, uint16_t groupId,
                                      const std::optional<std::string>& type, bool cancel) {
    if (type || cancel || !user) return type;
    return XgDefaultTypeLine(plugin, *user, groupId);
}

int GenerateFailure(GenerateFault fault, const std::string& error, const std::string& group, const std::string& where,
                    bool unanswerable) {
    switch (fault) {
        case GenerateFault::None: break;
        case GenerateFault::AnswerMisfit:
            std::cerr << "zphost: " << where << "generate: " << error << '\n';
            return kExitUsage;
        case GenerateFault::NothingWritten:
            std::cerr << "zphost: " << where << "the plug-in wrote nothing for group " << group;
            if (unanswerable) {
                std::cerr << ": " << kNoOneAnswers
                          << "leave --interactive out, so that zphost answers it (--type NAME picks the type), or run "
                             "zphost.exe on a display";
            } else if (!WindowsCanOpen()) {
                std::cerr << ": no window can be opened here, as there is no display, so a dialog it needs could not "
                             "be shown: run zphost.exe on a display (under Wine, with DISPLAY set)";
            }
            std::cerr << '\n';
            return kExitPluginRefused;
        case GenerateFault::BadList:
            std::cerr << "zphost: " << where << error << '\n';
            return kExitPluginRefused;
    }
    return kExitOk;
}

int MakeList(PluginLibrary& plugin, ScriptedUser* user, const GenerateOptions& o, GeneratedList& list,
             const std::string& where) {
    if (o.note >= 0) {
        std::cerr << "zphost: " << where << "--note cannot act: it names a drum note of the XG map's Drum Setup "
                  << "groups, and " << o.group << " is none of them; leave it out\n";
        return kExitUsage;
    }
    std::string error;
    // The effect type dialog's lines tell what a type record takes, should a set be refused.
    std::vector<std::string> typeNames;
    const uint16_t groupId = ResolveGroup(plugin, o.group);
    DialogAnswer answer{o.cancel, TypeAnswer(plugin, user, groupId, o.type, o.cancel), o.show};
    answer.lines = &typeNames;
    const GenerateFault fault = GenerateGroup(plugin, user, groupId, answer, list, error);
    const bool unanswerable = !user && !PeopleCanAnswer();
    // A cancelled type dialog is answered so on purpose: the block gets no list.
    if (fault == GenerateFault::NothingWritten && o.cancel && user) {
        std::cerr << "zphost: " << where << "--cancel cancelled the effect type dialog, so "
                  << GroupName(plugin, groupId) << " has no list: nothing is written\n";
        return kExitPluginRefused;
    }
    if (fault != GenerateFault::None) return GenerateFailure(fault, error, o.group, where, unanswerable);

    // --part only ever acted on multi-part messages.
    if (o.partGiven && !HasParts(list)) {
        std::cerr << "zphost: " << where << "--part " << o.part << " cannot act: " << GroupName(plugin, groupId)
                  << "'s messages are for the whole device, not a part, so --part never changed them; leave it out\n";
        return kExitUsage;
    }
    const ListSource source{plugin, user, groupId, typeNames};
    // Records named by their parameters' names are found in the list as made.
    std::vector<std::size_t> only;
    for (const RecordRef& named : o.only) {
        const std::optional<std::size_t> index = FindRecord(list, named, "--only", where, source);
        if (!index) return kExitUsage;
        for (std::size_t earlier : only) {
            if (earlier == *index) {
                std::cerr << "zphost: " << where << "--only names record " << *index << " twice\n";
                return kExitUsage;
            }
        }
        only.push_back(*index);
    }

    int status = kExitOk;
    // Each change line names the type in force: the list's, until an action
    // changes the type record.
    ChangeContext context{where, TypeOfList(list), &typeNames, {}};
    for (const RecordOp& op : o.ops) {
        const std::optional<std::size_t> index = FindRecord(list, op.record, OptionName(op), where, source);
        if (!index) return kExitUsage;
        DialogReading answered;
        const std::optional<int32_t> result =
            ApplyOp(plugin, user, o, op, list.records[*index].record, where, answered);
        if (!result) return kExitUsage;
        // The time the delay calculator worked out, which the record may not hold.
        context.calculatorTime.clear();
        if (answered.kind == DialogReading::Kind::Numeric && op.argument.rfind("tempo=", 0) == 0)
            context.calculatorTime = answered.time;
        if (!op.cancel && *result != 0 && IsEffectTypeRecord(list.records[*index].record))
            context.typeInForce = ValueText(list.records[*index].record);
        if (op.cancel ? *result == 0 : *result != 0)
            std::cerr << ChangeLine(plugin, op, list.records[*index], context) << '\n';
        // The plug-in answers a cancelled edit with 0 and leaves the record as it was.
        if (op.cancel && *result != 0) {
            std::cerr << "zphost: " << where << "edit " << *index << ": the dialog was cancelled, yet the plug-in answered "
                      << *result << '\n';
            status = kExitPluginRefused;
        } else if (!op.cancel && *result == 0) {
            if (op.kind != OpKind::Edit) {
                const ListedRecord& r = list.records[*index];
                const ParameterSurvey survey = SurveyRecord(plugin, r.record, r.size, *index, typeNames);
                const std::string example = ShortestForm(plugin, r.record, r.size, NearestText(survey, op.argument));
                std::cerr << "zphost: " << where << OptionName(op) << ' ' << OperandText(op, *index) << ": "
                          << RefusalNote(survey, OptionName(op), op.argument, example) << '\n';
            } else if (unanswerable) {
                std::cerr << "zphost: " << where << "--edit " << OperandText(op, *index) << ": " << kNoOneAnswers
                          << "leave --interactive out and give --edit " << *index << "=ANSWER, or run zphost.exe on "
                          << "a display\n";
            } else if (!WindowsCanOpen()) {
                std::cerr << "zphost: " << where << "--edit " << OperandText(op, *index)
                          << ": no window can be opened here, as there is no display, so its dialog could not be "
                             "shown: run zphost.exe on a display (under Wine, with DISPLAY set)\n";
            }
            status = kExitPluginRefused;
        }
    }
    if (!plugin.CallsBalanced()) {
        std::cerr << "zphost: " << where << plugin.CallFault() << '\n';
        return kExitPluginRefused;
    }
    // The plug-in offers every type in every block; an XG device does not take them all.
    if (!list.records.empty()) {
        const ListedRecord& first = list.records[0];
        const std::string foreign =
            ForeignTypeNote(plugin, std::vector<uint8_t>(first.record, first.record + first.size));
        if (!foreign.empty()) std::cerr << "zphost: " << where << "warning: " << foreign << "; it is written as chosen\n";
    }
    if (!o.only.empty()) {
        std::vector<ListedRecord> chosen;
        for (std::size_t index : only) chosen.push_back(list.records[index]);
        list.records.swap(chosen);
    }
    list.complete = true;
    return status;
}

void WarnOfPartOne(PluginLibrary& plugin, const GeneratedList& list, const GenerateOptions& o,
                   const std::string& where) {
    if ((o.format != "syx" && o.format != "mid") || o.partGiven || !HasParts(list)) return;
    std::cerr << "zphost: " << where << "warning: " << GroupName(plugin, ResolveGroup(plugin, o.group))
              << "'s messages are for one part, and no --part names it: they are written for part 1 (--part N, 1 "
                 "to 32, chooses the part)\n";
}

int WriteList(const GeneratedList& list, const GenerateOptions& o, SongInto* song) {
    // The output is made whole before a file is opened, so a list that
    // cannot be written leaves no file behind.
    std::string bytes;
    if (o.format == "syx" || o.format == "mid") {
        std::string error;
        if (!BuildSysex(list.records, o.part, bytes, error)) {
            std::cerr << "zphost: not written as SysEx: " << error << '\n';
            return kExitPluginRefused;
        }
        if (song) return song->Write(midi::SplitSysex(bytes), o);
        std::size_t unwritable = 0;
        if (o.format == "mid" && !WritePlacedSmf(midi::SplitSysex(bytes), o.timing, bytes, unwritable, error)) {
            std::cerr << "zphost: not written as a MIDI file: " << error << '\n';
            return kExitPluginRefused;
        }
    } else {
        std::ostringstream text;
        if (o.format == "hex") {
            PrintHex(text, list.buffer.data(), list.records);
        } else {
            PrintTable(text, list.records, o.partGiven ? o.part : 0);
        }
        bytes = text.str();
    }
    return WriteOutput(bytes, o);
}

int WriteOutput(const std::string& bytes, const GenerateOptions& o) {
    if (o.output.empty()) {
        if (o.format == "syx" || o.format == "mid") UseBinaryStandardOutput();
        // Checked when zphost ends, with everything else written there.
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
        return kExitOk;
    }
    std::string error;
    if (!WriteWholeFile(o.output, bytes, error)) {
        std::cerr << "zphost: " << o.output << ": write error: " << error << '\n';
        return kExitWriteError;
    }
    return kExitOk;
}

bool OutputPlaceFits(const GenerateOptions& o) {
    if (o.output.empty()) return true;
    const std::string fault = OutputPlaceFault(o.output);
    if (!fault.empty()) std::cerr << "zphost: " << o.output << ": cannot be written: " << fault << '\n';
    return fault.empty();
}

namespace {

// A group of the XG map: its messages made on zphost's side, written as a
// list's are; table and hex show each message (the map has no records of
// the plug-in's).
int GenerateMapGroup(PluginLibrary& plugin, ScriptedUser* user, const GenerateOptions& o, SongInto* song) {
    MapList list;
    try {
        list = MakeMapList(plugin, user, o);
    } catch (const UsageError& e) {
        std::cerr << "zphost: " << e.message << '\n';
        return kExitUsage;
    } catch (const MapValueRefused& e) {
        std::cerr << "zphost: " << e.message << '\n';
        return kExitPluginRefused;
    }
    std::string bytes = MapBytes(list);
    if (o.format == "syx" || o.format == "mid") {
        if (song) return song->Write(midi::SplitSysex(bytes), o);
        std::size_t unwritable = 0;
        std::string error;
        if (o.format == "mid" && !WritePlacedSmf(midi::SplitSysex(bytes), o.timing, bytes, unwritable, error)) {
            std::cerr << "zphost: not written as a MIDI file: " << error << '\n';
            return kExitPluginRefused;
        }
    } else {
        std::ostringstream text;
        if (o.format == "hex") PrintMapHex(text, list); else PrintMapTable(text, list);
        bytes = text.str();
    }
    return WriteOutput(bytes, o);
}

}  // namespace

int RunGenerate(PluginLibrary& plugin, const GenerateOptions& o) {
    if (!OutputPlaceFits(o)) return kExitWriteError;
    SongInto song;
    if (!o.into.empty()) {
        if (const int read = song.Read(o.into); read != kExitOk) return read;
    }
    std::unique_ptr<ScriptedUser> user;
    if (!CreateScriptedUser(plugin, o.interactive, user)) return kExitUsage;
    if (IsMapGroup(plugin, o.group)) return GenerateMapGroup(plugin, user.get(), o, o.into.empty() ? nullptr : &song);
    GeneratedList list;
    // A refused action leaves every file as it was and prints no list: a
    // script that writes over its song must not get the refused value in it.
    if (const int status = MakeList(plugin, user.get(), o, list); status != kExitOk) return status;
    WarnOfPartOne(plugin, list, o, "");
    return WriteList(list, o, o.into.empty() ? nullptr : &song);
}

}  // namespace zphost

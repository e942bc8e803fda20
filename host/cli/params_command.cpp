/*
 * Prints what each parameter of a group takes, as a table for people or tab-separated lines for
 * programs. A group of the XG map is handed to the map's own printer. For any other group the
 * plug-in generates its record list, with the effect type dialog answered by a scripted user, and
 * each record is then surveyed. Surveys and addresses are gathered in step, so one index serves
 * both when printing.
 */
#include "host/cli/params_command.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "host/cli/generate_command.h"
#include "host/cli/map_params.h"
#include "host/cli/parameter_words.h"
#include "host/text/column_table.h"
#include "host/xg/generated_list.h"
#include "host/xg/parameter_survey.h"
#include "host/xg/record_list.h"
#include "host/xg/xg_map_messages.h"

namespace zphost {

namespace {

std::string Joined(const std::vector<std::string>& texts, const char* separator) {
    std::string text;
    for (const std::string& t : texts) text.append(text.empty() ? "" : separator).append(t);
    return text;
}

// These words fill the kind column of the tab-separated output; Nothing leaves the switch for the
// final return.
const char* KindOf(Takes takes) {
    switch (takes) {
        case Takes::Texts: return "texts";
        case Takes::Number: return "number";
        case Takes::EffectType: return "type";
        case Takes::Nothing: break;
    }
    return "nothing";
}

std::string Range(const ParameterSurvey& s) { return std::to_string(s.min) + ".." + std::to_string(s.max); }

std::string Default(const ParameterSurvey& s) { return s.defaultText + " (" + std::to_string(s.defaultValue) + ")"; }

// The XG address of a record's message, "02 01 02"; the part byte that the
// host fills in reads "nn". Empty for a record that writes no parameter change.
std::string AddressOf(const uint8_t* record) {
    constexpr std::size_t kAddress = 4, kShortest = 8;
    // The length is checked before the address is read, so a shorter message yields an empty
    // column instead of bytes beyond its end.
    if (MessageLength(record) < kShortest) return {};
    const uint8_t* a = MessageStart(record) + kAddress;
    const std::string hex = XgAddressText(a);
    // The middle byte's two digits stand at positions 3 and 4, so "08 00 07" becomes "08 nn 07".
    return HasPartPlaceholder(record) ? hex.substr(0, 3) + "nn" + hex.substr(5) : hex;
}

// One line per survey and no heading, so the order of the columns is all a reader has to go by.
// `addresses` must be as long as `surveys`. The texts share a single column, parted by "|".
void PrintTsv(std::ostream& out, const std::vector<ParameterSurvey>& surveys, const std::vector<std::string>& addresses) {
    for (std::size_t i = 0; i < surveys.size(); ++i) {
        const ParameterSurvey& s = surveys[i];
        out << s.index << '\t' << s.name << '\t' << s.min << '\t' << s.max << '\t' << s.defaultValue << '\t'
            << s.defaultText << '\t' << KindOf(s.takes) << '\t' << s.unit << '\t' << s.step << '\t'
            << Joined(s.texts, "|") << '\t' << addresses[i] << '\n';
    }
}

// The cells of a row follow the order of the headings below; the address appears only in the
// tab-separated form.
void PrintTable(std::ostream& out, const std::vector<ParameterSurvey>& surveys) {
    std::vector<std::vector<std::string>> table;
    for (const ParameterSurvey& s : surveys)
        table.push_back({std::to_string(s.index), s.name, Range(s), Default(s), TakesInWords(s)});
    PrintColumns(out, {{"#", 3}, {"name"}, {"values"}, {"default"}, {"takes"}}, table);
}

}  // namespace

int RunParams(PluginLibrary& plugin, const Options& o) {
    // A group of the XG map: its records, as the map gives them.
    if (IsMapGroup(plugin, o.generate.group)) {
        // Refused before anything is printed, since a map group has no effect type dialog for
        // --type to answer.
        if (o.generate.type)
            throw UsageError{"--type chooses an effect block's type; " + o.generate.group + " is a group of the XG map"};
        return PrintMapParams(o.generate.group, o.generate.format == "tsv", std::cout);
    }
    std::unique_ptr<ScriptedUser> user;
    if (!CreateScriptedUser(plugin, false, user)) return kExitUsage;
    // The effect type dialog's lines are the names a type record takes.
    std::vector<std::string> typeNames;
    const uint16_t groupId = ResolveGroup(plugin, o.generate.group);
    DialogAnswer answer{false, TypeAnswer(plugin, user.get(), groupId, o.generate.type, false), false};
    // The answer keeps a pointer to `typeNames`, which must therefore outlive the generation and
    // is ready for the surveys only after it.
    answer.lines = &typeNames;
    GeneratedList list;
    std::string error;
    const GenerateFault fault = GenerateGroup(plugin, user.get(), groupId, answer, list, error);
    // A failed generation ends the run here, before any output, so a partial list is never
    // printed.
    if (fault != GenerateFault::None) return GenerateFailure(fault, error, o.generate.group, "");
    std::vector<ParameterSurvey> surveys;
    std::vector<std::string> addresses;
    for (const ListedRecord& r : list.records) {
        // The survey works on the record inside `list`, so the list has to stay alive and
        // unchanged through this loop.
        surveys.push_back(SurveyRecord(plugin, r.record, r.size, r.index, typeNames));
        addresses.push_back(AddressOf(r.record));
    }
    // Any format other than "tsv" gives the table, which is also the default.
    if (o.generate.format == "tsv") {
        PrintTsv(std::cout, surveys, addresses);
    } else {
        PrintTable(std::cout, surveys);
    }
    std::cout.flush();
    return kExitOk;
}

}  // namespace zphost

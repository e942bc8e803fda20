/*
 * Turns a step that zphost refused into a sentence on what is wrong and one on what to do.
 * ExplainStep goes from the outside in: the line itself, its group, its options, the list without
 * record actions, then the record actions. Finding the failing action takes repeated runs, through
 * RunsWith, with the error stream held back. ExplainAction then words that failure from the list
 * made before the actions. Where no narrower cause is found, zphost's own reason is shown, cut
 * down by Reason.
 */
#include "web/plain_words.h"

#include <cctype>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/cli/generate_command.h"
#include "host/cli/parameter_words.h"
#include "host/text/name_lookup.h"
#include "host/text/name_suggestion.h"
#include "host/xg/generated_list.h"
#include "host/xg/parameter_survey.h"
#include "host/xg/record_list.h"

namespace zpxg::web {

namespace {

using zphost::GenerateOptions;
using zphost::GeneratedList;
using zphost::UsageError;

// zphost's words are put aside while the step is tried again.
class QuietErrors {
public:
    // held_ has to be declared before saved_: members are built in that order, and the initializer
    // of saved_ already hands held_'s buffer to std::cerr.
    QuietErrors() : saved_(std::cerr.rdbuf(held_.rdbuf())) {}
    // Runs before held_ is destroyed, and also when an exception leaves the scope, so std::cerr
    // never keeps a dead buffer.
    ~QuietErrors() { std::cerr.rdbuf(saved_); }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    std::ostringstream held_;
    std::streambuf* saved_;
};

// zphost's first message without "zphost: FILE:LINE: ": its reason alone.
std::string Reason(const std::string& said) {
    // Without a newline find gives npos, and substr then takes the whole text.
    std::string first = said.substr(0, said.find('\n'));
    if (first.rfind("zphost: ", 0) == 0) first.erase(0, 8);
    // Looks for the first ":DIGITS: " and returns what follows: "a.txt:12: bad value" gives "bad
    // value". A colon whose digits are not followed by ": ", as in "1:30 is late", is passed over.
    for (std::size_t k = 0; k + 1 < first.size(); ++k) {
        if (first[k] != ':' || !std::isdigit(static_cast<unsigned char>(first[k + 1]))) continue;
        std::size_t end = k + 1;
        while (end < first.size() && std::isdigit(static_cast<unsigned char>(first[end]))) ++end;
        // end may equal the size here; compare allows that position and finds no match.
        if (first.compare(end, 2, ": ") == 0) return first.substr(end + 2);
    }
    return first;
}

// "Did you mean "X"?" for a sentence of its own, or empty.
std::string Suggestion(const std::string& typed, const std::vector<std::string>& names) {
    // The result starts with a blank when there is one, so callers append it straight after a full
    // stop.
    std::string s = zphost::DidYouMean(typed, names);
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s.empty() ? s : " " + s;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::vector<std::string> GroupNames(zphost::PluginLibrary& plugin) {
    std::vector<std::string> names;
    const int32_t count = plugin.GetGroupIDs();
    for (int32_t i = 0; i < count; ++i) {
        uint16_t id = 0;
        // A group without a name is skipped, so a position in the result need not be the group's
        // index.
        if (const char* name = plugin.GetDisplayNameOfGroupID(i, &id)) names.emplace_back(name);
    }
    return names;
}

// The largest part a step takes, as zphost's own --part reads it.
int LastPart(const std::vector<std::string>& words) {
    int last = 0;
    // Tries parts upward until ParseStep throws: if 17 is the first refused, the answer is 16. It
    // is 0 when even part 1 is refused, and 256 at most.
    for (int part = 1; part <= 256; ++part) {
        try {
            zphost::ParseStep({words[0], "--part", std::to_string(part)});
            last = part;
        } catch (const UsageError&) {
            break;
        }
    }
    return last;
}

// The list made with the step's first `count` record actions alone: whether
// they all ran.
bool RunsWith(zphost::PluginLibrary& plugin, zphost::ScriptedUser& user, GenerateOptions options, std::size_t count,
              GeneratedList& list) {
    // options is a copy, so the caller's actions stay whole. count must not exceed their number,
    // or resize would add blank actions.
    options.ops.resize(count);
    QuietErrors quiet;
    try {
        // A thrown UsageError and any status but kExitOk both count as not running.
        return zphost::MakeList(plugin, &user, options, list) == zphost::kExitOk;
    } catch (const UsageError&) {
        return false;
    }
}

// Needs op to be the first action that fails, and list to be the one made without any action,
// since its records supply the names and values quoted.
PlainWords ExplainAction(zphost::PluginLibrary& plugin, const GenerateOptions& options, const zphost::RecordOp& op,
                         const GeneratedList& list, const std::vector<std::string>& typeLines) {
    std::vector<std::string> names;
    for (const zphost::ListedRecord& r : list.records) names.push_back(zphost::ParameterName(r.record));
    std::optional<std::size_t> index;
    std::string error;
    // An empty name means the step gave the record by number, which is checked against the list's
    // size before use.
    if (op.record.name.empty()) {
        if (op.record.index < list.records.size()) index = op.record.index;
    } else {
        // error is not shown; an unmatched name leaves index empty and gets the wording below.
        index = zphost::FindByName(names, op.record.name, "record", error);
    }
    const std::string group = options.group;
    if (!index) {
        const std::string named = op.record.name.empty() ? std::to_string(op.record.index) : op.record.name;
        return {group + " has no field named " + Quoted(named) + ".",
                "Type the name of one of its fields as the step shows it." + Suggestion(named, names)};
    }
    const zphost::ListedRecord& r = list.records[*index];
    const std::string name = zphost::ParameterName(r.record);
    if (op.kind == zphost::OpKind::Edit) {
        return {name + "'s dialog has no answer " + Quoted(op.argument) + ".",
                "Press \u2026 beside " + name + " and choose in its dialog."};
    }
    const zphost::ParameterSurvey survey = zphost::SurveyRecord(plugin, r.record, r.size, *index, typeLines);
    // --set keeps its value as a number in op.value, the other kinds as text in op.argument.
    const std::string typed = op.kind == zphost::OpKind::SetValue ? std::to_string(op.value) : op.argument;
    // The example is taken from the survey's text nearest to what was typed, so the advice shows a
    // value close to the one meant.
    const std::string example =
        zphost::ShortestForm(plugin, r.record, r.size, zphost::NearestText(survey, op.argument));
    return {name + " does not take " + Quoted(typed) + ".",
            zphost::RefusalNote(survey, op.kind == zphost::OpKind::SetValue ? "--set" : "--text", op.argument, example) +
                "; type such a value in its field."};
}

}  // namespace

// The order of the tests matters, as each relies on those before it having passed. words may be
// empty only when nothing was said or a flag in faults applies, because words[0] is read after
// that.
PlainWords ExplainStep(zphost::PluginLibrary& plugin, zphost::ScriptedUser& user, const std::vector<std::string>& words,
                       bool parsed, const GenerateOptions& options, const std::vector<std::string>& typeLines,
                       const std::string& said, StepFaults faults) {
    if (said.empty()) return {};
    if (faults.resetNotFirst) {
        return {"XG System ON resets the device: it wipes out what the steps before it set.",
                "Make it the first step (move its line to the top of the setup text), or remove this step."};
    }
    if (faults.unreadable)
        return {"This line cannot be read: " + Reason(said) + ".",
                "A name with spaces goes in double quotes, and each quote is closed: \"Reverb Parameter\"."};
    try {
        // Called only to see whether it throws; the group it finds is not used.
        zphost::ResolveGroup(plugin, words[0]);
    } catch (const UsageError&) {
        return {"There is no group named " + Quoted(words[0]) + ".",
                "Type a group's name as the Group list names it, in double quotes where it has spaces." +
                    Suggestion(words[0], GroupNames(plugin))};
    }
    if (!parsed) {
        // k stops one short of the end so that --part has a value after it. Each value is parsed
        // with the group alone, so a fault in another option is not blamed on the part.
        for (std::size_t k = 1; k + 1 < words.size(); ++k) {
            if (words[k] != "--part") continue;
            try {
                zphost::ParseStep({words[0], "--part", words[k + 1]});
            } catch (const UsageError&) {
                return {Quoted(words[k + 1]) + " is not a part.",
                        "Type a part from 1 to " + std::to_string(LastPart(words)) + " in the step's Part field."};
            }
        }
        return {"This line's options are not right: " + Reason(said) + ".",
                "Correct the line in the setup text, or remove the step and add it again with Add step."};
    }
    // The list itself, then each record action in turn: the first that fails is the fault.
    GeneratedList list;
    // With no record actions run, a failure here lies in the list's own options, such as the
    // effect type.
    if (!RunsWith(plugin, user, options, 0, list)) {
        // With no typeLines there is nothing to compare the type with, so it is not called
        // unknown.
        if (options.type && !typeLines.empty()) {
            bool known = false;
            for (const std::string& t : typeLines) known = known || t == *options.type;
            if (!known)
                return {Quoted(*options.type) + " is not an effect type of " + options.group + ".",
                        "Choose one in the step's Effect type list." + Suggestion(*options.type, typeLines)};
        }
        return {Reason(said) + ".", ""};
    }
    // Runs the first action, then the first two, and so on, since an action may depend on those
    // before it. If the second of three is bad, k = 0 runs, k = 1 fails and ops[1] is explained.
    for (std::size_t k = 0; k < options.ops.size(); ++k) {
        GeneratedList with;
        if (!RunsWith(plugin, user, options, k + 1, with)) return ExplainAction(plugin, options, options.ops[k], list, typeLines);
    }
    // Every action ran this time, so only zphost's own reason is left to show.
    return {Reason(said) + ".", ""};
}

}  // namespace zpxg::web

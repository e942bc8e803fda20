#include "web/page_requests.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <map>
#include <optional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/cli/generate_command.h"
#include "host/cli/input_file.h"
#include "host/cli/map_params.h"
#include "host/cli/map_step.h"
#include "host/cli/option_table.h"
#include "host/cli/options.h"
#include "host/cli/parameter_words.h"
#include "host/cli/run_command.h"
#include "host/cli/setup_command.h"
#include "host/cli/setup_file.h"
#include "host/text/name_lookup.h"
#include "host/xg/generated_list.h"
#include "host/xg/list_output.h"
#include "host/xg/message_timing.h"
#include "host/xg/parameter_survey.h"
#include "host/xg/record_list.h"
#include "host/xg/xg_effect_blocks.h"
#include "host/xg/xg_map.h"
#include "host/user/scripted_answer.h"
#include "midi/sysex.h"
#include "web/device_requests.h"
#include "web/json_text.h"
#include "web/part_requests.h"
#include "web/plain_words.h"
#include "web/step_tempo.h"

namespace zpxg::web {

namespace {

using zphost::DialogAnswer;
using zphost::DialogReading;
using zphost::GeneratedList;
using zphost::OptionOf;
using zphost::SameIgnoringCase;
using zphost::ListedRecord;
using zphost::PluginLibrary;
using zphost::ScriptedUser;
using zphost::UsageError;

constexpr int32_t kResultCode = 1;

// Standard error held apart while a step is made, so that what zphost says
// of that step goes with it.
class HeldErrors {
public:
    HeldErrors() : saved_(std::cerr.rdbuf(held_.rdbuf())) {}
    ~HeldErrors() { std::cerr.rdbuf(saved_); }
    HeldErrors(const HeldErrors&) = delete;
    HeldErrors& operator=(const HeldErrors&) = delete;

    // zphost's own messages ("zphost: ..."), without the lines that tell
    // what each action answered.
    std::string Said() const {
        std::istringstream lines(held_.str());
        std::string said, line;
        while (std::getline(lines, line)) {
            if (line.rfind("zphost: ", 0) == 0) said.append(said.empty() ? "" : "\n").append(line);
        }
        return said;
    }

private:
    std::ostringstream held_;
    std::streambuf* saved_;
};

// What the core keeps between requests: what each group and each record
// takes does not change while the page is open.
struct GroupFacts {
    std::string name;
    uint16_t id = 0;
    bool multiPart = false;
    bool reset = false;  // its list holds XG System ON
    bool effectBlock = false;
    std::vector<std::string> typeLines;
    int ownType = -1;
};

struct Cache {
    bool groupsRead = false;
    std::vector<GroupFacts> groups;
    std::map<uint64_t, std::string> takes, dialogs;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::unique_ptr<ScriptedUser> MakeUser(PluginLibrary& plugin) {
    std::string error;
    std::unique_ptr<ScriptedUser> user = ScriptedUser::Create(plugin, std::cerr, error);
    if (!user) throw UsageError{error};
    return user;
}

bool IsMultiPart(const std::vector<ListedRecord>& records) {
    for (const ListedRecord& r : records) {
        if (zphost::MessageForPart(r.record, 1) != zphost::Message(r.record)) return true;
    }
    return false;
}

const std::vector<GroupFacts>& Groups(PluginLibrary& plugin, ScriptedUser& user) {
    Cache& cache = TheCache();
    if (cache.groupsRead) return cache.groups;
    const int32_t count = plugin.GetGroupIDs();
    for (int32_t i = 0; i < count; ++i) {
        GroupFacts g;
        const char* name = plugin.GetDisplayNameOfGroupID(i, &g.id);
        if (!name) continue;
        g.name = name;
        DialogReading reading;
        DialogAnswer answer;
        answer.reading = &reading;
        GeneratedList list;
        std::string error;
        if (zphost::GenerateGroup(plugin, &user, g.id, answer, list, error) == zphost::GenerateFault::None)
        {
            g.multiPart = IsMultiPart(list.records);
            for (const ListedRecord& r : list.records) g.reset = g.reset || zphost::IsXgSystemOn(zphost::Message(r.record));
        }
        if (reading.kind == DialogReading::Kind::EffectType) {
            g.effectBlock = true;
            g.typeLines = reading.lines;
            // The block's own XG type, as zphost picks it without --type; the
            // dialog itself preselects the same type in every block.
            const std::optional<std::string> own = zphost::XgDefaultTypeLine(plugin, user, g.id);
            g.ownType = own ? zphost::TypeLine(g.typeLines, *own) : -1;
            if (g.ownType < 0) g.ownType = reading.selected;
        }
        cache.groups.push_back(std::move(g));
    }
    cache.groupsRead = true;
    return cache.groups;
}

const GroupFacts* GroupOf(PluginLibrary& plugin, ScriptedUser& user, uint32_t id) {
    for (const GroupFacts& g : Groups(plugin, user)) {
        if (g.id == id) return &g;
    }
    return nullptr;
}

// A record's place in its group and effect type: what it takes is the same
// wherever the setup has it.
uint64_t RecordKey(const ListedRecord& r) {
    return (uint64_t{zphost::GroupId(r.record) & 0xFFFF} << 48) | (uint64_t{zphost::ItemKey(r.record) >> 16} << 32) |
           r.index;
}

const char* DialogKindName(DialogReading::Kind kind) {
    switch (kind) {
        case DialogReading::Kind::EffectType: return "type";
        case DialogReading::Kind::ValueList: return "list";
        case DialogReading::Kind::Numeric: return "number";
        case DialogReading::Kind::Unknown: break;
    }
    return "none";
}

// The record's dialog as it opens, cancelled at once on a copy of the
// record; or, given an answer, as the answer leaves it before OK, with
// `error` set when the answer does not fit.
DialogReading OpenDialog(PluginLibrary& plugin, ScriptedUser& user, const ListedRecord& r,
                         const std::optional<std::string>& given = std::nullopt, std::string* error = nullptr) {
    std::vector<uint8_t> copy(r.record, r.record + r.size);
    DialogReading reading;
    DialogAnswer answer;
    answer.cancel = !given;
    answer.answer = given;
    answer.reading = &reading;
    answer.answered = &reading;
    user.Arm(answer);
    plugin.EditPluginData(plugin.ParentWindow(), copy.data(), kResultCode);
    std::string misfit;
    if (!user.Disarm(misfit) && error) *error = misfit;
    return reading;
}

const std::string& DialogOf(PluginLibrary& plugin, ScriptedUser& user, const ListedRecord& r) {
    auto [at, added] = TheCache().dialogs.try_emplace(RecordKey(r));
    if (added) at->second = DialogKindName(OpenDialog(plugin, user, r).kind);
    return at->second;
}

const std::string& TakesOf(PluginLibrary& plugin, ScriptedUser& user, const ListedRecord& r) {
    auto [at, added] = TheCache().takes.try_emplace(RecordKey(r));
    if (added) {
        const GroupFacts* g = GroupOf(plugin, user, zphost::GroupId(r.record));
        const std::vector<std::string> none;
        at->second = zphost::TakesInWords(zphost::SurveyRecord(plugin, r.record, r.size, r.index, g ? g->typeLines : none));
    }
    return at->second;
}

// One step of a setup as `setup` makes it, and what zphost says of it.
struct MadeStep {
    zphost::SetupStep step;
    zphost::GenerateOptions options;
    GeneratedList list;
    zphost::MapList map;  // a step of the XG map: its messages
    std::string said;
    bool parsed = false;
};

MadeStep MakeStep(PluginLibrary& plugin, ScriptedUser& user, const std::string& where, const zphost::SetupStep& step) {
    MadeStep made;
    made.step = step;
    if (step.target == zphost::StepTarget::Bytes) return made;
    HeldErrors held;
    try {
        made.options = zphost::ParseStep(step.Words());
        made.parsed = true;
        if (step.target == zphost::StepTarget::MapArea) {
            made.map = zphost::MakeMapList(plugin, &user, made.options);
            made.said = held.Said();
            return made;
        }
        const int status = zphost::MakeList(plugin, &user, made.options, made.list, where);
        if (status == zphost::kExitPluginRefused && made.list.complete && held.Said().empty())
            std::cerr << "zphost: " << where << "this step was refused\n";
    } catch (const UsageError& e) {
        std::cerr << "zphost: " << where << e.message << '\n';
    } catch (const zphost::MapValueRefused& e) {
        std::cerr << "zphost: " << where << e.message << '\n';
    }
    made.said = held.Said();
    return made;
}

// The setup file's text, read as zphost reads it.
std::string ReadText(const std::string& file) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!zphost::ReadInput(file, bytes, error)) throw UsageError{zphost::InputName(file) + ": cannot be read: " + error};
    return std::string(bytes.begin(), bytes.end());
}

std::string Where(const std::string& file, int line) { return zphost::InputName(file) + ":" + std::to_string(line) + ": "; }

// The step at line `line` of `file`; a usage error when there is no step
// there. `edited`: its line is to be written anew.
zphost::SetupStep& StepAt(zphost::SetupText& text, const std::string& file, int line, bool edited = false) {
    zphost::SetupLine* l = text.Line(line);
    if (!l) throw UsageError{Where(file, line) + "there is no such line"};
    if (!l->error.empty()) throw UsageError{Where(file, line) + l->error};
    if (!l->step) throw UsageError{Where(file, line) + "holds no step"};
    return edited ? text.Edit(line) : *l->step;
}

// The step at `line`, to be written anew: a step of bytes is edited as its text.
zphost::SetupStep& GroupStepAt(zphost::SetupText& text, const std::string& file, int line) {
    zphost::SetupStep& step = StepAt(text, file, line, true);
    if (step.target == zphost::StepTarget::Bytes)
        throw UsageError{Where(file, line) + "the step is a message's bytes: change them in the setup text"};
    return step;
}

int LineNumber(const std::string& text) {
    return static_cast<int>(zphost::ParseUnsigned(text, 1u << 30, "line"));
}

const ListedRecord& RecordAt(const MadeStep& step, const std::string& indexText) {
    const std::size_t index = zphost::ParseUnsigned(indexText, 1u << 30, "record");
    if (!step.list.complete && !step.said.empty()) throw UsageError{step.said.substr(8)};
    for (const ListedRecord& r : step.list.records) {
        if (r.index == index) return r;
    }
    throw UsageError{"there is no record " + indexText + " (the list has " + std::to_string(step.list.records.size()) + ")"};
}

void Need(const std::vector<std::string>& words, std::size_t count, const char* form) {
    if (words.size() != count) throw UsageError{std::string("the page's request is ") + form};
}

int Groups(PluginLibrary& plugin) {
    const std::unique_ptr<ScriptedUser> user = MakeUser(plugin);
    std::ostringstream json;
    json << "{\"groups\":[";
    bool first = true;
    for (const GroupFacts& g : Groups(plugin, *user)) {
        char id[8];
        std::snprintf(id, sizeof id, "0x%04X", g.id);
        json << (first ? "" : ",") << "{\"name\":" << JsonString(g.name) << ",\"id\":" << JsonString(id)
             << ",\"multiPart\":" << (g.multiPart ? "true" : "false") << ",\"reset\":" << (g.reset ? "true" : "false")
             << ",\"types\":";
        if (g.effectBlock)
            json << "{\"lines\":" << JsonStrings(g.typeLines) << ",\"selected\":" << g.ownType << '}';
        else
            json << "null";
        json << '}';
        first = false;
    }
    const midi::SmfTiming timing;
    json << "],\"tempo\":" << JsonString(std::to_string(60000000 / timing.microsecondsPerQuarter))
         << ",\"ppq\":" << JsonString(std::to_string(timing.ticksPerQuarter)) << "}\n";
    std::cout << json.str();
    return zphost::kExitOk;
}

std::string OptionWritten(const zphost::SetupStep& step, std::string_view option) {
    for (const zphost::StepOption& o : step.options) {
        if (OptionOf(o) == option && o.hasValue) return o.value;
    }
    return {};
}

std::string PartWritten(const zphost::SetupStep& step) { return OptionWritten(step, "--part"); }

// A map group whose records are for a part: the page shows the part's field.
bool MapGroupHasParts(const std::string& group) {
    return group == "Multi Part" || group == "A/D Part" || group == "A/D Setup";
}

bool MapGroupHasNotes(const std::string& group) { return group.rfind("Drum Setup ", 0) == 0; }

// A map step's records as the page shows them: what the core says of each,
// as for the plug-in's records; no dialog opens for them.
void MapRecordsJson(std::ostringstream& json, const MadeStep& step) {
    bool first = true;
    for (const zphost::MapRow& row : step.map.rows) {
        const zphost::XgMapRecord& r = *row.record;
        const unsigned index = r.area == zphost::XgArea::Bitmap ? 1 : r.low;
        json << (first ? "" : ",") << "{\"index\":" << index << ",\"name\":" << JsonString(std::string(r.name))
             << ",\"label\":" << JsonString(std::string(r.name)) << ",\"value\":" << row.value
             << ",\"text\":" << JsonString(row.text) << ",\"takes\":" << JsonString(zphost::MapRecordTakes(r))
             << ",\"dialog\":\"none\"}";
        first = false;
    }
}

// The messages the step sends, as `setup` writes them.
std::vector<std::vector<uint8_t>> MessagesOf(const MadeStep& step) {
    if (step.step.target == zphost::StepTarget::Bytes) return {step.step.bytes};
    if (step.step.target == zphost::StepTarget::MapArea) {
        std::vector<std::vector<uint8_t>> messages;
        for (const zphost::MapRow& row : step.map.rows) messages.push_back(row.message);
        return messages;
    }
    std::string bytes, error;
    if (!zphost::BuildSysex(step.list.records, step.options.part, bytes, error)) return {};
    return midi::SplitSysex(bytes);
}

std::string HexText(const std::vector<uint8_t>& bytes) {
    std::string text;
    for (const std::string& w : zphost::BytesStep(bytes.data(), bytes.size()).Words())
        if (w != zphost::kBytesStep) text.append(text.empty() ? "" : " ").append(w);
    return text;
}

int View(PluginLibrary& plugin, const std::string& file) {
    const std::unique_ptr<ScriptedUser> user = MakeUser(plugin);
    const zphost::SetupText text(ReadText(file));
    std::ostringstream json;
    json << "{\"steps\":[";
    bool firstStep = true;
    zphost::ResetOrder resets;
    int line = 0;
    for (const zphost::SetupLine& l : text.Lines()) {
        ++line;
        const std::string where = Where(file, line);
        if (l.error.empty() && !l.step) continue;
        MadeStep step;
        std::string said;
        std::string group = l.text;
        if (!l.error.empty()) {
            said = "zphost: " + where + l.error;
        } else {
            step = MakeStep(plugin, *user, where, *l.step);
            said = step.said;
            group = step.step.target == zphost::StepTarget::Bytes ? std::string(zphost::kBytesStep) : step.step.group;
        }
        const bool isMap = l.error.empty() && step.step.target == zphost::StepTarget::MapArea;
        const GroupFacts* facts =
            step.list.records.empty() ? nullptr : GroupOf(plugin, *user, zphost::GroupId(step.list.records.front().record));
        // A reset wipes what came before it, so it may only open a setup.
        bool resetNotFirst = false;
        for (const std::vector<uint8_t>& m : MessagesOf(step)) {
            const std::string why = resets.Next(m.data(), m.size());
            if (!why.empty() && said.empty()) {
                said = "zphost: " + where + why;
                resetNotFirst = true;
            }
        }
        // What is wrong in words for people, for a plug-in group's step; a
        // step of bytes or of the XG map says it in zphost's words alone.
        PlainWords plain;
        if (step.step.target == zphost::StepTarget::PluginGroup) {
            // A step whose list could not be made still names its group.
            const std::vector<std::string> words = l.step ? l.step->Words() : std::vector<std::string>{group};
            const GroupFacts* named = facts;
            for (const GroupFacts& g : Groups(plugin, *user)) {
                if (!named && !words.empty() && g.name == words[0]) named = &g;
            }
            const std::vector<std::string> noTypes;
            plain = ExplainStep(plugin, *user, words, step.parsed, step.options, named ? named->typeLines : noTypes,
                                said, {!l.error.empty(), resetNotFirst});
        }
        // The type in force is the one --type names, or else the block's own that zphost picks: a type
        // record shows a shortened name ("Early Reflec" for both Early Reflections), and --only may
        // leave it out.
        int typeLine = -1;
        if (facts && facts->effectBlock) {
            if (step.options.type) typeLine = zphost::TypeLine(facts->typeLines, *step.options.type);
            else if (!step.options.cancel) typeLine = facts->ownType;
        }
        for (const ListedRecord& r : step.list.records) {
            if (facts && typeLine < 0 && zphost::IsEffectTypeRecord(r.record))
                typeLine = zphost::TypeLine(facts->typeLines, zphost::ValueText(r.record));
        }
        json << (firstStep ? "" : ",") << "{\"line\":" << line << ",\"group\":" << JsonString(group)
             << ",\"type\":" << typeLine << ",\"part\":" << JsonString(PartWritten(step.step))
             << ",\"multiPart\":"
             << ((facts && facts->multiPart) || (isMap && MapGroupHasParts(step.step.group)) ? "true" : "false")
             << ",\"error\":" << JsonString(said) << ",\"problem\":" << JsonString(plain.problem)
             << ",\"fix\":" << JsonString(plain.fix);
        if (isMap) {
            json << ",\"map\":true,\"drumNote\":" << (MapGroupHasNotes(step.step.group) ? "true" : "false")
                 << ",\"note\":" << JsonString(OptionWritten(step.step, "--note"));
        }
        if (step.step.target == zphost::StepTarget::Bytes && l.error.empty())
            json << ",\"bytes\":" << JsonString(HexText(step.step.bytes));
        json << ",\"records\":[";
        if (isMap) MapRecordsJson(json, step);
        bool firstRecord = true;
        for (const ListedRecord& r : step.list.records) {
            json << (firstRecord ? "" : ",") << "{\"index\":" << r.index
                 << ",\"name\":" << JsonString(zphost::ParameterName(r.record))
                 << ",\"label\":" << JsonString(zphost::Label(r.record))
                 << ",\"text\":" << JsonString(zphost::ValueText(r.record))
                 << ",\"takes\":" << JsonString(TakesOf(plugin, *user, r))
                 << ",\"dialog\":" << JsonString(DialogOf(plugin, *user, r)) << '}';
            firstRecord = false;
        }
        json << "]}";
        firstStep = false;
    }
    json << "]}\n";
    std::cout << json.str();
    return zphost::kExitOk;
}

// A dialog answer as the page's edit names it: what --edit takes.
std::string DialogAnswerOf(const std::string& how, const std::vector<std::string>& values) {
    if ((how == "pick" || how == "number") && values.size() == 1) return values[0];
    if (how == "calculator" && values.size() == 2) return "tempo=" + values[0] + ",note=" + values[1];
    throw UsageError{"a dialog's answer is pick LINE, number VALUE or calculator TEMPO NOTE, not " + how};
}

int Dialog(PluginLibrary& plugin, const std::vector<std::string>& words) {
    if (words.size() < 4 || words.size() > 7) throw UsageError{"the page's request is dialog FILE LINE INDEX [HOW VALUE [NOTE]]"};
    const std::unique_ptr<ScriptedUser> user = MakeUser(plugin);
    zphost::SetupText text(ReadText(words[1]));
    const int line = LineNumber(words[2]);
    const MadeStep step = MakeStep(plugin, *user, Where(words[1], line), StepAt(text, words[1], line));
    std::optional<std::string> answer;
    if (words.size() > 4) answer = DialogAnswerOf(words[4], std::vector<std::string>(words.begin() + 5, words.end()));
    std::string error;
    const DialogReading d = OpenDialog(plugin, *user, RecordAt(step, words[3]), answer, &error);
    std::ostringstream json;
    json << "{\"kind\":" << JsonString(DialogKindName(d.kind)) << ",\"caption\":" << JsonString(d.caption)
         << ",\"lines\":" << JsonStrings(d.lines) << ",\"selected\":" << d.selected
         << ",\"valueText\":" << JsonString(d.valueText) << ",\"unit\":" << JsonString(d.unit) << ",\"min\":" << d.min
         << ",\"max\":" << d.max << ",\"position\":" << d.position << ",\"calculator\":" << JsonString(d.calculator)
         << ",\"tempoLabel\":" << JsonString(d.tempoLabel) << ",\"tempo\":" << JsonString(d.tempo)
         << ",\"timeLabel\":" << JsonString(d.timeLabel) << ",\"time\":" << JsonString(d.time)
         << ",\"setLabel\":" << JsonString(d.setLabel) << ",\"error\":" << JsonString(error) << "}\n";
    std::cout << json.str();
    return zphost::kExitOk;
}

// How an action names record `r` of the step: by its parameter's name when
// that is one record's, else by its index.
std::string RecordName(const MadeStep& step, const ListedRecord& r) {
    const std::string name = zphost::ParameterName(r.record);
    int same = 0;
    for (const ListedRecord& other : step.list.records) same += zphost::ParameterName(other.record) == name ? 1 : 0;
    return same == 1 && !name.empty() && name.find('=') == std::string::npos ? name : std::to_string(r.index);
}

int Rewrite(const zphost::SetupText& text) {
    std::cout << text.Text();
    return zphost::kExitOk;
}

// A value typed into a map step's field: the step's own option for that
// record goes, and --text with what was typed takes its place. A voice
// chosen by its name (--text Voice=NAME) becomes its three records' texts
// first, so that the other two keep their values.
int EditMapStep(zphost::SetupText& text, const std::string& file, int line, const MadeStep& step,
                const std::string& indexText, const std::string& typed) {
    if (!step.said.empty()) throw UsageError{step.said.substr(8)};
    const std::size_t index = zphost::ParseUnsigned(indexText, 1u << 30, "record");
    const zphost::MapRow* edited = nullptr;
    for (const zphost::MapRow& row : step.map.rows) {
        const unsigned own = row.record->area == zphost::XgArea::Bitmap ? 1 : row.record->low;
        if (own == index) edited = &row;
    }
    if (!edited) throw UsageError{"there is no record " + indexText + " in the step"};
    const std::string name(edited->record->name);
    zphost::SetupStep& s = GroupStepAt(text, file, line);
    const bool ofVoice = edited->record->area == zphost::XgArea::MultiPart && edited->record->low >= 1 &&
                         edited->record->low <= 3;
    for (std::size_t k = 0; ofVoice && k < s.options.size(); ++k) {
        const zphost::StepOption& o = s.options[k];
        if (!o.hasValue || OptionOf(o) != "--text" || !SameIgnoringCase(zphost::OperandRecord(o.value), zphost::kVoiceRecord))
            continue;
        s.options.erase(s.options.begin() + static_cast<std::ptrdiff_t>(k));
        std::size_t at = k;
        for (const zphost::MapRow& row : step.map.rows) {
            if (row.record->area == zphost::XgArea::MultiPart && row.record->low >= 1 && row.record->low <= 3)
                s.AddOption(at++, "--text", std::string(row.record->name) + "=" + row.text);
        }
        break;
    }
    // Where the record's option stood, the new one stands: the order of the messages stays.
    const zphost::XgMapRecord& r = *edited->record;
    const std::size_t at =
        s.TakeOutOptions([&](const zphost::StepOption& o) { return zphost::ActsOnRecord(o, r.name, r.low); });
    s.AddOption(at, "--text", name + "=" + typed);
    return Rewrite(text);
}

// What the step did to record `r` before goes: its --text, --edit and the like.
void DropRecordOptions(zphost::SetupStep& edited, const ListedRecord& r) {
    const std::string name = zphost::ParameterName(r.record), index = std::to_string(r.index);
    edited.DropOptions([&](const zphost::StepOption& o) {
        const std::string record = zphost::OperandRecord(o.value);
        // zphost finds a record by its name with case ignored: "reverb time" names Reverb Time.
        return o.hasValue && zphost::IsRecordOption(OptionOf(o)) && (SameIgnoringCase(record, name) || record == index);
    });
}

// Record INDEX (words[0]) of the plug-in group's step at `line` changed as
// HOW VALUE [NOTE] (words[1...]) says.
void EditRecord(PluginLibrary& plugin, ScriptedUser& user, zphost::SetupText& text, const std::string& file, int line,
                const std::vector<std::string>& words) {
    const MadeStep step = MakeStep(plugin, user, Where(file, line), StepAt(text, file, line));
    const ListedRecord& r = RecordAt(step, words[0]);
    zphost::SetupStep& edited = GroupStepAt(text, file, line);
    DropRecordOptions(edited, r);
    const std::string& how = words[1];
    const std::string ref = RecordName(step, r) + "=";
    if (how == "text" && words.size() == 3) {
        edited.AddOption("--text", ref + words[2]);
    } else {
        edited.AddOption("--edit", ref + DialogAnswerOf(how, std::vector<std::string>(words.begin() + 2, words.end())));
    }
}

int Edit(PluginLibrary& plugin, const std::vector<std::string>& words) {
    if (words.size() != 6 && words.size() != 7) throw UsageError{"the page's request is edit FILE LINE INDEX HOW VALUE [NOTE]"};
    const std::unique_ptr<ScriptedUser> user = MakeUser(plugin);
    zphost::SetupText text(ReadText(words[1]));
    const int line = LineNumber(words[2]);
    const MadeStep step = MakeStep(plugin, *user, Where(words[1], line), StepAt(text, words[1], line));
    if (step.step.target == zphost::StepTarget::MapArea) {
        if (words[4] != "text" || words.size() != 6) throw UsageError{"a record of the XG map takes a text: edit FILE LINE INDEX text VALUE"};
        return EditMapStep(text, words[1], line, step, words[3], words[5]);
    }
    EditRecord(plugin, *user, text, words[1], line, std::vector<std::string>(words.begin() + 3, words.end()));
    return Rewrite(text);
}

int Type(const std::vector<std::string>& words) {
    Need(words, 4, "type FILE LINE NAME");
    zphost::SetupText text(ReadText(words[1]));
    zphost::SetupStep& step = GroupStepAt(text, words[1], LineNumber(words[2]));
    // The changes of its records go with the old type.
    step.DropOptions([](const zphost::StepOption& o) {
        const std::string_view option = OptionOf(o);
        return option == "--type" || option == "--cancel" || option == "--only" || zphost::IsRecordOption(option);
    });
    step.AddOption(0, "--type", words[3]);
    return Rewrite(text);
}

int Part(const std::vector<std::string>& words) {
    Need(words, 4, "part FILE LINE N");
    zphost::SetupText text(ReadText(words[1]));
    zphost::SetupStep& step = GroupStepAt(text, words[1], LineNumber(words[2]));
    step.DropOptions([](const zphost::StepOption& o) { return OptionOf(o) == "--part"; });
    if (!words[3].empty()) step.AddOption("--part", words[3]);
    return Rewrite(text);
}

// A Drum Setup step's drum note, as --part is a part's.
int Note(const std::vector<std::string>& words) {
    Need(words, 4, "note FILE LINE NOTE");
    zphost::SetupText text(ReadText(words[1]));
    zphost::SetupStep& step = GroupStepAt(text, words[1], LineNumber(words[2]));
    step.DropOptions([](const zphost::StepOption& o) { return OptionOf(o) == "--note"; });
    if (!words[3].empty()) step.AddOption("--note", words[3]);
    return Rewrite(text);
}

int Add(const std::vector<std::string>& words) {
    Need(words, 5, "add FILE GROUP TYPE PART");
    zphost::SetupText text(ReadText(words[1]));
    zphost::SetupStep step;
    step.group = words[2];
    if (!words[3].empty()) step.AddOption("--type", words[3]);
    if (!words[4].empty()) step.AddOption("--part", words[4]);
    text.Append(std::move(step));
    return Rewrite(text);
}

int Remove(const std::vector<std::string>& words) {
    Need(words, 3, "remove FILE LINE");
    zphost::SetupText text(ReadText(words[1]));
    const int line = LineNumber(words[2]);
    if (!text.Line(line)) throw UsageError{Where(words[1], line) + "there is no such line"};
    text.Remove(line);
    return Rewrite(text);
}

// The Effects view: each XG effect block as a musician sees it, its type,
// its parameters and the XG map's records of the block that no plug-in
// group writes (its Return, Pan and sends). Each block keeps one step of
// its plug-in group and the map's records one step of the map's group,
// the last of each in the setup, updated rather than appended.
struct EffectBlockFacts {
    std::string name;  // "Reverb", "Insertion 1"
    const GroupFacts* group = nullptr;
    std::vector<bool> own;  // each type line: a type an XG device takes in the block
    std::string mapGroup;   // "Effect 1"
    std::vector<const zphost::XgMapRecord*> mapRecords;
};

const std::vector<EffectBlockFacts>& EffectBlocks(PluginLibrary& plugin, ScriptedUser& user) {
    static bool read = false;
    static std::vector<EffectBlockFacts> blocks;
    if (read) return blocks;
    for (const GroupFacts& g : Groups(plugin, user)) {
        if (!g.effectBlock) continue;
        GeneratedList list;
        std::string error;
        if (zphost::GenerateGroup(plugin, &user, g.id, {}, list, error) != zphost::GenerateFault::None ||
            list.records.empty() || !zphost::IsEffectTypeRecord(list.records[0].record))
            continue;
        const ListedRecord& type = list.records[0];
        const std::vector<uint8_t> typeRecord(type.record, type.record + type.size);
        const uint8_t* address = zphost::MessageStart(type.record) + zphost::kXgAddressOffset;
        const zphost::XgEffectBlock* block = zphost::XgBlockOfTypeAddress(address);
        const zphost::XgLocation at = zphost::XgLocate(address);
        if (!block || !at.record) continue;
        EffectBlockFacts b;
        b.name = std::string(block->name) + (block->anyA2 ? " " + std::to_string(address[1] + 1) : "");
        b.group = &g;
        const std::vector<std::string> names = zphost::XgBlockTypeNames(plugin, typeRecord);
        b.own.assign(g.typeLines.size(), names.empty());
        for (const std::string& n : names) {
            const int line = zphost::TypeLine(g.typeLines, n);
            if (line >= 0) b.own[static_cast<std::size_t>(line)] = true;
        }
        // The block's records run from its type record to the next block's.
        b.mapGroup = std::string(zphost::XgGroupName(at.record->area));
        const zphost::XgMapRecord* blockType = nullptr;
        for (const zphost::XgMapRecord& r : zphost::XgMapRecords()) {
            if (r.area != at.record->area) continue;
            if (r.reading == zphost::XgReading::EffectType) blockType = &r;
            if (blockType == at.record && !(r.flags & zphost::kXgPlugin)) b.mapRecords.push_back(&r);
        }
        blocks.push_back(std::move(b));
    }
    read = true;
    return blocks;
}

bool NamesGroup(const std::string& written, const GroupFacts& g) {
    char id[8];
    std::snprintf(id, sizeof id, "0x%04X", g.id);
    return SameIgnoringCase(written, g.name) || SameIgnoringCase(written, id);
}

// The line of the last step that `is` takes; 0 for none.
template <typename Is>
int LastStepLine(const zphost::SetupText& text, Is is) {
    int line = 0, found = 0;
    for (const zphost::SetupLine& l : text.Lines()) {
        ++line;
        if (l.step && is(*l.step)) found = line;
    }
    return found;
}

// The line of the block's step of its plug-in group; 0 for none.
int BlockLine(const zphost::SetupText& text, const EffectBlockFacts& b) {
    return LastStepLine(text, [&](const zphost::SetupStep& s) {
        return s.target == zphost::StepTarget::PluginGroup && NamesGroup(s.group, *b.group);
    });
}

// The line of the step of the map's group `group`; 0 for none.
int MapLine(const zphost::SetupText& text, const std::string& group) {
    return LastStepLine(text, [&](const zphost::SetupStep& s) {
        return s.target == zphost::StepTarget::MapArea && SameIgnoringCase(s.group, group);
    });
}

// A step of `group` with no options yet, at the end of the setup: its line.
int AppendStep(zphost::SetupText& text, zphost::StepTarget target, const std::string& group) {
    zphost::SetupStep s;
    s.target = target;
    s.group = group;
    text.Append(std::move(s));
    return static_cast<int>(text.Lines().size());
}

const EffectBlockFacts& BlockOfGroup(PluginLibrary& plugin, ScriptedUser& user, const std::string& group) {
    for (const EffectBlockFacts& b : EffectBlocks(plugin, user)) {
        if (NamesGroup(group, *b.group)) return b;
    }
    throw UsageError{group + " is no effect block's group"};
}

const zphost::XgMapRecord& MapRecordOf(PluginLibrary& plugin, ScriptedUser& user, const std::string& group,
                                       const std::string& indexText) {
    const std::size_t index = zphost::ParseUnsigned(indexText, 255, "record");
    for (const EffectBlockFacts& b : EffectBlocks(plugin, user)) {
        for (const zphost::XgMapRecord* r : b.mapRecords) {
            if (SameIgnoringCase(group, b.mapGroup) && r->low == index) return *r;
        }
    }
    throw UsageError{group + " has no effect block's record " + indexText};
}

bool IsMapEffectGroup(PluginLibrary& plugin, ScriptedUser& user, const std::string& group) {
    for (const EffectBlockFacts& b : EffectBlocks(plugin, user)) {
        if (SameIgnoringCase(group, b.mapGroup)) return true;
    }
    return false;
}

// A song's setup keeps its effect steps to the records it sent (--only); the
// view shows, and an edit reaches, every record of the block's type. The
// --only lists taken out, to be put back by KeepOnly.
std::vector<std::string> DropOnly(zphost::SetupStep& step) {
    std::vector<std::string> only;
    step.DropOptions([&](const zphost::StepOption& o) {
        if (OptionOf(o) != "--only") return false;
        only.push_back(o.value);
        return true;
    });
    return only;
}

// The --only lists back, record `index` (or `name`) added to them where an
// edit set it, so that its message is sent too.
void KeepOnly(zphost::SetupStep& step, std::vector<std::string> only, const std::string& index, const std::string& name) {
    for (std::string& list : only) {
        bool named = false;
        std::istringstream items(list);
        for (std::string item; std::getline(items, item, ',');) named = named || item == index || SameIgnoringCase(item, name);
        if (!named && !index.empty()) list += "," + index;
        step.AddOption("--only", list);
    }
}

void EffectsJson(PluginLibrary& plugin, ScriptedUser& user, const zphost::SetupText& text, const std::string& file,
                 std::ostringstream& json) {
    json << "{\"blocks\":[";
    bool firstBlock = true;
    for (const EffectBlockFacts& b : EffectBlocks(plugin, user)) {
        const GroupFacts& g = *b.group;
        const int line = BlockLine(text, b);
        zphost::SetupStep shown;
        shown.group = g.name;
        if (line) shown = *text.Lines()[static_cast<std::size_t>(line) - 1].step;
        DropOnly(shown);
        const MadeStep step = MakeStep(plugin, user, Where(file, line), shown);
        // The type in force, as the steps' view finds it.
        int type = step.options.type ? zphost::TypeLine(g.typeLines, *step.options.type) : -1;
        for (const ListedRecord& r : step.list.records) {
            if (type < 0 && zphost::IsEffectTypeRecord(r.record)) type = zphost::TypeLine(g.typeLines, zphost::ValueText(r.record));
        }
        if (type < 0 && !step.options.cancel) type = g.ownType;
        // Each parameter's default: the type's list with nothing changed.
        zphost::SetupStep plain;
        plain.group = g.name;
        if (type >= 0 && type != g.ownType) plain.AddOption("--type", g.typeLines[static_cast<std::size_t>(type)]);
        const MadeStep defaults = MakeStep(plugin, user, Where(file, line), plain);
        json << (firstBlock ? "" : ",") << "{\"name\":" << JsonString(b.name) << ",\"group\":" << JsonString(g.name)
             << ",\"line\":" << line << ",\"typeLines\":" << JsonStrings(g.typeLines) << ",\"own\":[";
        for (std::size_t k = 0; k < b.own.size(); ++k) json << (k ? "," : "") << (b.own[k] ? "true" : "false");
        json << "],\"type\":" << type << ",\"ownType\":" << g.ownType << ",\"error\":" << JsonString(step.said) << ",\"records\":[";
        bool first = true;
        for (const ListedRecord& r : step.list.records) {
            if (zphost::IsEffectTypeRecord(r.record)) continue;
            std::string defaultText;
            for (const ListedRecord& d : defaults.list.records) {
                if (d.index == r.index) defaultText = zphost::ValueText(d.record);
            }
            const DialogReading d = OpenDialog(plugin, user, r);
            json << (first ? "" : ",") << "{\"index\":" << r.index << ",\"name\":" << JsonString(zphost::ParameterName(r.record))
                 << ",\"label\":" << JsonString(zphost::Label(r.record)) << ",\"text\":" << JsonString(zphost::ValueText(r.record))
                 << ",\"defaultText\":" << JsonString(defaultText) << ",\"dialog\":" << JsonString(DialogKindName(d.kind))
                 << ",\"min\":" << d.min << ",\"max\":" << d.max << ",\"position\":" << d.position
                 << ",\"lines\":" << JsonStrings(d.kind == DialogReading::Kind::ValueList ? d.lines : std::vector<std::string>{})
                 << ",\"selected\":" << d.selected << '}';
            first = false;
        }
        // The map's records of the block: as the map step sets them, else the XG default.
        const int mapLine = MapLine(text, b.mapGroup);
        MadeStep map;
        if (mapLine) map = MakeStep(plugin, user, Where(file, mapLine), *text.Lines()[mapLine - 1].step);
        json << "],\"mapGroup\":" << JsonString(b.mapGroup) << ",\"mapLine\":" << mapLine
             << ",\"mapError\":" << JsonString(map.said) << ",\"map\":[";
        first = true;
        for (const zphost::XgMapRecord* r : b.mapRecords) {
            const uint32_t def = zphost::XgDefault(*r, 0).value_or(r->min);
            uint32_t value = def;
            for (const zphost::MapRow& row : map.map.rows) {
                if (row.record == r) value = row.value;
            }
            std::vector<std::string> texts;
            for (uint32_t v = r->min; v <= r->max; ++v) texts.push_back(zphost::XgValueText(*r, v));
            json << (first ? "" : ",") << "{\"index\":" << unsigned{r->low} << ",\"name\":" << JsonString(std::string(r->name))
                 << ",\"value\":" << value << ",\"text\":" << JsonString(zphost::XgValueText(*r, value))
                 << ",\"default\":" << def << ",\"defaultText\":" << JsonString(zphost::XgValueText(*r, def))
                 << ",\"min\":" << r->min << ",\"max\":" << r->max << ",\"texts\":" << JsonStrings(texts) << '}';
            first = false;
        }
        json << "]}";
        firstBlock = false;
    }
    json << "]}\n";
}

// What zphost says of the step at `line` now that it did not say before: the
// edit is refused, and the setup text stays as it was.
void RefuseNewFault(PluginLibrary& plugin, ScriptedUser& user, zphost::SetupText& text, const std::string& file,
                    int line, const std::string& before) {
    const MadeStep after = MakeStep(plugin, user, Where(file, line), StepAt(text, file, line));
    if (!after.said.empty() && after.said != before) throw UsageError{after.said.substr(8)};
}

int EffectsRequest(PluginLibrary& plugin, const std::vector<std::string>& words) {
    const std::string& request = words[0];
    const std::unique_ptr<ScriptedUser> user = MakeUser(plugin);
    if (request == "effects") {
        Need(words, 2, "effects FILE");
        std::ostringstream json;
        EffectsJson(plugin, *user, zphost::SetupText(ReadText(words[1])), words[1], json);
        std::cout << json.str();
        return zphost::kExitOk;
    }
    if (words.size() < 4) throw UsageError{"the page's request is " + request + " FILE GROUP ..."};
    const std::string& file = words[1];
    const std::string& group = words[2];
    zphost::SetupText text(ReadText(file));
    if (IsMapEffectGroup(plugin, *user, group)) {
        if (request == "effect-type") throw UsageError{group + " has no effect type of its own"};
        const zphost::XgMapRecord& r = MapRecordOf(plugin, *user, group, words[3]);
        const bool reset = request == "effect-reset";
        if (reset) Need(words, 4, "effect-reset FILE GROUP INDEX");
        else if (words.size() != 6 || words[4] != "text") throw UsageError{"a record of the XG map takes a text: effect FILE GROUP INDEX text VALUE"};
        int line = MapLine(text, group);
        if (!line && reset) return Rewrite(text);
        const std::string said = line ? MakeStep(plugin, *user, Where(file, line), StepAt(text, file, line)).said : "";
        if (!line) line = AppendStep(text, zphost::StepTarget::MapArea, group);
        zphost::SetupStep& s = GroupStepAt(text, file, line);
        // Where the record's option stood, the new one stands: the order of the messages stays.
        const std::size_t at =
            s.TakeOutOptions([&](const zphost::StepOption& o) { return zphost::ActsOnRecord(o, r.name, r.low); });
        if (!reset) s.AddOption(at, "--text", std::string(r.name) + "=" + words[5]);
        // A map step that sets nothing is no step: the last record reset takes it out.
        const bool setsAny = std::any_of(s.options.begin(), s.options.end(), [](const zphost::StepOption& o) {
            return o.hasValue && zphost::IsRecordOption(OptionOf(o));
        });
        if (!setsAny) text.Remove(line);
        else RefuseNewFault(plugin, *user, text, file, line, said);
        return Rewrite(text);
    }
    const EffectBlockFacts& b = BlockOfGroup(plugin, *user, group);
    int line = BlockLine(text, b);
    if (request == "effect-reset") {
        Need(words, 4, "effect-reset FILE GROUP INDEX");
        if (!line) return Rewrite(text);
        zphost::SetupStep& edited = GroupStepAt(text, file, line);
        const std::vector<std::string> only = DropOnly(edited);
        const MadeStep step = MakeStep(plugin, *user, Where(file, line), edited);
        DropRecordOptions(edited, RecordAt(step, words[3]));
        KeepOnly(edited, only, "", "");
        return Rewrite(text);
    }
    const std::string said = line ? MakeStep(plugin, *user, Where(file, line), StepAt(text, file, line)).said : "";
    if (!line) line = AppendStep(text, zphost::StepTarget::PluginGroup, b.group->name);
    if (request == "effect-type") {
        Need(words, 4, "effect-type FILE GROUP NAME");
        zphost::SetupStep& step = GroupStepAt(text, file, line);
        // The changes of its records go with the old type.
        step.DropOptions([](const zphost::StepOption& o) {
            const std::string_view option = OptionOf(o);
            return option == "--type" || option == "--cancel" || option == "--only" || zphost::IsRecordOption(option);
        });
        step.AddOption(0, "--type", words[3]);
    } else {
        if (words.size() != 6 && words.size() != 7) throw UsageError{"the page's request is effect FILE GROUP INDEX HOW VALUE [NOTE]"};
        const std::vector<std::string> only = DropOnly(GroupStepAt(text, file, line));
        EditRecord(plugin, *user, text, file, line, std::vector<std::string>(words.begin() + 3, words.end()));
        const MadeStep step = MakeStep(plugin, *user, Where(file, line), StepAt(text, file, line));
        const ListedRecord& r = RecordAt(step, words[3]);
        KeepOnly(GroupStepAt(text, file, line), only, std::to_string(r.index), zphost::ParameterName(r.record));
    }
    RefuseNewFault(plugin, *user, text, file, line, said);
    return Rewrite(text);
}

bool IsEffectsRequest(const std::string& word) {
    return word == "effects" || word == "effect" || word == "effect-type" || word == "effect-reset";
}

int PageRequest(PluginLibrary& plugin, const std::vector<std::string>& words) {
    const std::string& request = words[0];
    if (request == "groups") return Groups(plugin);
    if (request == "view") {
        Need(words, 2, "view FILE");
        return View(plugin, words[1]);
    }
    if (request == "dialog") return Dialog(plugin, words);
    if (request == "edit") return Edit(plugin, words);
    if (request == "type") return Type(words);
    if (request == "part") return Part(words);
    if (request == "note") return Note(words);
    if (request == "add") return Add(words);
    if (IsEffectsRequest(request)) return EffectsRequest(plugin, words);
    return Remove(words);
}

bool IsPageRequest(const std::string& word) {
    for (const char* name : {"groups", "view", "dialog", "edit", "type", "part", "note", "add", "remove"}) {
        if (word == name) return true;
    }
    return IsEffectsRequest(word);
}

}  // namespace

int RunRequest(PluginLibrary& plugin, const std::vector<std::string>& words) {
    if (words.empty() || (!IsPageRequest(words[0]) && !IsDeviceRequest(words[0]) && !IsStepTempoRequest(words[0]) &&
                          !IsPartRequest(words[0])))
        return zphost::RunCommandLine(plugin, words);
    try {
        if (IsPartRequest(words[0])) return PartRequest(plugin, words);
        if (IsStepTempoRequest(words[0])) return StepTempoRequest(plugin, words);
        return IsDeviceRequest(words[0]) ? DeviceRequest(plugin, words) : PageRequest(plugin, words);
    } catch (const UsageError& e) {
        zphost::ReportUsageError(e);
        return zphost::kExitUsage;
    }
}

}  // namespace zpxg::web

#include "web/page_requests.h"

#include <algorithm>
#include <cctype>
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
#include "host/xg/generated_list.h"
#include "host/xg/list_output.h"
#include "host/xg/message_timing.h"
#include "host/xg/parameter_survey.h"
#include "host/xg/record_list.h"
#include "host/xg/xg_map.h"
#include "host/user/scripted_answer.h"
#include "midi/sysex.h"
#include "web/device_requests.h"
#include "web/json_text.h"
#include "web/plain_words.h"
#include "web/step_tempo.h"

namespace zpxg::web {

namespace {

using zphost::DialogAnswer;
using zphost::DialogReading;
using zphost::GeneratedList;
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

// The option's name as the option table has it; empty for a word that is
// no option.
std::string_view OptionOf(const zphost::StepOption& o) {
    const zphost::OptionSpec* row = zphost::FindOption(o.name);
    return row ? row->name : std::string_view();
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
        // What is wrong in words for people; a step of bytes says what it
        // must hold in zphost's words alone.
        PlainWords plain;
        if (step.step.target != zphost::StepTarget::Bytes) {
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

bool SameIgnoringCase(const std::string& a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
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
    const auto names = [&](const zphost::StepOption& o, const zphost::XgMapRecord& r) {
        if (!o.hasValue || !zphost::IsRecordOption(OptionOf(o))) return false;
        const std::string record = zphost::OperandRecord(o.value);
        if (SameIgnoringCase(record, r.name)) return true;
        try {
            return zphost::ParseUnsigned(record, 0xFFFF, "record") == r.low;
        } catch (const UsageError&) {
            return false;
        }
    };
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
    std::size_t at = s.options.size();
    for (std::size_t k = s.options.size(); k-- > 0;) {
        if (names(s.options[k], *edited->record)) {
            at = k;
            s.options.erase(s.options.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    s.AddOption(at, "--text", name + "=" + typed);
    return Rewrite(text);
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
    const ListedRecord& r = RecordAt(step, words[3]);
    const std::string name = zphost::ParameterName(r.record), index = std::to_string(r.index);
    zphost::SetupStep& edited = GroupStepAt(text, words[1], line);
    // What the step did to the record before goes.
    edited.DropOptions([&](const zphost::StepOption& o) {
        const std::string record = zphost::OperandRecord(o.value);
        // zphost finds a record by its name with case ignored: "reverb time" names Reverb Time.
        const bool sameName = std::equal(record.begin(), record.end(), name.begin(), name.end(),
                                         [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
        return o.hasValue && zphost::IsRecordOption(OptionOf(o)) && (sameName || record == index);
    });
    const std::string& how = words[4];
    const std::string ref = RecordName(step, r) + "=";
    if (how == "text" && words.size() == 6) {
        edited.AddOption("--text", ref + words[5]);
    } else {
        edited.AddOption("--edit", ref + DialogAnswerOf(how, std::vector<std::string>(words.begin() + 5, words.end())));
    }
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
    return Remove(words);
}

bool IsPageRequest(const std::string& word) {
    for (const char* name : {"groups", "view", "dialog", "edit", "type", "part", "note", "add", "remove"}) {
        if (word == name) return true;
    }
    return false;
}

}  // namespace

int RunRequest(PluginLibrary& plugin, const std::vector<std::string>& words) {
    if (words.empty() || (!IsPageRequest(words[0]) && !IsDeviceRequest(words[0]) && !IsStepTempoRequest(words[0])))
        return zphost::RunCommandLine(plugin, words);
    try {
        if (IsStepTempoRequest(words[0])) return StepTempoRequest(plugin, words);
        return IsDeviceRequest(words[0]) ? DeviceRequest(plugin, words) : PageRequest(plugin, words);
    } catch (const UsageError& e) {
        zphost::ReportUsageError(e);
        return zphost::kExitUsage;
    }
}

}  // namespace zpxg::web

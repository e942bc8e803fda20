// The catalogue held against tests/data/catalogue.txt, a record of it kept
// apart from the code: every group, common descriptor, effect type with each
// of its parameters, and every value table text. A difference names the entry
// and the field, with the catalogue's value and the record's.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/effect_types.h"
#include "catalogue/group_table.h"
#include "catalogue/param_descriptor.h"
#include "catalogue/value_tables.h"

namespace zpxg {
namespace {

// ------------------------------------------------------------------ the record

// A descriptor as the record writes it; no text stands for an absent one.
struct RecordedDescriptor {
    // The zero defaults and absent texts are themselves an expectation: a default-built descriptor
    // is what end entries and unlisted parameters are compared with.
    int dataSize = 0;
    int32_t minValue = 0, maxValue = 0, defaultValue = 0, displayType = 0;
    std::optional<std::string> unit, shortName;
};

struct RecordedGroup {
    int line;
    int index;
    int32_t id;
    std::string displayName;
    RecordedDescriptor descriptor;  // all zero and no texts when "empty"
};

struct RecordedType {
    int line;
    int position;  // 1..63
    std::string name;
    int msb, lsb;
    // Runs parallel to `listed`: numbers[k] is the parameter number that listed[k] describes, so
    // both must grow together.
    std::vector<int> numbers;              // the listed parameters, in order
    std::vector<RecordedDescriptor> listed;
    // Set once a defaults line has given a value for each listed parameter. CompareType refuses a
    // type without it, since zeros would otherwise pass for recorded defaults.
    bool hasDefaults = false;
};

struct RecordedTable {
    int line;
    int number;
    int length;
    // Only "end" changes the comparison: it asks for key -1 right after the last text. "full" and
    // "open" both ask for key 0 there.
    std::string shape;  // "end", "full" or "open"
    std::vector<std::string> texts;
    std::vector<std::pair<int, int32_t>> keys;  // index, key, where they differ
};

struct Record {
    std::vector<RecordedGroup> groups;
    struct Common {
        int line;
        int slot;
        RecordedDescriptor descriptor;
    };
    std::vector<Common> common;
    std::vector<RecordedType> types;
    std::vector<RecordedTable> tables;
    // Collected rather than reported at once, because the record is read while the test cases are
    // still being listed. Counts() turns each one into a failure.
    std::vector<std::string> faults;  // lines the reader could not take
};

struct Token {
    std::string text;
    // Keeps a text such as "12" or "empty" from being taken for a number or a keyword: Word() and
    // Peek() see only unquoted tokens, Text() only quoted ones.
    bool quoted;
};

// Words and "texts" up to a # outside quotes.
std::vector<Token> Tokens(const std::string& line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            const std::size_t close = line.find('"', i + 1);
            // The whole line is replaced by one unquoted token that matches no keyword and is no
            // number, so Take() rejects it and the line ends up among the faults.
            if (close == std::string::npos) return {{"unclosed text", false}};
            tokens.push_back({line.substr(i + 1, close - i - 1), true});
            i = close + 1;
        } else {
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '#') ++end;
            tokens.push_back({line.substr(i, end - i), false});
            i = end;
        }
    }
    return tokens;
}

class Reader {
public:
    // Reads the whole file during construction. A line that cannot be taken is noted and reading
    // goes on, so one run shows all such lines.
    explicit Reader(const char* path) {
        std::ifstream in(path);
        if (!in) {
            record_.faults.push_back(std::string("cannot open ") + path);
            return;
        }
        std::string line;
        // Counts blank and comment lines too, so the number stored with an entry is its real line
        // in the file.
        for (line_ = 1; std::getline(in, line); ++line_) {
            tokens_ = Tokens(line);
            at_ = 0;
            if (tokens_.empty()) continue;
            if (!Take()) record_.faults.push_back("line " + std::to_string(line_) + ": " + line);
        }
    }
    Record& record() { return record_; }

private:
    // Dispatches on the first word. A line that begins with a number instead continues the texts
    // of the latest table, and so is accepted only after a table line. The handlers return false
    // for a malformed line, and those that end in Done() also for words left over.
    bool Take() {
        const std::string keyword = Word();
        if (keyword == "group") return Group();
        if (keyword == "common") return Common();
        if (keyword == "type") return Type();
        if (keyword == "param") return Param();
        if (keyword == "defaults") return Defaults();
        if (keyword == "table") return Table();
        if (keyword == "key") return Key();
        if (!record_.tables.empty() && !keyword.empty() && Number(keyword)) return Texts(*Number(keyword));
        return false;
    }

    bool Group() {
        RecordedGroup g{line_, 0, 0, "", {}};
        const auto index = Number(Word());
        // Base 16 makes the 0x prefix compulsory, so an id written in decimal is rejected instead
        // of being misread.
        const auto id = Number(Word(), 16);
        if (!index || !id || !Text(g.displayName)) return false;
        g.index = *index;
        g.id = *id;
        // An "empty" group keeps its texts absent, which is not the same as "": the catalogue must
        // then hold null pointers, not empty strings.
        if (Peek() == "empty") {
            ++at_;
        } else {
            std::string unit, shortName;
            if (!Numbers(g.descriptor) || !Text(unit) || !Text(shortName)) return false;
            g.descriptor.unit = unit;
            g.descriptor.shortName = shortName;
        }
        record_.groups.push_back(g);
        return Done();
    }

    bool Common() {
        const auto slot = Number(Word());
        RecordedDescriptor d;
        std::string shortName, unit;
        // The order differs from a group line: here the short name comes before the numbers and
        // the unit after them, while a group gives numbers, unit, short name.
        if (!slot || !Text(shortName) || !Numbers(d) || !Text(unit)) return false;
        d.shortName = shortName;
        d.unit = unit;
        record_.common.push_back({line_, *slot, d});
        return Done();
    }

    bool Numbers(RecordedDescriptor& d) {
        // Declarators are initialised from left to right, so the words are consumed in the order
        // size, minimum, maximum, default, display type. Reordering them would change the file
        // format.
        const auto size = Number(Word()), min = Number(Word()), max = Number(Word()), def = Number(Word()),
                   display = Number(Word());
        if (!size || !min || !max || !def || !display) return false;
        // This overwrites the whole descriptor and clears both texts, so callers set the unit and
        // short name afterwards.
        d = {*size, *min, *max, *def, *display, {}, {}};
        return true;
    }

    // A type line after parameters starts the next shared list.
    bool Type() {
        RecordedType t{line_, 0, "", 0, 0, {}, {}, false};
        const auto position = Number(Word());
        // The name must be read before the number. Without a quoted name the number stays empty,
        // has no slash, and the line is refused.
        const std::string number = Text(t.name) ? Word() : "";
        const std::size_t slash = number.find('/');
        if (!position || slash == std::string::npos) return false;
        const auto msb = Number(number.substr(0, slash)), lsb = Number(number.substr(slash + 1));
        if (!msb || !lsb) return false;
        t.position = *position;
        t.msb = *msb;
        t.lsb = *lsb;
        // Types on consecutive lines share the parameters that follow. With types A and B, two
        // params, then type C, A and B are filled from start 0. At C the last type already has
        // parameters, so the start moves to 2 and later params reach C alone.
        if (!record_.types.empty() && !record_.types.back().numbers.empty()) listStart_ = record_.types.size();
        record_.types.push_back(t);
        return Done();
    }

    // number "shortName" [2B] min..max tN ["unit"], for every type of the list.
    bool Param() {
        RecordedDescriptor d;
        std::string shortName;
        const auto number = Number(Word());
        // The last condition refuses a parameter that comes before any type.
        if (!number || !Text(shortName) || record_.types.size() <= listStart_) return false;
        d.dataSize = 1;
        if (Peek() == "2B") {
            d.dataSize = 2;
            ++at_;
        }
        const std::string range = Word(), display = Word();
        const std::size_t dots = range.find("..");
        if (dots == std::string::npos || display.size() < 2 || display[0] != 't') return false;
        // For "-12..12" the dots are found at 3, giving -12 and 12. For "t7" the letter is dropped
        // and the code is 7.
        const auto min = Number(range.substr(0, dots)), max = Number(range.substr(dots + 2)),
                   code = Number(display.substr(1));
        if (!min || !max || !code) return false;
        d.minValue = *min;
        d.maxValue = *max;
        d.displayType = *code;
        d.shortName = shortName;
        std::string unit;
        // An omitted unit is recorded as "", not as absent, so the catalogue must hold an empty
        // string there and not a null pointer.
        d.unit = at_ < tokens_.size() && Text(unit) ? unit : "";
        // Each type gets its own copy, because the defaults line of each type later writes its
        // values into that copy.
        for (std::size_t i = listStart_; i < record_.types.size(); ++i) {
            record_.types[i].numbers.push_back(*number);
            record_.types[i].listed.push_back(d);
        }
        return Done();
    }

    // "name" and one default for each listed parameter, in the list's order.
    bool Defaults() {
        std::string name;
        if (!Text(name)) return false;
        // Only the current list is searched, so a type's defaults must come before the next list
        // begins. The first type with the name takes them.
        for (std::size_t i = listStart_; i < record_.types.size(); ++i) {
            RecordedType& t = record_.types[i];
            if (t.name != name) continue;
            // The count must match exactly: with too few values Word() runs dry and Number()
            // fails, with too many Done() is false.
            for (RecordedDescriptor& d : t.listed) {
                const auto value = Number(Word());
                if (!value) return false;
                d.defaultValue = *value;
            }
            t.hasDefaults = true;
            return Done();
        }
        return false;
    }

    bool Table() {
        const auto number = Number(Word()), length = Number(Word());
        const std::string shape = Word();
        if (!number || !length || (shape != "end" && shape != "full" && shape != "open")) return false;
        // The length is the record's own statement and is kept apart from the texts read, so that
        // CompareTable can detect a lost or surplus text.
        record_.tables.push_back({line_, *number, *length, shape, {}, {}});
        return Done();
    }

    // A line of texts starting at the index it gives.
    bool Texts(int first) {
        RecordedTable& t = record_.tables.back();
        // The stated index must equal the number of texts so far. After a first line of eight
        // texts the next must start with 8, so a dropped or doubled text shows up at the following
        // line.
        if (first != static_cast<int>(t.texts.size())) return false;
        for (; at_ < tokens_.size(); ++at_) {
            if (!tokens_[at_].quoted) return false;
            t.texts.push_back(tokens_[at_].text);
        }
        return true;
    }

    // Gives an entry of the latest table a key other than its index. Entries without such a line
    // are expected to have key == index.
    bool Key() {
        const auto index = Number(Word()), key = Number(Word());
        if (record_.tables.empty() || !index || !key) return false;
        record_.tables.back().keys.emplace_back(*index, *key);
        return Done();
    }

    // At the end of the line or at a quoted token this returns "" and does not advance. Number()
    // refuses "", so a missing word makes the handler fail without a bounds check of its own.
    std::string Word() { return at_ < tokens_.size() && !tokens_[at_].quoted ? tokens_[at_++].text : ""; }
    std::string Peek() const { return at_ < tokens_.size() && !tokens_[at_].quoted ? tokens_[at_].text : ""; }
    bool Text(std::string& out) {
        if (at_ >= tokens_.size() || !tokens_[at_].quoted) return false;
        out = tokens_[at_++].text;
        return true;
    }
    bool Done() const { return at_ == tokens_.size(); }

    // The whole word must be numeric: "12x" is refused. A 0x prefix selects hexadecimal even where
    // base 10 is asked for, and without it a leading zero does not mean octal, so "010" is ten.
    static std::optional<int32_t> Number(const std::string& word, int base = 10) {
        if (word.empty()) return std::nullopt;
        const bool hex = word.rfind("0x", 0) == 0;
        if (base == 16 && !hex) return std::nullopt;
        char* end = nullptr;
        const long value = std::strtol(word.c_str(), &end, hex ? 16 : 10);
        if (*end != '\0') return std::nullopt;
        return static_cast<int32_t>(value);
    }

    Record record_;
    int line_ = 0;
    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    std::size_t listStart_ = 0;  // first type of the list being read
};

const Record& TheRecord() {
    // Built on the first call and shared by all cases. The record is copied out of the temporary
    // Reader before that is destroyed at the end of the statement.
    static Record record = Reader(ZPXG_CATALOGUE_RECORD).record();
    return record;
}

// ------------------------------------------------------------------ comparison

std::string Show(const char* text) { return text ? '"' + std::string(text) + '"' : "no text"; }
// The overloads bring both sides to one textual form, so Same() can compare a C string with an
// optional string. A null pointer and an absent text both show as "no text", and the quotes keep a
// real text of those words distinct.
std::string Show(const std::optional<std::string>& text) { return text ? '"' + *text + '"' : "no text"; }
std::string Show(int64_t value) { return std::to_string(value); }

// One failure per field that differs.
template <class C, class R>
void Same(const std::string& entry, const char* field, const C& catalogue, const R& recorded) {
    if (Show(catalogue) != Show(recorded)) {
        ADD_FAILURE() << entry << ": " << field << " is " << Show(catalogue) << " in the catalogue, "
                      << Show(recorded) << " in the record";
    }
}

// Where the entry stands in the record, for finding it there.
std::string AtLine(int line) { return " [record line " + std::to_string(line) + "]"; }

// Each field is compared without stopping at the first difference, so one run lists everything
// wrong with an entry.
void SameDescriptor(const std::string& entry, const ParamDescriptor& d, const RecordedDescriptor& r) {
    Same(entry, "dataSize", d.dataSize, r.dataSize);
    Same(entry, "minValue", d.minValue, r.minValue);
    Same(entry, "maxValue", d.maxValue, r.maxValue);
    Same(entry, "defaultValue", d.defaultValue, r.defaultValue);
    Same(entry, "displayType", d.displayType, r.displayType);
    Same(entry, "unit", d.unit, r.unit);
    Same(entry, "shortName", d.shortName, r.shortName);
}

void Counts() {
    const Record& r = TheRecord();
    for (const std::string& fault : r.faults) ADD_FAILURE() << "the record cannot be read: " << fault;
    // The per-entry cases are made from the record, so a catalogue entry the record lacks would
    // have no case at all. These counts are what catches it.
    EXPECT_EQ(r.groups.size(), static_cast<std::size_t>(kGroupCount)) << "groups";
    EXPECT_EQ(r.common.size(), CommonDescriptors.size()) << "common descriptors";
    EXPECT_EQ(r.types.size(), static_cast<std::size_t>(kEffectTypeCount)) << "effect types";
    EXPECT_EQ(r.tables.size(), static_cast<std::size_t>(kValueTableCount)) << "value tables";
    // The end entries stop every walk over the tables.
    EXPECT_EQ(CountGroups(), kGroupCount);
    // The table has one row more than kGroupCount, and this index is that end row.
    const GroupEntry& end = GroupTable[kGroupCount];
    EXPECT_EQ(end.id, -1);
    EXPECT_EQ(end.displayName, nullptr);
    SameDescriptor("group end row", end.descriptor, {});
    const EffectTypeEntry& last = EffectTypeTable[kEffectTypeCount];
    EXPECT_EQ(last.name, nullptr) << "the effect type end entry";
    EXPECT_EQ(last.typeMsb + last.typeLsb, 0);
    for (int n = 1; n <= kEffectParamCount; ++n) {
        SameDescriptor("effect type end entry parameter " + std::to_string(n), last.params[n - 1], {});
    }
}

void CompareGroup(std::size_t i) {
    const RecordedGroup& r = TheRecord().groups[i];
    const std::string entry = "group " + std::to_string(i) + " \"" + r.displayName + "\"" + AtLine(r.line);
    // A failed ASSERT leaves this function, so the range check on the next line protects the table
    // access after it.
    ASSERT_EQ(r.index, static_cast<int>(i)) << entry << " stands out of order in the record";
    ASSERT_LT(i, static_cast<std::size_t>(kGroupCount)) << entry << " is not in the catalogue";
    const GroupEntry& g = GroupTable[i];
    Same(entry, "id", g.id, r.id);
    Same(entry, "displayName", g.displayName, r.displayName);
    SameDescriptor(entry, g.descriptor, r.descriptor);
}

void CompareCommon(std::size_t i) {
    const auto& [line, slot, r] = TheRecord().common[i];
    const std::string entry = "common descriptor of slot " + std::to_string(slot) + AtLine(line);
    // The cast turns a negative slot into a huge number, so this one comparison refuses it too.
    ASSERT_LT(static_cast<std::size_t>(slot), CommonDescriptors.size()) << entry << " is not in the catalogue";
    SameDescriptor(entry, CommonDescriptors[static_cast<std::size_t>(slot)], r);
}

void CompareType(std::size_t i) {
    const RecordedType& r = TheRecord().types[i];
    const std::string entry = "type " + std::to_string(r.position) + " \"" + r.name + "\"" + AtLine(r.line);
    // Positions count from 1 while the table counts from 0: position 1 is EffectTypeTable[0].
    ASSERT_EQ(r.position, static_cast<int>(i) + 1) << entry << " stands out of order in the record";
    ASSERT_TRUE(r.hasDefaults) << entry << " has no defaults in the record";
    ASSERT_LT(i, static_cast<std::size_t>(kEffectTypeCount)) << entry << " is not in the catalogue";
    const EffectTypeEntry& t = EffectTypeTable[i];
    Same(entry, "name", t.name, r.name);
    Same(entry, "typeMsb", t.typeMsb, r.msb);
    Same(entry, "typeLsb", t.typeLsb, r.lsb);
    // Goes over all parameters, not just the listed ones: one that the record leaves out must be
    // zero throughout with null texts in the catalogue.
    for (int n = 1; n <= kEffectParamCount; ++n) {
        const ParamDescriptor& d = t.params[n - 1];
        RecordedDescriptor listed;  // empty unless the record lists n
        for (std::size_t k = 0; k < r.numbers.size(); ++k) {
            if (r.numbers[k] == n) listed = r.listed[k];
        }
        // The record's short name is preferred for the message, then the catalogue's, so a
        // parameter that only one side has can still be recognised.
        const char* label = listed.shortName ? listed.shortName->c_str() : d.shortName ? d.shortName : "empty";
        SameDescriptor(entry + " parameter " + std::to_string(n) + " (" + label + ")", d, listed);
    }
}

void CompareTable(std::size_t i) {
    const RecordedTable& r = TheRecord().tables[i];
    const std::string entry = "value table " + std::to_string(r.number) + AtLine(r.line);
    ASSERT_EQ(r.number, static_cast<int>(i)) << entry << " stands out of order in the record";
    ASSERT_LT(i, static_cast<std::size_t>(kValueTableCount)) << entry << " is not in the catalogue";
    // Must come before the loop, which indexes the texts up to r.length.
    ASSERT_EQ(r.texts.size(), static_cast<std::size_t>(r.length)) << entry << ": the record's own count";
    const ValueTable& table = ValueTables[i];
    // Covers the table's full room, so leftovers behind the last text are found as well.
    for (int index = 0; index < kValueTableRoom; ++index) {
        const std::string at = entry + " index " + std::to_string(index);
        const ValueTableEntry& e = table[static_cast<std::size_t>(index)];
        if (index < r.length) {
            int32_t key = index;
            for (const auto& [keyIndex, value] : r.keys) {
                if (keyIndex == index) key = value;
            }
            Same(at, "text", e.text, std::optional<std::string>(r.texts[static_cast<std::size_t>(index)]));
            Same(at, "key", e.key, key);
        } else {
            // After the texts: the end entry where the record says so, then empty entries.
            Same(at, "text", e.text, std::optional<std::string>());
            // With length 5 and shape "end", index 5 must have key -1 and the later ones 0. With
            // another shape index 5 must have 0 as well.
            Same(at, "key", e.key, index == r.length && r.shape == "end" ? -1 : 0);
        }
    }
}

// ------------------------------------------------------------------ the cases

enum class Part { Counts, Group, Common, Type, Table };

struct Case {
    Part part;
    // Position in the record's list for that part, not in the catalogue. Counts does not use it.
    std::size_t index;
    std::string name;  // for the test's name
};

std::string Identifier(std::string text) {
    for (char& c : text) {
        // Test names may hold only letters, digits and underscores. The cast matters because
        // isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return text;
}

std::string TwoDigits(std::size_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::vector<Case> Cases() {
    const Record& r = TheRecord();
    // Counts is added unconditionally: if the record cannot be opened it is the only case left,
    // and it reports why.
    std::vector<Case> cases{{Part::Counts, 0, "Counts"}};
    for (std::size_t i = 0; i < r.groups.size(); ++i) {
        // The index keeps the names unique even when two display names become the same identifier.
        cases.push_back({Part::Group, i, "Group" + TwoDigits(i) + "_" + Identifier(r.groups[i].displayName)});
    }
    for (std::size_t i = 0; i < r.common.size(); ++i) {
        cases.push_back({Part::Common, i, "Common" + std::to_string(r.common[i].slot) + "_" +
                                              Identifier(r.common[i].descriptor.shortName.value_or(""))});
    }
    for (std::size_t i = 0; i < r.types.size(); ++i) {
        cases.push_back({Part::Type, i, "Type" + TwoDigits(i + 1) + "_" + Identifier(r.types[i].name)});
    }
    for (std::size_t i = 0; i < r.tables.size(); ++i) {
        cases.push_back({Part::Table, i, "Table" + TwoDigits(static_cast<std::size_t>(r.tables[i].number))});
    }
    return cases;
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CatalogueRecord : public ::testing::TestWithParam<Case> {};

TEST_P(CatalogueRecord, CatalogueHoldsWhatTheRecordSays) {
    const Case& c = GetParam();
    switch (c.part) {
        case Part::Counts: Counts(); break;
        case Part::Group: CompareGroup(c.index); break;
        case Part::Common: CompareCommon(c.index); break;
        case Part::Type: CompareType(c.index); break;
        case Part::Table: CompareTable(c.index); break;
    }
}

// Cases() is evaluated when GoogleTest registers the tests, so the record is read before the first
// test runs.
INSTANTIATE_TEST_SUITE_P(Entries, CatalogueRecord, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace zpxg

// The catalogue's invariants (counts, ranges against their value tables,
// distinct type numbers, empty slots) and the values it is known to hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/effect_types.h"
#include "catalogue/resolve_descriptor.h"
#include "catalogue/group_table.h"
#include "catalogue/param_descriptor.h"
#include "catalogue/value_tables.h"

namespace zpxg {
namespace {

// Compares the catalogue's tables with what its lookup functions return. Small helpers put the
// tables in checkable form: TextCount finds where a table's texts stop, Number reads a text back
// as a value, and AllDescriptors gathers the descriptors that the range checks walk. Fixed
// expectations stand in case arrays, many of them fed to parameterized tests, while loops check
// rules that span whole tables. Lookups that return a table row are compared by address, so a copy
// with equal contents would fail. The tests change no shared state and can run in any order.
std::string Show(const char* text) { return text ? '"' + std::string(text) + '"' : "null"; }

// The number of texts a table holds: entries before the first without text.
int TextCount(int table) {
    // The bound has to come first in the condition: a table with 128 texts has no entry without
    // text, so only the room limit ends the count there.
    int n = 0;
    while (n < kValueTableRoom && ValueTables[table][n].text) ++n;
    return n;
}

// Scans the whole table, its end entry included. That entry has a null name, which must not reach
// the string_view comparison, so the name is tested first. The result points into EffectTypeTable,
// which lets tests compare it by address with what a lookup returns; an unknown name gives null.
const EffectTypeEntry* TypeNamed(std::string_view name) {
    for (const EffectTypeEntry& type : EffectTypeTable) {
        if (type.name && name == type.name) return &type;
    }
    return nullptr;
}

// Empty means null texts as well as zero numbers; a unit of "" does not count. XG System ON has
// data size 0 but is not empty in this sense, because its unit is "" and its short name is set.
bool IsEmpty(const ParamDescriptor& d) {
    return d.dataSize == 0 && d.minValue == 0 && d.maxValue == 0 && d.defaultValue == 0 && d.displayType == 0 &&
           d.unit == nullptr && d.shortName == nullptr;
}

// Every descriptor that can govern a record: the rows outside the effect
// blocks, the three common ones and each parameter a type lists.
struct NamedDescriptor {
    std::string name;
    std::string typeName;  // empty outside the effect types
    int number;            // effect parameter number, 0 outside the effect types
    // Points into the catalogue's own tables and owns nothing.
    const ParamDescriptor* d;
};

// The rows are taken by reference so that the stored pointers lead into the tables and not to loop
// copies that are gone after each pass.
std::vector<NamedDescriptor> AllDescriptors() {
    std::vector<NamedDescriptor> all;
    for (int i = 0; i < kGroupCount; ++i) {
        const GroupEntry& g = GroupTable[i];
        // Effect block rows carry the empty descriptor, with null unit and short name, so
        // including them would fail the range checks. Their records are governed by the common and
        // type descriptors added below.
        if (!IsEffectBlockId(static_cast<uint32_t>(g.id))) all.push_back({std::string("group ") + g.displayName, "", 0, &g.descriptor});
    }
    for (int slot = 0; slot < 3; ++slot) all.push_back({"common slot " + std::to_string(slot), "", 0, &CommonDescriptors[slot]});
    for (int t = 0; t < kEffectTypeCount; ++t) {
        const EffectTypeEntry& type = EffectTypeTable[t];
        for (int n = 1; n <= kEffectParamCount; ++n) {
            const ParamDescriptor& p = type.params[n - 1];
            // Data size 0 marks a parameter the type does not list. Parameter numbers start at 1,
            // so parameter n sits at params[n - 1].
            if (p.dataSize != 0) all.push_back({std::string(type.name) + " parameter " + std::to_string(n), type.name, n, &p});
        }
    }
    return all;
}

// A text of a numeric table as a number: "1.0k" is 1000, the "THRU" marks of
// the open ends are dropped ("THRU(20)" is 20); nothing for a bare "THRU".
std::optional<double> Number(std::string text) {
    if (text == "THRU") return std::nullopt;
    // The five characters of "THRU(" and the closing bracket make six to drop: "THRU(20)" has 8
    // characters, so 2 are kept from position 5, giving "20".
    if (text.rfind("THRU(", 0) == 0) text = text.substr(5, text.size() - 6);
    // This has to run before the test for 'k', which looks at the last character only:
    // "20.0k(THRU)" first becomes "20.0k" and then 20000.
    if (const auto mark = text.find("(THRU)"); mark != std::string::npos) text.erase(mark);
    double scale = 1;
    if (!text.empty() && text.back() == 'k') {
        scale = 1000;
        text.pop_back();
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The first test catches a text with no number at its start, such as "stereo" or an empty one;
    // the second catches characters left over after the number. Either way the caller gets nothing
    // instead of a partly read value.
    if (end == text.c_str() || *end != '\0') return std::nullopt;
    return value * scale;
}

// Tenths as the one-decimal text the tables use.
std::string TenthsText(int tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

// ItemKey: MSB in bits 31..24, LSB in 23..16, data size in 15..8, slot in 7..0.
constexpr uint32_t Key(uint32_t msb, uint32_t lsb, uint32_t size, uint32_t slot) {
    // The parts are not masked, so each must lie in 0..255 or it would spill into the field above.
    // Key(1, 0, 1, 16) gives 0x01000110.
    return msb << 24 | lsb << 16 | size << 8 | slot;
}

// ---------------------------------------------------------------- value tables

struct TableLayout {
    int table;
    int length;     // texts at indexes 0..length-1
    bool endEntry;  // key -1 at index `length` when the texts leave room
};

// For the tables with 128 texts the end flag has no effect, as the check stops before index 128.
// Table 7 is the one whose 20 texts are followed directly by empty entries with key 0.
constexpr TableLayout kTableLayouts[] = {
    // table  length  end entry
    {0,  128, true},  {1,  128, true}, {2,  61, true}, {3,  70, true}, {4,  128, true}, {5, 45, true},
    {6,  128, true},  {7,  20, false}, {8,  16, true}, {9,  8,  true}, {10, 105, true}, {11, 61, true},
    {12, 61,  true},  {13, 2,  true},  {14, 35, true}, {15, 4,  true}, {16, 2,   true},
};
// The layout test walks these rows and not the tables themselves, so a table added without a row
// here would go unchecked if this did not stop the build.
static_assert(std::size(kTableLayouts) == kValueTableCount);

TEST(ValueTables, HoldTheirTextsAtTheirIndexesThenTheEndEntryThenEmptyEntries) {
    ASSERT_EQ(ValueTables.size(), 17u);
    for (const TableLayout& layout : kTableLayouts) {
        SCOPED_TRACE("table " + std::to_string(layout.table));
        const ValueTable& table = ValueTables[layout.table];
        EXPECT_EQ(TextCount(layout.table), layout.length);
        // The loop covers the full room and not just the texts, so that a stray entry behind the
        // end is found as well.
        for (int i = 0; i < kValueTableRoom; ++i) {
            SCOPED_TRACE("index " + std::to_string(i));
            const ValueTableEntry& e = table[i];
            if (i < layout.length) {
                // An assertion and not an expectation, because the strlen below would read through
                // a null pointer.
                ASSERT_NE(e.text, nullptr);
                EXPECT_GT(std::strlen(e.text), 0u);
                // The A/D inputs and "off" of the Part table carry their XG values.
                const int32_t key = layout.table == 14 && i >= 32 ? (i == 32 ? 64 : i == 33 ? 65 : 127) : i;
                EXPECT_EQ(e.key, key);
            } else if (i == layout.length && layout.endEntry) {
                // The key tells the end entry from the empty ones behind it: both have a null
                // text, but only the end entry has key -1.
                EXPECT_EQ(e.key, -1);
                EXPECT_EQ(e.text, nullptr);
            } else {
                EXPECT_EQ(e.key, 0);
                EXPECT_EQ(e.text, nullptr);
            }
        }
    }
}

struct TextCase {
    // Becomes part of the test's name, so it has to be unique within its array and made of
    // letters, digits and underscores, as GoogleTest demands. The same holds for the name field of
    // the other parameterized cases.
    const char* name;
    int32_t table;
    uint32_t index;
    const char* text;
};

// The index is a position in the table, not an entry's key: "OFF" has key 127 in table 14 but is
// read at position 34. Cases that expect "" cover entries without text, indexes from 128 up, and
// table numbers that are negative or past 16.
constexpr TextCase kTextCases[] = {
    // name                      table  index        text
    {"HpfOpenBelow",             11,    0,           "THRU"},
    {"HpfTop",                   11,    60,          "20.0k"},
    {"LpfBottom",                12,    0,           "20"},
    {"LpfOpenAbove",             12,    60,          "THRU"},
    {"Lpf1k",                    12,    34,          "1.0k"},
    {"EqOpenBottom",             2,     0,           "THRU(20)"},
    {"EqOpenTop",                2,     60,          "20.0k(THRU)"},
    {"PartLast",                 14,    31,          "32"},
    {"PartOffText",              14,    34,          "OFF"},
    {"ConnectInsertion",         13,    0,           "Insertion"},
    {"ConnectSystem",            13,    1,           "System"},
    {"ShortDelayHighestUsed",    4,     63,          "99.3"},
    {"LfoRepeats1",              0,     1,           "0.08"},
    {"LfoRepeats2",              0,     2,           "0.08"},
    {"LfoZeroForSystemOn",       0,     0,           "0.00"},
    {"LfoLast",                  0,     127,         "39.7"},
    {"ReverbTimeLast",           3,     69,          "30.0"},
    {"AttackLast",               7,     19,          "40"},
    {"DiffusionStereo",          16,    1,           "stereo"},
    {"EndEntryHasNoText",        3,     70,          ""},
    {"EmptyEntryHasNoText",      7,     20,          ""},
    {"LastEmptyEntry",           7,     127,         ""},
    {"IndexPastTheRoom",         0,     128,         ""},
    {"IndexFarPastTheRoom",      0,     0xFFFFFFFFu, ""},
    {"TablePastTheLast",         17,    0,           ""},
    {"NegativeTable",            -1,    0,           ""},
    {"FormatCode",               102,   5,           ""},
};

class ValueTableTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ValueTableTextTest, GivesTheEntryByPositionOrTheEmptyText) {
    const TextCase& c = GetParam();
    const char* text = ValueTableText(c.table, c.index);
    // A position without text has to come back as "" and not as null, even though the table entry
    // itself holds a null pointer.
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, c.text);
}

// The last argument builds the name shown for each case; without it GoogleTest would number the
// cases, and a failure would not say which one it was.
INSTANTIATE_TEST_SUITE_P(Cases, ValueTableTextTest, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

struct ChoiceCase {
    const char* name;
    // Held by value, so a case can carry either a copy of a catalogue descriptor or one made up
    // for the test.
    ParamDescriptor descriptor;
    int count;
    const char* first;
    const char* last;
};

// A function and not a constant array, because TypeNamed searches the table at run time. The type
// names used here have to exist in the table, as the result is dereferenced at once. In the
// made-up descriptors the second and third numbers are the minimum and maximum and the fifth is
// the table: {1, 30, 127, 0, 14} starts at index 30 and meets the last text at 34, so it has 5
// choices.
std::vector<ChoiceCase> ChoiceCases() {
    return {
        {"Part", CommonDescriptors[Slot::Part], 32, "1", "32"},
        {"Connect", CommonDescriptors[Slot::Connect], 2, "Insertion", "System"},
        {"CompressorAttack", TypeNamed("COMPRESSOR")->params[0], 20, "1", "40"},
        {"HallReverbTime", TypeNamed("HALL 1")->params[0], 70, "0.3", "30.0"},
        // Ranges reaching past the texts stop before the end entry.
        {"ReverbTimesToTheRoom", {1, 0, 127, 0, 3, "", "x"}, 70, "0.3", "30.0"},
        {"PartFrom31", {1, 30, 127, 0, 14, "", "x"}, 5, "31", "OFF"},
        {"OneChoice", {1, 5, 5, 0, 9, "", "x"}, 1, "7.0", "7.0"},
    };
}

class ChoiceCountTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceCountTest, CountsEntriesFromMinimumToMaximumBeforeTheEnd) {
    const ChoiceCase& c = GetParam();
    // Stops the test on a wrong count, since the position of the last choice below is worked out
    // from it.
    ASSERT_EQ(ValueTableChoiceCount(c.descriptor), c.count);
    const ParamDescriptor& d = c.descriptor;
    EXPECT_STREQ(ValueTableText(d.displayType, static_cast<uint32_t>(d.minValue)), c.first);
    // Choices count from the minimum, so the last one is at minimum + count - 1: for PartFrom31
    // that is 30 + 5 - 1 = 34, the "OFF" entry.
    EXPECT_STREQ(ValueTableText(d.displayType, static_cast<uint32_t>(d.minValue + c.count - 1)), c.last);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChoiceCountTest, testing::ValuesIn(ChoiceCases()),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(ValueTables, PartChoicesAreOneToThirtyTwo) {
    const ParamDescriptor& part = CommonDescriptors[Slot::Part];
    ASSERT_EQ(ValueTableChoiceCount(part), 32);
    // Stored values start at 0 and shown part numbers at 1, so value 0 reads "1" and value 31
    // reads "32". One side is a std::string, so the texts are compared and not their addresses.
    for (int v = 0; v < 32; ++v) EXPECT_EQ(ValueTableText(part.displayType, v), std::to_string(v + 1)) << "value " << v;
}

// Delay offsets: index / 10 up to 10.0, growing faster above that.
TEST(ValueTables, DelayOffsetsFollowTheirRule) {
    // The index is itself the value in tenths: 37 gives "3.7" and 100 gives "10.0".
    for (int i = 0; i <= 100; ++i) EXPECT_STREQ(ValueTableText(1, i), TenthsText(i).c_str()) << "index " << i;
    // Above index 100 only the rising order is checked, together with the last text below. Index
    // 101 is compared with 100, which ties this part to the exact part before it.
    for (int i = 101; i < 128; ++i) {
        EXPECT_GT(*Number(ValueTableText(1, i)), *Number(ValueTableText(1, i - 1))) << "index " << i;
    }
    EXPECT_STREQ(ValueTableText(1, 127), "50.0");
}

// 0.1 + i * span / 127 ms in tenths is 1 + i * (10 * span) / 127, rounded. As
// 127 is odd no value falls halfway, so integer rounding gives it exactly.
TEST(ValueTables, DelayTablesFollowTheirRule) {
    struct Rule {
        int table;
        int spanTenths;
    };
    for (const Rule rule : {Rule{4, 1999}, Rule{6, 3999}}) {
        SCOPED_TRACE("table " + std::to_string(rule.table));
        for (int i = 0; i < 128; ++i) {
            // Numerator and denominator are doubled so that adding 127, half of 254, rounds to the
            // nearest whole number. For table 4 at index 63: 2 * 63 * 1999 + 127 = 252001, divided
            // by 254 gives 992, plus 1 is 993, the text "99.3". Index 127 gives 1 + 1999 = 2000,
            // or "200.0".
            const int tenths = 1 + (2 * i * rule.spanTenths + 127) / 254;
            EXPECT_STREQ(ValueTableText(rule.table, i), TenthsText(tenths).c_str()) << "index " << i;
        }
    }
}

// The filter cutoffs share the EQ frequencies; only their open ends differ.
TEST(ValueTables, CutoffTablesShareTheEqFrequencies) {
    for (int table : {11, 12}) {
        // Indexes 0 and 60 are left out because the open ends are there: table 2 has "THRU(20)"
        // and "20.0k(THRU)", table 11 starts with "THRU" and table 12 ends with it.
        for (int i = 1; i <= 59; ++i) {
            EXPECT_STREQ(ValueTableText(table, i), ValueTableText(2, i)) << "table " << table << " index " << i;
        }
    }
}

// Physical values rise with the index: a text typed at the wrong place breaks
// the order. LFO frequencies repeat pairwise at the slow end, so they may stay.
TEST(ValueTables, NumericTextsRiseWithTheIndex) {
    // Tables from 13 up are left out, as they hold words such as "Insertion", "OFF" and "stereo"
    // that have no numeric order.
    for (int table = 0; table <= 12; ++table) {
        SCOPED_TRACE("table " + std::to_string(table));
        std::optional<double> previous;
        for (int i = 0; i < TextCount(table); ++i) {
            const std::optional<double> value = Number(ValueTables[table][i].text);
            // A text that is not a number is accepted only if it is the bare "THRU"; a mistyped
            // one fails here. Skipping it leaves the previous value as it was, so the next number
            // is compared with the last real one.
            if (!value) {
                EXPECT_STREQ(ValueTables[table][i].text, "THRU") << "index " << i;
                continue;
            }
            if (previous) {
                // Table 0 holds "0.08" at both index 1 and index 2, so a strict comparison would
                // fail there.
                if (table == 0) {
                    EXPECT_GE(*value, *previous) << "index " << i;
                } else {
                    EXPECT_GT(*value, *previous) << "index " << i;
                }
            }
            previous = value;
        }
    }
}

// ---------------------------------------------------------------- groups

TEST(GroupTable, HasFifteenRowsWithUniqueIdsThenTheEndRow) {
    EXPECT_EQ(CountGroups(), 15);
    // The table has one row more than kGroupCount; this last row is the end mark and not a group.
    const GroupEntry& end = GroupTable[kGroupCount];
    EXPECT_EQ(end.id, -1);
    EXPECT_EQ(end.displayName, nullptr);
    EXPECT_TRUE(IsEmpty(end.descriptor));
    std::set<int32_t> ids;
    for (int i = 0; i < kGroupCount; ++i) {
        const GroupEntry& g = GroupTable[i];
        SCOPED_TRACE("row " + std::to_string(i));
        // Ids stay within 16 bits and never go below 0, so the casts to unsigned keep their value
        // and no row can be taken for the end row with its -1.
        EXPECT_GE(g.id, 0);
        EXPECT_LE(g.id, 0xFFFF);
        ASSERT_NE(g.displayName, nullptr);
        EXPECT_TRUE(ids.insert(g.id).second) << "id repeated";
        // Compares addresses: the lookup has to return this very row. A repeated id would also
        // show here, because one id can lead to only one row.
        EXPECT_EQ(FindGroupEntry(static_cast<uint32_t>(g.id)), &g);
    }
}

TEST(GroupTable, EffectBlockRowsHaveTheEmptyDescriptorAndTheOthersTexts) {
    int blocks = 0;
    for (int i = 0; i < kGroupCount; ++i) {
        const GroupEntry& g = GroupTable[i];
        SCOPED_TRACE(g.displayName);
        if (IsEffectBlockId(static_cast<uint32_t>(g.id))) {
            ++blocks;
            // What governs a block's record depends on the effect type in its key, so the row
            // itself has no descriptor to offer.
            EXPECT_TRUE(IsEmpty(g.descriptor));
        } else {
            EXPECT_STREQ(g.descriptor.unit, g.id == 0x0409 ? "Hz" : "");
            ASSERT_NE(g.descriptor.shortName, nullptr);
            // Only XG System ON has no value of its own.
            EXPECT_EQ(g.descriptor.dataSize == 0, g.id == 0x007E);
        }
    }
    EXPECT_EQ(blocks, 5);
}

struct RowCase {
    const char* name;
    int index;
    int32_t id;
    const char* displayName;
};

// Row positions matter beyond this test, since kResolveCases below names its expected rows by
// index, such as 0 for Master Volume and 1 for XG System ON.
constexpr RowCase kRowCases[] = {
    // name           index  id      displayName
    {"First",         0,     0x0004, "Master Volume"},
    {"SystemOn",      1,     0x007E, "XG System ON"},
    {"FirstBlock",    2,     0x0200, "Reverb Parameter"},
    {"Insertion2",    6,     0x0221, "Insertion2 Parameter"},
    {"Last",          14,    0x0422, "MW LFO Amp. Mod. Depth"},
};

class GroupRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(GroupRowTest, HoldsItsIdAndName) {
    const RowCase& c = GetParam();
    EXPECT_EQ(GroupTable[c.index].id, c.id);
    EXPECT_STREQ(GroupTable[c.index].displayName, c.displayName);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupRowTest, testing::ValuesIn(kRowCases),
                         [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// Master Volume carries one 7-bit byte, the whole range; Detune two bytes,
// centred on 128 in tenths of a hertz.
TEST(GroupTable, MasterVolumeAndDetuneCoverTheirMessages) {
    const ParamDescriptor& volume = FindGroupEntry(0x0004)->descriptor;
    EXPECT_EQ(volume.dataSize, 1);
    EXPECT_EQ(volume.minValue, 0);
    EXPECT_EQ(volume.maxValue, 127);
    EXPECT_EQ(volume.defaultValue, 127);
    EXPECT_EQ(volume.displayType, DisplayType::Plain);
    EXPECT_STREQ(volume.shortName, "M.Volume");
    const ParamDescriptor& detune = FindGroupEntry(0x0409)->descriptor;
    EXPECT_EQ(detune.dataSize, 2);
    EXPECT_EQ(detune.minValue, 0);
    EXPECT_EQ(detune.maxValue, 255);
    EXPECT_EQ(detune.defaultValue, 128);
    EXPECT_EQ(detune.displayType, DisplayType::DetuneHz);
    EXPECT_STREQ(detune.shortName, "Detune");
}

TEST(GroupTable, FindsNoRowForAnIdNoRowCarries) {
    // 0xFFFFFFFF is the end row's -1 seen unsigned; the high bits count too.
    for (const uint32_t id : {0x0202u, 0x0005u, 0x0000u, 0xFFFFFFFFu, 0x00010004u, 0xFFFF0200u}) {
        // The whole 32-bit id has to match: cut to 16 bits, 0x00010004 would find Master Volume
        // and 0xFFFF0200 the reverb row.
        EXPECT_EQ(FindGroupEntry(id), nullptr) << std::hex << "id 0x" << id;
    }
}

struct BlockCase {
    const char* name;
    uint32_t id;
    Block block;
    const char* label;
};

// BlockOf works from the id alone, without asking GroupTable. Getting a block back therefore does
// not mean that the id has a row: 0x0222 gives Insertion2 though no row carries it.
constexpr BlockCase kBlockCases[] = {
    // name                id      block               label
    {"Reverb",             0x0200, Block::Reverb,      "Rev"},
    {"Chorus",             0x0201, Block::Chorus,      "Crs"},
    {"Variation",          0x0210, Block::Variation,   "Var"},
    {"Insertion1",         0x0220, Block::Insertion1,  "Ins1"},
    {"Insertion2",         0x0221, Block::Insertion2,  "Ins2"},
    // Ids no row carries, by the low four bits.
    {"ChorusByLowBits",    0x020F, Block::Chorus,      "Crs"},
    {"VariationByMask",    0x021A, Block::Variation,   "Var"},
    {"Insertion2ByLabel",  0x0222, Block::Insertion2,  "Ins2"},
    {"PastTheBlocks",      0x0230, Block::None,        ""},
    {"System",             0x0004, Block::None,        ""},
    {"MultiPart",          0x0411, Block::None,        ""},
    {"OtherKind",          0x0300, Block::None,        ""},
};

class BlockTest : public testing::TestWithParam<BlockCase> {};

TEST_P(BlockTest, NamesTheBlockAndItsLabel) {
    const BlockCase& c = GetParam();
    EXPECT_EQ(BlockOf(c.id), c.block);
    // Block::None has the label "" and not null, so the label can be used as a text for any id
    // tried here.
    EXPECT_STREQ(BlockLabel(BlockOf(c.id)), c.label);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockTest, testing::ValuesIn(kBlockCases),
                         [](const testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- effect types

TEST(EffectTypes, HasSixtyThreeNamedEntriesThenAnAllZeroEnd) {
    for (int i = 0; i < kEffectTypeCount; ++i) {
        const EffectTypeEntry& type = EffectTypeTable[i];
        ASSERT_NE(type.name, nullptr) << "entry " << i;
        EXPECT_GT(std::strlen(type.name), 0u) << "entry " << i;
        EXPECT_LE(std::strlen(type.name), 18u) << type.name;
        // The index is recovered from the entry's reference, so the loop has to take entries by
        // reference; a copy would lie outside the table.
        EXPECT_EQ(EffectTypeIndex(type), i) << type.name;
    }
    const EffectTypeEntry& end = EffectTypeTable[kEffectTypeCount];
    EXPECT_EQ(end.name, nullptr);
    EXPECT_EQ(end.typeMsb, 0);
    EXPECT_EQ(end.typeLsb, 0);
    for (const ParamDescriptor& p : end.params) EXPECT_TRUE(IsEmpty(p));
}

TEST(EffectTypes, EveryTypeHasANumberOfItsOwnThatFindsIt) {
    std::set<std::pair<int, int>> numbers;
    for (const EffectTypeEntry& type : EffectTypeTable) {
        // The end entry has to be kept out: its number is 0/0, for which FindEffectType returns
        // null, so the checks below would fail on it.
        if (!type.name) break;
        SCOPED_TRACE(type.name);
        EXPECT_TRUE(numbers.insert({type.typeMsb, type.typeLsb}).second) << "number repeated";
        EXPECT_EQ(FindEffectType(type.typeMsb, type.typeLsb), &type);
        // The size and slot given here are just fillers, as the lookup by key uses only the two
        // number bytes.
        EXPECT_EQ(FindEffectTypeByKey(Key(type.typeMsb, type.typeLsb, 1, Slot::FirstParam)), &type);
    }
    // Counting the distinct numbers also proves that the loop saw all 63 types and did not stop
    // early at a missing name.
    EXPECT_EQ(numbers.size(), 63u);
}

struct TypeNumberCase {
    const char* name;
    uint32_t msb;
    uint32_t lsb;
    const char* typeName;  // null: no type has this number
};

// Both halves of the number count: 65/8 and 66/8 are different types, and so are 20/0, 20/1 and
// 20/2. Cut to one byte, 257/0 and 1/256 would both turn into 1/0 and wrongly find HALL 1.
constexpr TypeNumberCase kTypeNumberCases[] = {
    // name               msb  lsb  typeName
    {"Hall1",             1,   0,   "HALL 1"},
    {"Chorus4",           65,  8,   "CHORUS 4"},
    {"Celeste4",          66,  8,   "CELESTE 4"},
    {"VoiceCancel",       85,  0,   "VOICE CANCEL"},
    {"LoFi",              94,  0,   "LO-FI"},
    {"RotarySp",          69,  0,   "ROTARY SP"},
    {"TwoWayRotarySp",    86,  0,   "2WAY ROTARY SP"},
    {"Karaoke1",          20,  0,   "KARAOKE 1"},
    {"Karaoke2",          20,  1,   "KARAOKE 2"},
    {"Karaoke3",          20,  2,   "KARAOKE 3"},
    {"LastInTable",       87,  0,   "Ensemble Detune"},
    {"Zero",              0,   0,   nullptr},
    {"UnknownLsb",        65,  3,   nullptr},
    // Whole values: 256 and 257 are not 0 and 1 in disguise.
    {"Msb256",            256, 0,   nullptr},
    {"Msb257",            257, 0,   nullptr},
    {"Lsb256",            1,   256, nullptr},
};

class TypeNumberTest : public testing::TestWithParam<TypeNumberCase> {};

TEST_P(TypeNumberTest, FindsTheTypeOfThatNumber) {
    const TypeNumberCase& c = GetParam();
    const EffectTypeEntry* found = FindEffectType(c.msb, c.lsb);
    // Show turns a missing type into null without quotes and a name into quoted text, so the two
    // cannot be mixed up and a failure prints both sides readably.
    EXPECT_EQ(Show(found ? found->name : nullptr), Show(c.typeName));
}

INSTANTIATE_TEST_SUITE_P(Cases, TypeNumberTest, testing::ValuesIn(kTypeNumberCases),
                         [](const testing::TestParamInfo<TypeNumberCase>& info) { return std::string(info.param.name); });

TEST(EffectTypes, KeyLookupReadsOnlyTheTwoHighBytes) {
    // The slot-0 record of CHORUS 4 holds 65 * 256 + 8 = 16648.
    EXPECT_EQ(FindEffectType(16648 >> 8, 16648 & 0xFF), TypeNamed("CHORUS 4"));
    EXPECT_EQ(FindEffectTypeByKey(Key(65, 8, 0, 0)), TypeNamed("CHORUS 4"));
    // Size and slot are both filled with ones here to show that they have no influence on the type
    // found.
    EXPECT_EQ(FindEffectTypeByKey(Key(65, 8, 0xFF, 0xFF)), TypeNamed("CHORUS 4"));
    EXPECT_EQ(FindEffectTypeByKey(Key(66, 8, 2, 16)), TypeNamed("CELESTE 4"));
    EXPECT_EQ(FindEffectTypeByKey(Key(0, 0, 1, 16)), nullptr);
    // All bits of the size and slot bytes are set, but the type number is still 0/0, so nothing is
    // found.
    EXPECT_EQ(FindEffectTypeByKey(0x0000FFFFu), nullptr);
}

struct ListedCase {
    const char* typeName;
    // Parameter numbers counted from 1, in rising order: the test collects them that way and
    // compares the lists element by element.
    std::vector<int> numbers;
};

TEST(EffectTypes, TypesListExactlyTheirParameters) {
    const ListedCase cases[] = {
        {"VOICE CANCEL", {10, 11}},
        {"AURAL EXCITER(R)", {1, 2, 3}},
        {"HALL 1", {1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15}},
    };
    for (const ListedCase& c : cases) {
        SCOPED_TRACE(c.typeName);
        const EffectTypeEntry* type = TypeNamed(c.typeName);
        ASSERT_NE(type, nullptr);
        std::vector<int> listed;
        for (int n = 1; n <= kEffectParamCount; ++n) {
            if (type->params[n - 1].dataSize != 0) listed.push_back(n);
        }
        EXPECT_EQ(listed, c.numbers);
    }
}

TEST(EffectTypes, EmptySlotsAreAllZero) {
    for (const EffectTypeEntry& type : EffectTypeTable) {
        if (!type.name) break;
        for (int n = 1; n <= kEffectParamCount; ++n) {
            const ParamDescriptor& p = type.params[n - 1];
            // This rule is what allows data size 0 alone to mean "not listed", as AllDescriptors
            // and the test above use it.
            if (p.dataSize == 0) {
                EXPECT_TRUE(IsEmpty(p)) << type.name << " parameter " << n;
            }
        }
    }
}

// ---------------------------------------------------------------- every descriptor

bool IsKnownDisplayType(int32_t t) {
    // Relies on the codes from Tenths to EffectType forming one unbroken span; a code added
    // outside it needs a condition of its own, as Offset127 has.
    return IsValueTableCode(t) || (t >= DisplayType::Tenths && t <= DisplayType::EffectType) ||
           t == DisplayType::Offset127;
}

TEST(Descriptors, KeepTheirRangesInsideWhatTheirMessagesAndTablesHold) {
    const std::set<std::string> units = {"", "Hz", "dB", "ms", "s", "m", "deg", "[3deg]", "cent"};
    for (const NamedDescriptor& nd : AllDescriptors()) {
        SCOPED_TRACE(nd.name);
        const ParamDescriptor& d = *nd.d;
        // Both texts must be asserted first, since the unit lookup and strlen below cannot take
        // null.
        ASSERT_NE(d.unit, nullptr);
        ASSERT_NE(d.shortName, nullptr);
        EXPECT_GT(std::strlen(d.shortName), 0u);
        EXPECT_LE(std::strlen(d.shortName), 20u);
        EXPECT_TRUE(units.count(d.unit)) << "unit " << d.unit;
        EXPECT_TRUE(IsKnownDisplayType(d.displayType)) << "display type " << d.displayType;
        EXPECT_LE(0, d.minValue);
        EXPECT_LE(d.minValue, d.maxValue);
        // Size 0 is included for XG System ON, which sends no value of its own. One byte carries
        // seven bits, hence the limit of 127.
        if (d.dataSize <= 1) {
            EXPECT_LE(d.maxValue, 127);
        } else if (d.displayType == DisplayType::EffectType) {
            EXPECT_EQ(d.maxValue, 65535);
        } else {
            EXPECT_EQ(d.dataSize, 2);
            // 14860 shifted right by 7 is 116, below the 127 that seven bits can hold.
            EXPECT_LE(d.maxValue, 14860);  // shifted right by 7 it still fits seven bits
        }
        if (IsValueTableCode(d.displayType)) {
            // Values are positions in the table, so the highest one must be below the number of
            // texts. Part, with 31 as its maximum, stays under the 35 texts of table 14.
            EXPECT_LT(d.maxValue, TextCount(d.displayType));
            // The count stops at the first entry without text, so it equals the full width of the
            // range only if every value in it has a text.
            EXPECT_EQ(ValueTableChoiceCount(d), d.maxValue - d.minValue + 1);
        }
    }
}

// Every default of every group, common setting and type lies inside its
// own range, so that a fresh list sends what the catalogue gives and no
// value assignment raises it.
TEST(Descriptors, EveryDefaultLiesInsideItsRange) {
    for (const NamedDescriptor& nd : AllDescriptors()) {
        SCOPED_TRACE(nd.name);
        EXPECT_GE(nd.d->defaultValue, nd.d->minValue);
        EXPECT_LE(nd.d->defaultValue, nd.d->maxValue);
    }
}

// ---------------------------------------------------------------- resolution

enum class Governs { Nothing, GroupRow, Common, Param };

struct ResolveCase {
    const char* name;
    uint32_t groupId;
    uint32_t itemKey;
    Governs governs;
    int index;             // group row, common slot or parameter number
    const char* typeName;  // for Governs::Param
};

// Outside the effect blocks the group row governs and the key is ignored, even when it is all
// ones. Inside a block the type number comes first: with 0/0 even slot 0 gives nothing. Then slots
// 0 to 2 are common, 3 to 15 are unused, and 16 to 31 are parameters 1 to 16, that is slot - 15:
// slot 25 is parameter 10. A parameter the type does not list gives nothing, nor does slot 32 or
// above.
constexpr ResolveCase kResolveCases[] = {
    // name                       groupId      itemKey                 governs            index  typeName
    {"DryLevelKeyZero",           0x0411,      0,                      Governs::GroupRow, 8,     nullptr},
    {"DryLevelEffectKey",         0x0411,      Key(1, 0, 1, 16),       Governs::GroupRow, 8,     nullptr},
    {"MasterVolumeAllOnesKey",    0x0004,      0xFFFFFFFFu,            Governs::GroupRow, 0,     nullptr},
    {"SystemOn",                  0x007E,      0,                      Governs::GroupRow, 1,     nullptr},
    {"UnknownSystemGroup",        0x0005,      Key(1, 0, 1, 16),       Governs::Nothing,  0,     nullptr},
    {"UnknownBlock",              0x0202,      Key(1, 0, 2, 0),        Governs::Nothing,  0,     nullptr},
    {"BlockIdWithHighBits",       0x00010200u, Key(1, 0, 2, 0),        Governs::Nothing,  0,     nullptr},
    {"NoTypeMsb0Lsb0",            0x0200,      Key(0, 0, 2, 0),        Governs::Nothing,  0,     nullptr},
    {"NoTypeParameterSlot",       0x0200,      Key(0, 0, 1, 16),       Governs::Nothing,  0,     nullptr},
    {"Slot0EffectType",           0x0200,      Key(1, 0, 2, 0),        Governs::Common,   0,     nullptr},
    {"Slot1Connect",              0x0210,      Key(65, 8, 1, 1),       Governs::Common,   1,     nullptr},
    {"Slot1InReverbToo",          0x0200,      Key(1, 0, 1, 1),        Governs::Common,   1,     nullptr},
    {"Slot2Part",                 0x0221,      Key(65, 8, 1, 2),       Governs::Common,   2,     nullptr},
    {"Slot3",                     0x0210,      Key(1, 0, 1, 3),        Governs::Nothing,  0,     nullptr},
    {"Slot15",                    0x0210,      Key(1, 0, 1, 15),       Governs::Nothing,  0,     nullptr},
    {"Slot16",                    0x0200,      Key(1, 0, 1, 16),       Governs::Param,    1,     "HALL 1"},
    {"Slot16NotListed",           0x0200,      Key(85, 0, 1, 16),      Governs::Nothing,  0,     nullptr},
    {"Slot21NotListed",           0x0200,      Key(1, 0, 1, 21),       Governs::Nothing,  0,     nullptr},
    {"Slot25",                    0x0220,      Key(85, 0, 1, 25),      Governs::Param,    10,    "VOICE CANCEL"},
    {"Slot31",                    0x0210,      Key(5, 0, 1, 31),       Governs::Param,    16,    "DELAY LCR"},
    {"Slot31NotListed",           0x0200,      Key(1, 0, 1, 31),       Governs::Nothing,  0,     nullptr},
    {"Slot32",                    0x0210,      Key(5, 0, 1, 32),       Governs::Nothing,  0,     nullptr},
    {"Slot255",                   0x0210,      Key(5, 0, 1, 255),      Governs::Nothing,  0,     nullptr},
    {"DataSizeByteIgnored",       0x0201,      Key(65, 8, 0xAB, 16),   Governs::Param,    1,     "CHORUS 4"},
    {"Celeste4NotChorus4",        0x0201,      Key(66, 8, 1, 16),      Governs::Param,    1,     "CELESTE 4"},
};

class ResolveTest : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveTest, FindsTheGoverningDescriptor) {
    const ResolveCase& c = GetParam();
    // Stays null for Governs::Nothing, which is also what the lookup returns when no descriptor
    // applies.
    const ParamDescriptor* expected = nullptr;
    switch (c.governs) {
        case Governs::Nothing: break;
        case Governs::GroupRow: expected = &GroupTable[c.index].descriptor; break;
        case Governs::Common: expected = &CommonDescriptors[c.index]; break;
        case Governs::Param: {
            const EffectTypeEntry* type = TypeNamed(c.typeName);
            ASSERT_NE(type, nullptr);
            // The case gives a parameter number counted from 1, the array starts at 0.
            expected = &type->params[c.index - 1];
            break;
        }
    }
    const ParamDescriptor* resolved = ResolveDescriptor(c.groupId, c.itemKey);
    // Descriptors of different types may hold the same values, so only the address proves that the
    // right one was found, as with parameter 1 of CELESTE 4 and CHORUS 4. The short names are
    // there to make a failure readable.
    EXPECT_EQ(resolved, expected) << "resolved " << Show(resolved ? resolved->shortName : nullptr) << ", expected "
                                  << Show(expected ? expected->shortName : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResolveTest, testing::ValuesIn(kResolveCases),
                         [](const testing::TestParamInfo<ResolveCase>& info) { return std::string(info.param.name); });

TEST(Resolve, CommonSlotsAreTheEffectTypeConnectAndPart) {
    // The key has to name a type in the table, here 67/8: without a known type the common slots
    // resolve to nothing as well, and the result is dereferenced directly.
    const ParamDescriptor& type = *ResolveDescriptor(0x0210, Key(67, 8, 2, Slot::EffectType));
    EXPECT_STREQ(type.shortName, "EffectType");
    EXPECT_EQ(type.dataSize, 2);
    EXPECT_EQ(type.minValue, 0);
    // The range spans two full 8-bit halves, 255 * 256 + 255, and not the 14 bits of two 7-bit
    // bytes.
    EXPECT_EQ(type.maxValue, 65535);
    EXPECT_EQ(type.displayType, DisplayType::EffectType);
    EXPECT_STREQ(ResolveDescriptor(0x0210, Key(67, 8, 1, Slot::Connect))->shortName, "Connect");
    EXPECT_STREQ(ResolveDescriptor(0x0210, Key(67, 8, 1, Slot::Part))->shortName, "Part");
}

}  // namespace
}  // namespace zpxg

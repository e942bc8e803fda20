// zphost params, held against the plug-in's own lists: for every group and
// for every effect type of the Variation block, each row's name and default
// are those of a fresh generation's record, its range is where zpSetValue
// clamps, and each text it lists, set back through zpSetString, gives its
// value. A few rows are held against the catalogue's record as well, and
// the defaults that are XG's presets in every block.
#include <gtest/gtest.h>

#include <regex>

#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue/effect_types.h"
#include "catalogue/group_table.h"
#include "plugin/abi.h"
#include "tests/host_run.h"

namespace zpxg::testing {
namespace {

// The tab-separated fields of a params row.
enum Field { kIndex, kName, kMin, kMax, kDefault, kDefaultText, kTakes, kUnit, kStep, kTexts, kAddress, kFieldCount };

std::vector<uint8_t> BytesOf(const std::string& hexLine) {
    std::vector<uint8_t> bytes;
    for (std::size_t at = 0; at + 2 <= hexLine.size(); at += 3)
        bytes.push_back(static_cast<uint8_t>(std::strtoul(hexLine.substr(at, 2).c_str(), nullptr, 16)));
    return bytes;
}

// A record from a `--format hex` line, without its size word.
struct Record {
    std::vector<uint8_t> bytes;
    uint32_t Value() const {
        const uint8_t* v = bytes.data() + ZP_RECORD_VALUE;
        return v[0] | v[1] << 8 | v[2] << 16 | static_cast<uint32_t>(v[3]) << 24;
    }
    std::string Text(std::size_t at, std::size_t width) const {
        std::string text;
        for (std::size_t i = at; i < at + width && bytes[i] != 0; ++i) text.push_back(static_cast<char>(bytes[i]));
        return text;
    }
    std::string Label() const { return Text(ZP_RECORD_LABEL, ZP_RECORD_LABEL_SIZE); }
    std::string ValueText() const { return Text(ZP_RECORD_VALUE_TEXT, ZP_RECORD_VALUE_TEXT_SIZE); }
};

std::vector<Record> RecordsOfHex(const std::string& hex) {
    std::vector<Record> records;
    for (const std::string& line : Lines(hex)) {
        std::vector<uint8_t> bytes = BytesOf(line);
        if (bytes.size() <= ZP_SIZE_WORD) break;  // the end word
        records.push_back({std::vector<uint8_t>(bytes.begin() + ZP_SIZE_WORD, bytes.end())});
    }
    return records;
}

// zpSetValue or zpSetString on a fresh copy: the value it leaves, or
// nothing when the plug-in answered 0.
std::optional<uint32_t> ValueAfter(const Record& r, uint32_t value) {
    Record copy = r;
    if (zpSetValue(copy.bytes.data(), 1, value) == 0) return std::nullopt;
    return copy.Value();
}
std::optional<Record> AfterText(const Record& r, const std::string& text) {
    Record copy = r;
    if (zpSetString(copy.bytes.data(), 1, text.c_str()) == 0) return std::nullopt;
    return copy;
}

struct ListCase {
    std::string name;
    std::string args;  // GROUP [--type NAME]
};

std::vector<ListCase> EveryList() {
    std::vector<ListCase> lists;
    for (int g = 0; g < kGroupCount; ++g) {
        char id[16];
        std::snprintf(id, sizeof id, "0x%04X", static_cast<unsigned>(GroupTable[g].id));
        lists.push_back({std::string("Group") + (id + 2), id});
    }
    for (int t = 0; t < kEffectTypeCount; ++t) {
        std::string name = "Variation";
        for (const char* c = EffectTypeTable[t].name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        lists.push_back({name, std::string("0x0210 --type \"") + EffectTypeTable[t].name + "\""});
    }
    return lists;
}

class ParamsOfEveryList : public ::testing::TestWithParam<ListCase> {};

TEST_P(ParamsOfEveryList, AgreeWithThePluginsOwnList) {
    const ListCase& c = GetParam();
    const HostRun params = Zphost("params " + c.args + " --format tsv");
    const HostRun generated = Zphost("generate " + c.args + " --format hex");
    ASSERT_EQ(params.status, 0) << params.err;
    ASSERT_EQ(generated.status, 0) << generated.err;
    const std::vector<Record> records = RecordsOfHex(generated.out);
    const std::vector<std::string> rows = Lines(params.out);
    ASSERT_EQ(rows.size(), records.size()) << params.out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string> f = Fields(rows[i]);
        ASSERT_EQ(f.size(), static_cast<std::size_t>(kFieldCount)) << rows[i];
        const Record& r = records[i];
        SCOPED_TRACE(rows[i].substr(0, 80));
        EXPECT_EQ(f[kIndex], std::to_string(i));
        // The XG address comes last, the part byte the host fills in as "nn".
        EXPECT_TRUE(std::regex_match(f[kAddress], std::regex("(0[0238]) ([0-9a-f]{2}|nn) [0-9a-f]{2}"))) << f[kAddress];
        EXPECT_EQ(f[kAddress].substr(3, 2) == "nn", f[kAddress].substr(0, 2) == "08") << f[kAddress];
        EXPECT_EQ(r.Label().substr(r.Label().find(' ') + 1), f[kName]);
        EXPECT_EQ(f[kDefault], std::to_string(r.Value()));
        EXPECT_EQ(f[kDefaultText], r.ValueText());
        const uint32_t min = static_cast<uint32_t>(std::stoul(f[kMin]));
        const uint32_t max = static_cast<uint32_t>(std::stoul(f[kMax]));
        const std::vector<std::string> texts = Fields(f[kTexts], '|');
        if (f[kTakes] == "type") {
            // Every name the dialog lists is a type the record takes, within the range.
            EXPECT_EQ(texts.size(), static_cast<std::size_t>(kEffectTypeCount));
            for (const std::string& name : texts) {
                const std::optional<Record> set = AfterText(r, name);
                ASSERT_TRUE(set) << name;
                EXPECT_TRUE(set->Value() >= min && set->Value() <= max) << name;
            }
            continue;
        }
        // The range is where the plug-in clamps.
        EXPECT_EQ(ValueAfter(r, min), min);
        EXPECT_EQ(ValueAfter(r, max), max);
        if (min > 0) {
            EXPECT_EQ(ValueAfter(r, min - 1), min);
        }
        EXPECT_EQ(ValueAfter(r, max + 1), max);
        if (f[kTakes] == "texts") {
            ASSERT_EQ(texts.size(), max - min + 1);
            for (std::size_t k = 0; k < texts.size(); ++k) {
                // A text shown twice reads as its first value.
                const std::size_t first = std::find(texts.begin(), texts.end(), texts[k]) - texts.begin();
                const std::optional<Record> set = AfterText(r, texts[k]);
                ASSERT_TRUE(set) << texts[k];
                EXPECT_EQ(set->Value(), min + first) << texts[k];
                EXPECT_EQ(set->ValueText(), texts[k]);
            }
        } else {
            ASSERT_EQ(f[kTakes], "number");
            ASSERT_EQ(texts.size(), 2u);
            EXPECT_EQ(AfterText(r, texts[0]).value_or(Record{}).ValueText(), texts[0]);
            EXPECT_EQ(AfterText(r, texts[1]).value_or(Record{}).ValueText(), texts[1]);
            EXPECT_EQ(ValueAfter(r, min).value_or(0), AfterText(r, texts[0]).value_or(r).Value());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zphost, ParamsOfEveryList, ::testing::ValuesIn(EveryList()),
                         [](const auto& info) { return info.param.name; });

// Rows written out from the catalogue's record (tests/data/catalogue.txt):
// range, default, display and unit of each parameter.
struct RowCase {
    const char* name;
    const char* args;
    std::size_t row;
    const char* tsv;
};

const RowCase kRows[] = {
    // Reverb Time: table 3, 0.3 s to 30.0 s; HALL 1's default 18 is 2.1 s.
    {"ReverbTimeTakesItsTexts", "0x0200", 1, nullptr},
    // Tenths of a millisecond, 1..14860; DELAY LCR's Lch Delay starts at 3333.
    {"LchDelayTakesANumber", "0x0210 --type 'DELAY LCR'", 3,
     "3\tLch Delay\t1\t14860\t3333\t333.3ms\tnumber\tms\t0.1\t0.1ms|1486.0ms\t02 01 42"},
    // Offset64 with the unit dB: 52..76 shown -12 to 12; DELAY LCR's parameter 14, at 02 01 73.
    {"EqGainInDecibels", "0x0210 --type 'DELAY LCR'", 12,
     "12\tEQ Low Gain\t52\t76\t64\t0dB\tnumber\tdB\t1\t-12dB|12dB\t02 01 73"},
    // Detune: tenths of a hertz about 128.
    {"DetuneInHertz", "Detune", 0, "0\tDetune\t0\t255\t128\t0.0Hz\tnumber\tHz\t0.1\t-12.8Hz|12.7Hz\t08 nn 09"},
    // Dry/Wet is shown D63>W .. D<W63, not as a number.
    {"DryWetShownAsABalance", "0x0200", 6, "6\tDry/Wet\t1\t127\t40\tD24>W\tnumber\t\t\tD63>W|D<W63\t02 01 0b"},
    // The XG map's groups, from the public XG tables: Multi Part's Volume at
    // 08 nn 0B defaults to 0x64; a drum note's Pan reads 0 as Random.
    {"MapGroupMultiPartVolume", "'Multi Part'", 10, "11\tVolume\t0\t127\t100\t100\tnumber\t\t\t0|127\t08 nn 0b"},
    {"MapGroupDrumPan", "'Drum Setup 2'", 4, "4\tPan\t0\t127\t64\tC\tnumber\t\t\tRandom|R63\t31 rr 04"},
    {"MapGroupSystemOnTakesOn", "System", 5, "126\tXG System ON\t0\t0\t\t\ttexts\t\t\tON\t00 00 7e"},
    {"ConnectTakesTwoTexts", "0x0210", 1, "1\tConnect\t0\t1\t0\tInsertion\ttexts\t\t\tInsertion|System\t02 01 5a"},
};

class ParamsRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(ParamsRow, AsTheCatalogueStatesIt) {
    const RowCase& c = GetParam();
    const HostRun r = Zphost(std::string("params ") + c.args + " --format tsv");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> rows = Lines(r.out);
    ASSERT_GT(rows.size(), c.row);
    if (c.tsv) {
        EXPECT_EQ(rows[c.row], c.tsv);
        return;
    }
    const std::vector<std::string> f = Fields(rows[c.row]);
    ASSERT_EQ(f.size(), static_cast<std::size_t>(kFieldCount));
    EXPECT_EQ(rows[c.row].substr(0, rows[c.row].find("\ttexts\t")), "1\tReverb Time\t0\t69\t18\t2.1s");
    const std::vector<std::string> texts = Fields(f[kTexts], '|');
    ASSERT_EQ(texts.size(), 70u);
    EXPECT_EQ(texts[0], "0.3s");
    EXPECT_EQ(texts[7], "1.0s");
    EXPECT_EQ(texts[69], "30.0s");
}

INSTANTIATE_TEST_SUITE_P(Zphost, ParamsRow, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Thirteen defaults are XG's presets for their type (the open MIDI status
// library's XG default tables), where they once stood at 0 below the range;
// the texts from XG's tables (EQ frequency 45 is 3.6 kHz, 46 4.0 kHz, 53
// 9.0 kHz; resonances in tenths). Every block reports them alike.
struct Preset {
    const char* type;
    const char* name;
    const char* value;
    const char* text;
};

const Preset kXgPresets[] = {
    // type              parameter          value  text
    {"LO-FI",            "LPF resonance",   "10",  "1.0"},
    {"SYMPHONIC",        "EQ High Freq.",   "46",  "4.0kHz"},
    {"AMBIENCE",         "EQ High Freq.",   "46",  "4.0kHz"},
    {"ROTARY SP",        "EQ High Freq.",   "45",  "3.6kHz"},
    {"2WAY ROTARY SP",   "EQ High Freq.",   "45",  "3.6kHz"},
    {"AUTO PAN",         "EQ High Freq.",   "46",  "4.0kHz"},
    {"AUTO WAH",         "EQ High Freq.",   "46",  "4.0kHz"},
    {"TOUCH WAH2",       "EQ High Freq.",   "46",  "4.0kHz"},
    {"TOUCH WAH2",       "LPF cutoff",      "53",  "9.0kHz"},
    {"TOUCH WAH+ODRV",   "EQ High Freq.",   "46",  "4.0kHz"},
    {"TOUCH WAH+ODRV",   "LPF cutoff",      "45",  "3.6kHz"},
    {"WAH+DIST+DELAY",   "Wah Resonance",   "30",  "3.0"},
    {"WAH+ODRV+DELAY",   "Wah Resonance",   "30",  "3.0"},
};

class XgPresetsInEveryBlock : public ::testing::TestWithParam<const char*> {};

TEST_P(XgPresetsInEveryBlock, AreTheDefaultsParamsReports) {
    for (const Preset& p : kXgPresets) {
        SCOPED_TRACE(std::string(p.type) + " " + p.name);
        const HostRun r = Zphost(std::string("params ") + GetParam() + " --type '" + p.type + "' --format tsv");
        ASSERT_EQ(r.status, 0) << r.err;
        int found = 0;
        for (const std::string& row : Lines(r.out)) {
            const std::vector<std::string> f = Fields(row);
            if (f.size() != kFieldCount || f[kName] != p.name) continue;
            ++found;
            EXPECT_EQ(f[kDefault], p.value) << row.substr(0, 80);
            EXPECT_EQ(f[kDefaultText], p.text) << row.substr(0, 80);
        }
        EXPECT_EQ(found, 1) << r.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Zphost, XgPresetsInEveryBlock,
                         ::testing::Values("0x0200", "0x0201", "0x0210", "0x0220", "0x0221"),
                         [](const auto& info) { return std::string("Block") + (info.param + 2); });

// A group of the XG map lists its records; it has no effect type to choose.
TEST(ParamsOfTheMap, TakesNoType) {
    const HostRun r = Zphost("params System --type 'HALL 1'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("System is a group of the XG map"), std::string::npos) << r.err;
    const HostRun table = Zphost("params 'Multi EQ'");
    EXPECT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("EQ Frequency 1  4..40   80Hz (12)"), std::string::npos) << table.out;
}

}  // namespace
}  // namespace zpxg::testing

// The XG map held against tests/data/xg_map.txt, a record of the public XG
// tables kept apart from the code: every address with its size, range,
// default, reading and flags, in the tables' own notation. A difference
// names the address and the field, with the map's value and the record's.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/xg/xg_map.h"

namespace zphost {
namespace {

// Turns each row of the text record into a Recorded, then compares these with XgMapRecords() index
// by index, so both must list the addresses in the same order. The hexadecimal fields become
// numbers while reading, whereas the reading and the flags stay words until the comparison
// translates them. The later tests leave the text aside and hold the map against itself: defaults
// against ranges, names against lookup, addresses against XgLocate.
struct Recorded {
    int line;
    XgArea area;
    std::string address;  // as the record writes it
    int a3;
    int size;
    int min, max;
    int def;  // -1 for none
    std::string reading, flags, name;
};

const std::map<std::string, XgReading>& Readings() {
    // A word missing here makes the caller's at() throw, so a new reading in the record needs its
    // entry before the comparison can run.
    static const std::map<std::string, XgReading> kReadings = {
        {"number", XgReading::Number},         {"off-or-number", XgReading::OffOrNumber},
        {"signed", XgReading::Signed},
        {"semitones", XgReading::Semitones},   {"cents", XgReading::Cents},
        {"filter-cents", XgReading::FilterCents}, {"pan", XgReading::Pan},
        {"effect-pan", XgReading::EffectPan},  {"note", XgReading::Note},
        {"program", XgReading::Program},       {"channel", XgReading::Channel},
        {"part", XgReading::Part},             {"on-off", XgReading::OnOff},
        {"mono-poly", XgReading::MonoPoly},    {"key-assign", XgReading::KeyAssign},
        {"part-mode", XgReading::PartMode},    {"connection", XgReading::Connection},
        {"eq-type", XgReading::EqType},        {"eq-shape", XgReading::EqShape},
        {"eq-gain", XgReading::EqGain},        {"eq-frequency", XgReading::EqFrequency},
        {"eq-q", XgReading::EqQ},              {"master-tune", XgReading::MasterTune},
        {"detune", XgReading::Detune},         {"effect-type", XgReading::EffectType},
        {"input-gain", XgReading::InputGain},  {"ad-stereo", XgReading::AdStereo},
        {"setup-number", XgReading::SetupNumber}, {"trigger", XgReading::Trigger},
        {"letters", XgReading::Letters},       {"bitmap", XgReading::Bitmap},
    };
    return kReadings;
}

std::vector<Recorded> ReadRecord() {
    std::ifstream in(ZPXG_XG_MAP_RECORD);
    EXPECT_TRUE(in) << "cannot read " << ZPXG_XG_MAP_RECORD;
    // The area "disp" has no entry, as its first address byte decides between two areas further
    // down.
    const std::map<std::string, std::vector<XgArea>> areas = {
        {"system", {XgArea::System}},     {"fx1", {XgArea::Effect1}},       {"eq", {XgArea::MultiEq}},
        {"ins1", {XgArea::Insertion1}},   {"ins2", {XgArea::Insertion2}},   {"part", {XgArea::MultiPart}},
        {"ad", {XgArea::AdPart}},         {"ads", {XgArea::AdSetup}},
        {"drum", {XgArea::Drum1, XgArea::Drum2, XgArea::Drum3, XgArea::Drum4}},
    };
    std::vector<Recorded> rows, drums;  // the drum rows stand for each drum setup, which come last
    std::string text;
    // The count advances in the loop header, so skipped blank and # lines count too and a failure
    // names the true line of the text.
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream words(text);
        std::string area, a1, a2, a3, range, def;
        Recorded r{};
        r.line = line;
        // Only the size is read as a decimal number here; the address, range and default are taken
        // as text because they are hexadecimal.
        words >> area >> a1 >> a2 >> a3 >> r.size >> range >> def >> r.reading >> r.flags;
        // The rest of the line is the name, cut between its first and last quote so that it may
        // hold spaces.
        std::getline(words, r.name);
        r.name = r.name.substr(r.name.find('"') + 1);
        r.name = r.name.substr(0, r.name.rfind('"'));
        r.address = a1 + " " + a2 + " " + a3;
        r.a3 = a3 == "nn" ? 0 : std::stoi(a3, nullptr, 16);
        // A range 34-4c gives 52 and 76. Without a dash both ends get the same number, since npos
        // + 1 wraps to 0.
        const std::size_t dash = range.find('-');
        r.min = std::stoi(range.substr(0, dash), nullptr, 16);
        r.max = std::stoi(range.substr(dash + 1), nullptr, 16);
        r.def = def == "-" ? -1 : std::stoi(def, nullptr, 16);
        // The area is still unset in these rows; the loop after the reading fills it in, once for
        // each setup.
        if (area == "drum") {
            drums.push_back(r);
            continue;
        }
        r.area = area == "disp" ? (a1 == "06" ? XgArea::Letters : XgArea::Bitmap) : areas.at(area).front();
        rows.push_back(r);
    }
    // The setup is the outer loop: all rows of Drum1 come first, then all of Drum2, which is the
    // order the comparison by index expects of the map.
    for (XgArea a : areas.at("drum")) {
        for (Recorded r : drums) {
            r.area = a;
            rows.push_back(r);
        }
    }
    return rows;
}

// Each flag is found as a substring, so no flag word may contain another. A missing default has no
// word of its own: it arrives as def -1 and becomes kXgNoDefault.
uint8_t FlagsOf(const std::string& words, int def) {
    uint8_t flags = def < 0 ? kXgNoDefault : 0;
    if (words.find("part") != std::string::npos) flags |= kXgByPart;
    if (words.find("note") != std::string::npos) flags |= kXgByNote;
    if (words.find("plugin") != std::string::npos) flags |= kXgPlugin;
    if (words.find("bytes") != std::string::npos) flags |= kXgOneByteEach;
    return flags;
}

TEST(XgMapRecord, EveryAddressAsTheTablesGiveIt) {
    const std::vector<Recorded> record = ReadRecord();
    const std::span<const XgMapRecord> map = XgMapRecords();
    // Fatal, because the loop below indexes the record by the map's size.
    ASSERT_EQ(map.size(), record.size()) << "the map and the record hold as many addresses";
    for (std::size_t i = 0; i < map.size(); ++i) {
        const XgMapRecord& m = map[i];
        const Recorded& r = record[i];
        const std::string at = "line " + std::to_string(r.line) + ", " + r.address + " \"" + r.name + "\" in " +
                               std::string(XgGroupName(r.area));
        EXPECT_EQ(m.area, r.area) << at;
        EXPECT_EQ(m.low, r.a3) << at;
        EXPECT_EQ(m.name, r.name) << at;
        EXPECT_EQ(m.size, r.size) << at;
        EXPECT_EQ(m.min, r.min) << at;
        EXPECT_EQ(m.max, r.max) << at;
        EXPECT_EQ(m.reading, Readings().at(r.reading)) << at << ": reading";
        EXPECT_EQ(m.flags, FlagsOf(r.flags, r.def)) << at << ": flags";
        // Where the record gives no default, the flags compared above already cover it, and the
        // map's def value is left unchecked.
        if (r.def >= 0) {
            EXPECT_EQ(m.def, r.def) << at << ": default";
        }
    }
}

TEST(XgMapRecord, EachDefaultLiesInItsRange) {
    for (const XgMapRecord& r : XgMapRecords()) {
        // A default can depend on the part, part 10 differing from its neighbours in some records,
        // so one part alone would not do.
        for (int part : {1, 10, 32}) {
            const std::optional<uint32_t> def = XgDefault(r, part);
            if (def) {
                EXPECT_TRUE(XgInRange(r, *def)) << r.name << " of part " << part << ": " << *def;
            }
        }
    }
}

TEST(XgMapRecord, EachNameNamesOneRecordOfItsGroup) {
    std::set<std::pair<std::string_view, std::string_view>> seen;
    for (const XgMapRecord& r : XgMapRecords()) {
        EXPECT_TRUE(seen.insert({XgGroupName(r.area), r.name}).second) << XgGroupName(r.area) << ": " << r.name;
        // Compares pointers, so the lookup must return the map's own element and not an equal
        // copy; the loop variable has to stay a reference for this.
        EXPECT_EQ(XgRecordNamed(XgGroupName(r.area), r.name), &r) << r.name;
    }
}

TEST(XgMapRecord, EachAddressLeadsBackToItsRecord) {
    for (const XgMapRecord& r : XgMapRecords()) {
        // The same part and note go in for every record, whether or not its address uses them.
        const std::vector<uint8_t> a = XgAddressBytes(r, 3, 36, 0);
        // XgLocate gets a bare pointer with no length, so the vector must hold a whole address and
        // live through the call.
        const XgLocation at = XgLocate(a.data());
        EXPECT_EQ(at.record, &r) << XgGroupName(r.area) << ": " << r.name;
    }
}

}  // namespace
}  // namespace zphost

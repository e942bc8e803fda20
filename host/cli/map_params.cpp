/*
 * Puts records of the XG map into words and prints a group of them. PrintMapParams picks the
 * group's records, RowOf turns each into strings, and these go out as tab-separated lines or as an
 * aligned table. MapRecordTakes uses the same RowOf, so a refusal elsewhere and the table's last
 * column say the same. IsMapGroup leaves a name that the plug-in shows as well to the plug-in.
 */
#include "host/cli/map_params.h"

#include <algorithm>
#include <vector>

#include "host/text/column_table.h"
#include "host/xg/xg_map.h"

namespace zphost {

namespace {

// A reading shown as words takes one of them; any other, a number.
bool TakesTexts(XgReading r) {
    // A reading not listed here counts as a number, so one whose values are words has to be added,
    // or only its first and last texts are shown.
    switch (r) {
        case XgReading::OnOff:
        case XgReading::MonoPoly:
        case XgReading::KeyAssign:
        case XgReading::PartMode:
        case XgReading::Connection:
        case XgReading::EqType:
        case XgReading::EqShape:
        case XgReading::EqFrequency:
        case XgReading::InputGain:
        case XgReading::AdStereo:
        case XgReading::Trigger: return true;
        default: return false;
    }
}

// The address as the lists write it: "nn" a part, "rr" a note, "vh" a screen.
std::string AddressOf(const XgMapRecord& r) {
    const XgAreaAddress at = XgAddressOf(r.area);
    auto hex = [](unsigned b) {
        static constexpr char kDigits[] = "0123456789abcdef";
        return std::string{kDigits[b >> 4 & 0xF], kDigits[b & 0xF]};
    };
    // A negative a2 means that the middle byte is no fixed one and "nn" stands for it. The drum
    // and bitmap areas then replace it whatever a2 holds, so these tests must come after.
    std::string middle = at.a2 >= 0 ? hex(static_cast<unsigned>(at.a2)) : "nn";
    if (r.area >= XgArea::Drum1 && r.area <= XgArea::Drum4) middle = "rr";
    if (r.area == XgArea::Bitmap) middle = "vh";
    return hex(at.a1) + " " + middle + " " + (r.area == XgArea::AdSetup ? std::string("nn") : hex(r.low));
}

struct Row {
    unsigned index;
    std::string name, min, max, def, defText, takes, texts, address, inWords;
};

Row RowOf(const XgMapRecord& r) {
    Row row;
    // The bitmap is numbered 1 instead of by its low byte, as PrintMapTable does too.
    row.index = r.area == XgArea::Bitmap ? 1 : r.low;
    row.name = std::string(r.name);
    row.min = std::to_string(r.min);
    row.max = std::to_string(r.max);
    // Without a default both strings stay empty; the table then says "none" and the tsv leaves the
    // columns blank.
    if (const std::optional<uint32_t> def = XgDefault(r, 0)) {
        row.def = std::to_string(*def);
        row.defText = XgValueText(r, *def);
    }
    row.address = AddressOf(r);
    const bool texts = TakesTexts(r.reading);
    row.takes = texts ? "texts" : "number";
    std::vector<std::string> shown;
    if (texts) {
        // Each value from min to max gets its text, max included, so a reading shown as words
        // should have a short range.
        for (uint32_t v = r.min; v <= r.max; ++v) shown.push_back(XgValueText(r, v));
    } else {
        shown = {XgValueText(r, r.min), XgValueText(r, r.max)};
    }
    for (const std::string& t : shown) row.texts += (row.texts.empty() ? "" : "|") + t;
    if (texts) {
        row.inWords = "one of ";
        for (const std::string& t : shown) row.inWords += (&t == &shown.front() ? "" : ", ") + t;
    } else if (r.flags & kXgOneByteEach) {
        row.inWords = "up to " + std::to_string(r.size) + " bytes";
    } else {
        // The two ends describe a plain range, but not one with special values: Part and Pan
        // replace the wording and Channel adds to it, so these tests follow the general form.
        row.inWords = shown[0] + " to " + shown[1];
        if (r.reading == XgReading::Part) row.inWords = "1 to 64, AD1 to AD63, or OFF";
        if (r.reading == XgReading::Channel) row.inWords += ", or OFF";
        if (r.reading == XgReading::Pan) row.inWords = "Random, or L63 to R63";
    }
    // The notes are added one after another, so a record with several flags carries several.
    if (r.flags & kXgByPart) row.inWords += "; its default depends on the part";
    if (r.flags & kXgByNote) row.inWords += "; its default depends on the kit and note";
    if (r.flags & kXgPlugin) row.inWords += "; a plug-in group writes it";
    return row;
}

}  // namespace

std::string MapRecordTakes(const XgMapRecord& record) { return RowOf(record).inWords; }

bool IsMapGroup(PluginLibrary& plugin, const std::string& group) {
    const auto names = XgGroupNames();
    // The map's names are tried first, so the plug-in is asked only about a name the map knows.
    // Case counts in both comparisons, and a group without a display name is passed over.
    if (std::find(names.begin(), names.end(), group) == names.end()) return false;
    const int32_t count = plugin.GetGroupIDs();
    for (int32_t i = 0; i < count; ++i) {
        uint16_t id = 0;
        const char* name = plugin.GetDisplayNameOfGroupID(i, &id);
        if (name && group == name) return false;
    }
    return true;
}

int PrintMapParams(const std::string& group, bool tsv, std::ostream& out) {
    std::vector<Row> rows;
    for (const XgMapRecord& r : XgMapRecords()) {
        // A name that matches no record gives no rows and still the status 0; whether the group
        // exists is for the caller to check.
        if (XgGroupName(r.area) == group) rows.push_back(RowOf(r));
    }
    if (tsv) {
        // The plug-in's columns: unit and step are empty, as for a number shown otherwise.
        for (const Row& r : rows)
            out << r.index << '\t' << r.name << '\t' << r.min << '\t' << r.max << '\t' << r.def << '\t' << r.defText
                << '\t' << r.takes << "\t\t\t" << r.texts << '\t' << r.address << '\n';
        return 0;
    }
    std::vector<std::vector<std::string>> table;
    for (const Row& r : rows) {
        table.push_back({std::to_string(r.index), r.name, r.min + ".." + r.max,
                         r.def.empty() ? std::string("none") : r.defText + " (" + r.def + ")", r.address, r.inWords});
    }
    PrintColumns(out, {{"#", 3}, {"name"}, {"values"}, {"default"}, {"address", 8}, {"takes"}}, table);
    return 0;
}

}  // namespace zphost

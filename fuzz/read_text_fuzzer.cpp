// Showing values and reading texts, for every descriptor of the catalogue and
// for made-up descriptors of every display type (known codes, unknown ones,
// any range and unit).
//
// For any value and text: nothing crashes; FormatValueText gives at most 15
// characters and no NUL inside them; a table choice read from a text lies
// among the descriptor's choices; an effect type read from a text is one of
// the catalogue. For a catalogue descriptor and a value in its range, the
// text the plug-in shows for it (display text and unit, cut to 15) reads
// back as that value, or as the first value in the range showing the same.
//
// Input: a selector u16 (a catalogue descriptor, or past them a made-up
// one: display code u8 from a list or u32 raw, min u32, max u32, unit u8),
// a value u32, then the text: every remaining byte.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "base/fixed_text.h"
#include "catalogue/effect_types.h"
#include "catalogue/group_table.h"
#include "catalogue/param_descriptor.h"
#include "catalogue/value_reading.h"
#include "catalogue/value_tables.h"
#include "catalogue/value_text.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace zpxg;

// Every descriptor that governs a record somewhere.
std::vector<const ParamDescriptor*> CatalogueDescriptors() {
    std::vector<const ParamDescriptor*> all;
    for (const GroupEntry& g : GroupTable) {
        if (g.id >= 0 && !IsEffectBlockId(static_cast<uint32_t>(g.id))) all.push_back(&g.descriptor);
    }
    for (const ParamDescriptor& d : CommonDescriptors) all.push_back(&d);
    for (const EffectTypeEntry& t : EffectTypeTable) {
        if (!t.name) break;
        for (const ParamDescriptor& d : t.params) {
            if (d.dataSize != 0) all.push_back(&d);
        }
    }
    return all;
}

const std::vector<const ParamDescriptor*> kCatalogue = CatalogueDescriptors();

// display code
constexpr int32_t kCodes[] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
    100, 101, 102, 103, 104, 105, 106, 108,
    -1, 17, 99, 107, 109,
};
constexpr const char* kUnits[] = {"", "ms", "Hz", "s", "dB", "%", nullptr};

ParamDescriptor MadeUp(fuzz::Input& in) {
    const uint8_t c = in.U8();
    constexpr std::size_t kCodeCount = sizeof kCodes / sizeof kCodes[0];
    const int32_t code = c < kCodeCount ? kCodes[c] : static_cast<int32_t>(in.U32());
    const auto min = static_cast<int32_t>(in.U32());
    const auto max = static_cast<int32_t>(in.U32());
    const char* unit = kUnits[in.U8() % (sizeof kUnits / sizeof kUnits[0])];
    return ParamDescriptor{1, min, max, 0, code, unit, "made up"};
}

// The value text as value assignment writes it: display text, then the unit,
// cut to 15 characters.
FixedText<15> Shown(const ParamDescriptor& d, int32_t value) {
    FixedText<15> text;
    if (IsValueTableCode(d.displayType)) {
        text.Assign(ValueTableText(d.displayType, static_cast<uint32_t>(value)));
    } else {
        text.Assign(FormatValueText(d, value).view());
    }
    text.Append(d.unit ? d.unit : "");
    return text;
}

void CheckRoundTrip(const ParamDescriptor& d, uint32_t pick) {
    if (d.displayType == DisplayType::EffectType) {
        const EffectTypeEntry& type = EffectTypeTable[pick % kEffectTypeCount];
        const FixedText<15> shown(type.name);
        const std::optional<int32_t> r = ReadEffectTypeText(shown.view());
        ZPXG_FUZZ_CHECK(r.has_value(), "the shown type \"%s\" reads as nothing", shown.c_str());
        const EffectTypeEntry* back = FindEffectType(static_cast<uint32_t>(*r) >> 8, static_cast<uint32_t>(*r) & 0xFF);
        // Names longer than 15 characters are stored cut, so two may read alike.
        ZPXG_FUZZ_CHECK(back && FixedText<15>(back->name) == shown.view(), "\"%s\" reads back as %d", shown.c_str(),
                        *r);
        if (std::strlen(type.name) <= 15) ZPXG_FUZZ_CHECK(back == &type, "\"%s\" reads another type", type.name);
        // Read as the text of a record that shows this type, it is this type.
        const uint32_t number = type.typeMsb * 256u + type.typeLsb;
        ZPXG_FUZZ_CHECK(ReadEffectTypeText(shown.view(), number) == static_cast<int32_t>(number),
                        "\"%s\" shown for %u/%u reads another type", shown.c_str(), type.typeMsb, type.typeLsb);
        return;
    }
    const int64_t span = int64_t{d.maxValue} - d.minValue + 1;
    const auto value = static_cast<int32_t>(d.minValue + static_cast<int64_t>(pick % static_cast<uint64_t>(span)));
    const FixedText<15> shown = Shown(d, value);
    // Neighbouring values of a table may show the same text (LFO frequencies
    // 1 and 2 both show 0.08); the first of them in the range is read.
    int32_t first = value;
    while (first > d.minValue && Shown(d, first - 1) == shown.view()) --first;
    const std::optional<int32_t> r = ReadValueText(d, shown.view());
    ZPXG_FUZZ_CHECK(r.has_value() && *r == first, "%s (display %d): %d is shown as \"%s\", which reads as %d",
                    d.shortName, d.displayType, value, shown.c_str(), r ? *r : -1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const uint16_t selector = in.U16();
    const bool fromCatalogue = selector < kCatalogue.size();
    const ParamDescriptor d = fromCatalogue ? *kCatalogue[selector] : MadeUp(in);
    const uint32_t value = in.U32();
    std::size_t length = 0;
    const uint8_t* bytes = in.Take(in.Left(), &length);
    // The text exactly, with no NUL behind it for the views, and a copy
    // with one for the plain reading.
    const std::vector<char> view(bytes, bytes + length);
    std::vector<char> z(view);
    z.push_back('\0');
    const std::string_view text(view.data(), view.size());

    const ValueText formatted = FormatValueText(d, static_cast<int32_t>(value));
    ZPXG_FUZZ_CHECK(formatted.size() <= 15 && std::strlen(formatted.c_str()) == formatted.size(),
                    "display %d, value %d: \"%s\"", d.displayType, static_cast<int32_t>(value), formatted.c_str());

    (void)ParseValueText(d, z.data());
    (void)ParseValueText(d, nullptr);

    if (const std::optional<int32_t> r = ReadValueText(d, text); r && IsValueTableCode(d.displayType)) {
        ZPXG_FUZZ_CHECK(*r >= d.minValue && *r - int64_t{d.minValue} < ValueTableChoiceCount(d),
                        "table %d read the choice %d outside %d..%d", d.displayType, *r, d.minValue, d.maxValue);
    }
    if (const std::optional<int32_t> r = ReadEffectTypeText(text)) {
        ZPXG_FUZZ_CHECK(FindEffectType(static_cast<uint32_t>(*r) >> 8, static_cast<uint32_t>(*r) & 0xFF) != nullptr,
                        "read the type number %d, which names no type", *r);
    }

    if (fromCatalogue) CheckRoundTrip(d, value);
    return 0;
}

// Setting a value from text: the user may type back anything the plug-in
// shows, a table choice, a D10>W or E<R10 form, a number with or without its
// unit, followed by anything. A text that matches no shown form and does not
// start with a number reads as nothing, so that a typing slip leaves the
// record alone instead of dropping it to its minimum.
#include "catalogue/value_reading.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "catalogue/effect_types.h"
#include "catalogue/number_reading.h"
#include "catalogue/value_tables.h"
#include "catalogue/value_text.h"

namespace zpxg {
namespace {

using namespace number_reading;

// A stored effect type name is cut to the 15 characters of a value text.
constexpr std::size_t kShownNameLength = 15;

constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// The texts a typed text may stand for, in the order they are tried: the
// text itself without surrounding white space, and, when it ends with the
// unit, what comes before the unit. The text itself goes first, so a choice
// that happens to end like the unit still matches as typed.
struct Candidates {
    std::string_view text[2];
    int count = 0;
};

Candidates CandidatesOf(std::string_view typed, const char* unit) {
    Candidates candidates;
    const std::string_view t = TrimWhiteSpace(typed);
    candidates.text[candidates.count++] = t;
    const std::string_view u = unit ? std::string_view(unit) : std::string_view();
    if (!u.empty() && t.size() >= u.size() && EqualNoCase(TailFrom(t, t.size() - u.size()), u)) {
        candidates.text[candidates.count++] = TrimWhiteSpace(HeadOf(t, t.size() - u.size()));
    }
    return candidates;
}

// The first choice, in list order, whose text equals `t` without case.
std::optional<int32_t> ReadChoice(const ParamDescriptor& d, std::string_view t) {
    const int count = ValueTableChoiceCount(d);
    for (int p = 0; p < count; ++p) {
        const int64_t value = int64_t{d.minValue} + p;
        if (value < 0) continue;
        const char* text = ValueTableText(d.displayType, static_cast<uint32_t>(value));
        if (text && *text && EqualNoCase(t, text)) return static_cast<int32_t>(value);
    }
    return std::nullopt;
}

// "D=W", "D10>W" or "D<W10" with the letters of the display type, as shown.
std::optional<int32_t> ReadBalanceForm(std::string_view t, char first, char second) {
    if (t.size() < 3 || Lower(t.front()) != Lower(first)) return std::nullopt;
    const std::string_view rest = TailFrom(t, 1);
    int64_t n = 0;
    if (rest.size() == 2 && rest[0] == '=' && Lower(rest[1]) == Lower(second)) return 64;
    if (rest[0] == '<' && Lower(rest[1]) == Lower(second)) {
        if (ReadWholeDigits(TailFrom(rest, 2), &n)) return SaturateToInt32(64 + n);
        return std::nullopt;
    }
    if (rest.size() >= 3 && Lower(rest.back()) == Lower(second) && rest[rest.size() - 2] == '>') {
        if (ReadWholeDigits(HeadOf(rest, rest.size() - 2), &n)) return SaturateToInt32(64 - n);
    }
    return std::nullopt;
}

// A shown form that reads as a whole: a table choice, or a balance form.
std::optional<int32_t> ReadShownForm(const ParamDescriptor& d, std::string_view t) {
    if (IsValueTableCode(d.displayType)) return ReadChoice(d, t);
    if (d.displayType == DisplayType::DryWet) return ReadBalanceForm(t, 'D', 'W');
    if (d.displayType == DisplayType::ErRevBalance) return ReadBalanceForm(t, 'E', 'R');
    return std::nullopt;
}

// "MSB/LSB" in decimal, naming a type of the catalogue.
std::optional<int32_t> ReadTypeNumber(std::string_view t) {
    const std::size_t slash = t.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    int64_t msb = 0;
    int64_t lsb = 0;
    if (!ReadWholeDigits(HeadOf(t, slash), &msb) || !ReadWholeDigits(TailFrom(t, slash + 1), &lsb)) {
        return std::nullopt;
    }
    for (int i = 0; i < kEffectTypeCount && EffectTypeTable[i].name; ++i) {
        const EffectTypeEntry& e = EffectTypeTable[i];
        if (e.typeMsb == msb && e.typeLsb == lsb) return e.typeMsb * 256 + e.typeLsb;
    }
    return std::nullopt;
}

}  // namespace

std::optional<int32_t> ReadValueText(const ParamDescriptor& descriptor, std::string_view text) {
    const Candidates candidates = CandidatesOf(text, descriptor.unit);
    for (int i = 0; i < candidates.count; ++i) {
        if (const auto value = ReadShownForm(descriptor, candidates.text[i])) return value;
    }
    // Otherwise the number the text starts with; the rest, a unit or not, is ignored.
    const Reading reading = ReadingOf(descriptor.displayType);
    const NumberRead read = ReadLeadingNumber(reading, text);
    if (!read.found) return std::nullopt;
    return read.value;
}

std::optional<int32_t> ReadEffectTypeText(std::string_view text, uint32_t shownType) {
    const std::string_view t = TrimWhiteSpace(text);
    const auto isCutNameOf = [&](const EffectTypeEntry& e) {
        const std::string_view name(e.name);
        return name.size() > kShownNameLength && EqualNoCase(t, HeadOf(name, kShownNameLength));
    };
    if (const EffectTypeEntry* shown = FindEffectType(shownType >> 8 & 0xFF, shownType & 0xFF);
        shown && isCutNameOf(*shown)) {
        return shown->typeMsb * 256 + shown->typeLsb;
    }
    for (int i = 0; i < kEffectTypeCount && EffectTypeTable[i].name; ++i) {
        const EffectTypeEntry& e = EffectTypeTable[i];
        if (isCutNameOf(e) || EqualNoCase(t, e.name)) return e.typeMsb * 256 + e.typeLsb;
    }
    return ReadTypeNumber(t);
}

}  // namespace zpxg

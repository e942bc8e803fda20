// Setting a value from text: the user may type back anything the plug-in
// shows, a table choice, a D10>W or E<R10 form, a number with or without its
// unit. A text that is none of these reads as nothing, so that a typing slip
// leaves the record alone instead of dropping it to its minimum.
#include <cstdint>
#include <cstring>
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

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// t.substr(pos, n) for a `pos` within `t`, as every caller checks; substr
// itself would throw for one past the end and bring the runtime's exception
// texts into the plug-in.
constexpr std::string_view Part(std::string_view t, std::size_t pos, std::size_t n = std::string_view::npos) {
    if (pos > t.size()) pos = t.size();
    return {t.data() + pos, n < t.size() - pos ? n : t.size() - pos};
}

std::string_view TrimBlanks(std::string_view t) {
    while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
    return t;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// The forms a typed text may stand for: the text itself without surrounding
// blanks, and, when it ends with the unit, what comes before the unit. The
// text itself goes first, so a choice that happens to end like the unit
// still matches as typed.
struct Forms {
    std::string_view text[2];
    int count = 0;
};

Forms FormsOf(std::string_view typed, const char* unit) {
    Forms forms;
    const std::string_view t = TrimBlanks(typed);
    forms.text[forms.count++] = t;
    const std::string_view u = unit ? std::string_view(unit) : std::string_view();
    if (!u.empty() && t.size() >= u.size() && EqualNoCase(Part(t, t.size() - u.size()), u)) {
        forms.text[forms.count++] = TrimBlanks(Part(t, 0, t.size() - u.size()));
    }
    return forms;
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

// The number of `reading`, which must take up all of `t`.
std::optional<int32_t> ReadWholeNumber(const Reading& reading, std::string_view t) {
    const char* end = t.data() + t.size();
    const Scan scan = ScanNumber(reading.form, t.data(), end);
    if (!scan.found || scan.end != end) return std::nullopt;
    return SaturateToInt32(scan.value + reading.offset);
}

// Decimal digits only, taking up all of `t`; held within kHeldLimit.
std::optional<int64_t> ReadDigits(std::string_view t) {
    if (t.empty()) return std::nullopt;
    int64_t value = 0;
    for (const char c : t) {
        if (!IsDigit(c)) return std::nullopt;
        if (value < kHeldLimit) value = value * 10 + (c - '0');
    }
    return value < kHeldLimit ? value : kHeldLimit;
}

// "D=W", "D10>W" or "D<W10" with the letters of the display type, as shown.
std::optional<int32_t> ReadBalanceForm(std::string_view t, char first, char second) {
    if (t.size() < 3 || Lower(t.front()) != Lower(first)) return std::nullopt;
    const std::string_view rest = Part(t, 1);
    if (rest.size() == 2 && rest[0] == '=' && Lower(rest[1]) == Lower(second)) return 64;
    if (rest[0] == '<' && Lower(rest[1]) == Lower(second)) {
        if (const auto n = ReadDigits(Part(rest, 2))) return SaturateToInt32(64 + *n);
        return std::nullopt;
    }
    if (rest.size() >= 3 && Lower(rest.back()) == Lower(second) && rest[rest.size() - 2] == '>') {
        if (const auto n = ReadDigits(Part(rest, 0, rest.size() - 2))) return SaturateToInt32(64 - *n);
    }
    return std::nullopt;
}

std::optional<int32_t> ReadForm(const ParamDescriptor& d, std::string_view t) {
    if (IsValueTableCode(d.displayType)) return ReadChoice(d, t);
    const Reading reading = ReadingOf(d.displayType);
    if (reading.form == Form::None) return std::nullopt;
    std::optional<int32_t> shown;
    if (d.displayType == DisplayType::DryWet) shown = ReadBalanceForm(t, 'D', 'W');
    if (d.displayType == DisplayType::ErRevBalance) shown = ReadBalanceForm(t, 'E', 'R');
    if (shown) return shown;
    return ReadWholeNumber(reading, t);
}

// "MSB/LSB" in decimal, naming a type of the catalogue.
std::optional<int32_t> ReadTypeNumber(std::string_view t) {
    const std::size_t slash = t.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const auto msb = ReadDigits(Part(t, 0, slash));
    const auto lsb = ReadDigits(Part(t, slash + 1));
    if (!msb || !lsb) return std::nullopt;
    for (int i = 0; i < kEffectTypeCount && EffectTypeTable[i].name; ++i) {
        const EffectTypeEntry& e = EffectTypeTable[i];
        if (e.typeMsb == *msb && e.typeLsb == *lsb) return e.typeMsb * 256 + e.typeLsb;
    }
    return std::nullopt;
}

}  // namespace

std::optional<int32_t> ReadValueText(const ParamDescriptor& descriptor, std::string_view text) {
    const Forms forms = FormsOf(text, descriptor.unit);
    for (int i = 0; i < forms.count; ++i) {
        if (const auto value = ReadForm(descriptor, forms.text[i])) return value;
    }
    return std::nullopt;
}

std::optional<int32_t> ReadEffectTypeText(std::string_view text) {
    const std::string_view t = TrimBlanks(text);
    for (int i = 0; i < kEffectTypeCount && EffectTypeTable[i].name; ++i) {
        const EffectTypeEntry& e = EffectTypeTable[i];
        const std::string_view name(e.name);
        const bool cut = name.size() > kShownNameLength && EqualNoCase(t, Part(name, 0, kShownNameLength));
        if (cut || EqualNoCase(t, name)) return e.typeMsb * 256 + e.typeLsb;
    }
    return ReadTypeNumber(t);
}

}  // namespace zpxg

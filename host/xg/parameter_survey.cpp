#include "host/xg/parameter_survey.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "host/xg/record_list.h"

namespace zphost {

namespace {

// The host's code for a call that changes a record.
constexpr int32_t kResultCode = 1;
// A number that no value table shows: a record that takes it reads numbers,
// one that refuses it takes only its shown texts.
constexpr const char* kNumberProbe = "0.05";

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// `scaled` with `decimals` digits behind the point: 1 and 1 give "0.1".
std::string Scaled(int64_t scaled, int decimals) {
    uint64_t unit = 1;
    for (int d = 0; d < decimals; ++d) unit *= 10;
    const uint64_t magnitude = static_cast<uint64_t>(scaled < 0 ? -scaled : scaled);
    std::string text(scaled < 0 ? 1 : 0, '-');
    text.append(std::to_string(magnitude / unit));
    if (decimals > 0) {
        const std::string fraction = std::to_string(magnitude % unit);
        text.push_back('.');
        text.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
        text.append(fraction);
    }
    return text;
}

int64_t Rescaled(const ShownNumber& n, int decimals) {
    int64_t v = n.scaled;
    for (int d = n.decimals; d < decimals; ++d) v *= 10;
    return v;
}

// Calls on copies of one record.
class RecordCopy {
public:
    RecordCopy(PluginLibrary& plugin, const uint8_t* record, std::size_t size)
        : plugin_(plugin), record_(record, record + size) {}

    bool SetValue(uint32_t value) {
        copy_ = record_;
        return plugin_.SetValue(copy_.data(), kResultCode, value) != 0;
    }
    bool SetText(const char* text) {
        copy_ = record_;
        return plugin_.SetString(copy_.data(), kResultCode, text) != 0;
    }
    uint32_t Value() const { return zphost::Value(copy_.data()); }
    std::string Text() const { return ValueText(copy_.data()); }
    std::string TextOf(uint32_t value) { return SetValue(value) ? Text() : std::string(); }

private:
    PluginLibrary& plugin_;
    const std::vector<uint8_t> record_;
    std::vector<uint8_t> copy_;
};

void SurveyNumber(RecordCopy& copy, ParameterSurvey& s) {
    s.texts = {copy.TextOf(s.min), copy.TextOf(s.max)};
    ShownNumber low, high;
    if (ReadShownNumber(s.texts[0], low) && ReadShownNumber(s.texts[1], high) && low.unit == high.unit) {
        s.numeric = true;
        s.unit = low.unit;
        ShownNumber next;
        if (s.min < s.max && ReadShownNumber(copy.TextOf(s.min + 1), next)) {
            const int decimals = std::max(low.decimals, next.decimals);
            s.step = Scaled(Rescaled(next, decimals) - Rescaled(low, decimals), decimals);
        }
        return;
    }
    // Shown otherwise (D63>W): a typed number that counts from the value 0 reads as.
    if (!copy.SetText("0")) return;
    const uint32_t zero = copy.Value();
    s.zeroText = copy.Text();
    if (!copy.SetText("1") || copy.Value() != zero + 1) return;
    s.readsOffset = true;
    s.typedMin = int64_t{s.min} - zero;
    s.typedMax = int64_t{s.max} - zero;
}

}  // namespace

bool ReadShownNumber(const std::string& text, ShownNumber& number) {
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    if (at >= text.size() || !IsDigit(text[at])) return false;
    number = {0, 0, ""};
    // A number typed longer than 64 bits hold reads as the largest they
    // hold, and its decimals past them are dropped: it is still far from
    // every text the plug-in shows, and nearer the far end.
    constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
    const auto fits = [&](char digit) { return number.scaled <= (kLargest - (digit - '0')) / 10; };
    for (; at < text.size() && IsDigit(text[at]); ++at)
        number.scaled = fits(text[at]) ? number.scaled * 10 + (text[at] - '0') : kLargest;
    if (at + 1 < text.size() && text[at] == '.' && IsDigit(text[at + 1])) {
        bool held = number.scaled != kLargest;
        for (++at; at < text.size() && IsDigit(text[at]); ++at) {
            held = held && fits(text[at]);
            if (!held) continue;
            number.scaled = number.scaled * 10 + (text[at] - '0');
            ++number.decimals;
        }
    }
    if (negative) number.scaled = -number.scaled;
    number.unit = text.substr(at);
    return true;
}

std::string ShortestForm(PluginLibrary& plugin, const uint8_t* record, std::size_t recordSize, const std::string& text) {
    ShownNumber number;
    RecordCopy copy(plugin, record, recordSize);
    if (!ReadShownNumber(text, number) || !copy.SetText(text.c_str())) return text;
    const uint32_t value = copy.Value();
    for (std::size_t length = text.size() - number.unit.size(); length < text.size(); ++length) {
        const std::string start = text.substr(0, length);
        if (copy.SetText(start.c_str()) && copy.Value() == value) return start;
    }
    return text;
}

ParameterSurvey SurveyRecord(PluginLibrary& plugin, const uint8_t* record, std::size_t recordSize, std::size_t index,
                             const std::vector<std::string>& typeNames) {
    ParameterSurvey s;
    s.index = index;
    s.name = ParameterName(record);
    s.defaultValue = Value(record);
    s.defaultText = ValueText(record);
    RecordCopy copy(plugin, record, recordSize);
    // A type record takes the types the dialog lists, each as its name.
    if (IsEffectTypeRecord(record)) {
        for (const std::string& name : typeNames) {
            if (!copy.SetText(name.c_str())) continue;
            const uint32_t type = copy.Value();
            s.min = s.texts.empty() ? type : std::min(s.min, type);
            s.max = s.texts.empty() ? type : std::max(s.max, type);
            s.texts.push_back(name);
        }
        s.takes = s.texts.empty() ? Takes::Nothing : Takes::EffectType;
        return s;
    }
    // The plug-in clamps a value into the range: 0 and the largest value find its ends.
    if (!copy.SetValue(0)) return s;
    s.min = copy.Value();
    copy.SetValue(0xFFFFFFFFu);
    s.max = copy.Value();
    if (!copy.SetText(kNumberProbe)) {
        s.takes = Takes::Texts;
        for (uint64_t v = s.min; v <= s.max; ++v) {
            s.texts.push_back(copy.TextOf(static_cast<uint32_t>(v)));
            s.reads.push_back(static_cast<uint32_t>(v));
        }
        // A text that several values share reads as one of them.
        for (std::size_t k = 0; k < s.texts.size(); ++k) {
            const bool shared = (k > 0 && s.texts[k - 1] == s.texts[k]) ||
                                (k + 1 < s.texts.size() && s.texts[k + 1] == s.texts[k]);
            if (shared && copy.SetText(s.texts[k].c_str())) s.reads[k] = copy.Value();
        }
        return s;
    }
    s.takes = Takes::Number;
    SurveyNumber(copy, s);
    return s;
}

}  // namespace zphost

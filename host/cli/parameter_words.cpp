/*
 * Turns a parameter survey into English: the full description of what the parameter takes, the
 * note after a refused value, and the listed text nearest to a typed number. The survey's `takes`
 * decides the wording and also what `texts` holds, such as one entry per value or just the two
 * ends of a range. A refusal note shortens long lists to their ends, but for a plain number it
 * reuses the full description. Nothing is kept between calls.
 */
#include "host/cli/parameter_words.h"

#include <vector>

#include "host/text/name_suggestion.h"

namespace zphost {

namespace {

// A list this long is shown whole in a note; a longer one by its ends.
constexpr std::size_t kShortList = 4;

std::string Joined(const std::vector<std::string>& texts, const char* separator) {
    std::string text;
    for (const std::string& t : texts) text.append(text.empty() ? "" : separator).append(t);
    return text;
}

// An empty list takes the first branch, so front() and back() are reached only with five texts or
// more.
std::string Ends(const std::vector<std::string>& texts) {
    if (texts.size() <= kShortList) return Joined(texts, ", ");
    return texts.front() + " ... " + texts.back();
}

// The unit is cut by its length from the end, so "30.0s" with unit "s" gives "30.0"; a text that
// doesn't read as a number comes back whole.
std::string WithoutUnit(const std::string& text) {
    ShownNumber n;
    return ReadShownNumber(text, n) ? text.substr(0, text.size() - n.unit.size()) : text;
}

// Undoes the scaling so that texts with different decimals compare: scaled 300 with 1 decimal is
// 30, as is scaled 30 with none.
long double Magnitude(const ShownNumber& n) {
    long double v = static_cast<long double>(n.scaled);
    for (int d = 0; d < n.decimals; ++d) v /= 10;
    return v;
}

}  // namespace

std::string NearestText(const ParameterSurvey& s, const std::string& typed) {
    ShownNumber wanted;
    if (!ReadShownNumber(typed, wanted)) return s.defaultText;
    const std::string* best = nullptr;
    long double bestDistance = 0;
    for (const std::string& text : s.texts) {
        ShownNumber n;
        if (!ReadShownNumber(text, n)) continue;
        const long double a = Magnitude(n), b = Magnitude(wanted);
        const long double distance = a > b ? a - b : b - a;
        // Strictly less, so on a tie the earlier text stays: 1.5 typed between "1.0" and "2.0"
        // gives whichever is listed first.
        if (!best || distance < bestDistance) {
            best = &text;
            bestDistance = distance;
        }
    }
    return best ? *best : s.defaultText;
}

// Each text once; one that several values share with those values and the
// one reading it gives: "0.08Hz (1 and 2, read as 1)".
std::string DistinctTexts(const ParameterSurvey& s) {
    std::string text;
    // Walks runs of equal neighbours; the text at index k belongs to the value min + k, and
    // `reads` runs parallel to it.
    for (std::size_t k = 0; k < s.texts.size();) {
        std::size_t end = k + 1;
        while (end < s.texts.size() && s.texts[end] == s.texts[k]) ++end;
        text.append(text.empty() ? "" : ", ").append(s.texts[k]);
        if (end - k > 1) {
            const uint32_t first = s.min + static_cast<uint32_t>(k), last = s.min + static_cast<uint32_t>(end - 1);
            text += " (" + std::to_string(first) + (end - k == 2 ? " and " : " to ") + std::to_string(last) +
                    ", read as " + std::to_string(s.reads[k]) + ")";
        }
        k = end;
    }
    return text;
}

std::string TakesInWords(const ParameterSurvey& s) {
    switch (s.takes) {
        case Takes::Texts: return "one of " + DistinctTexts(s);
        case Takes::EffectType: return "an effect type: " + Joined(s.texts, ", ");
        case Takes::Nothing: return "nothing: the plug-in sets no value on it";
        case Takes::Number: break;
    }
    if (s.numeric) {
        // Here `texts` holds the low and high ends, so both entries must exist. Ends "0.1ms" and
        // "50.0ms" with step "0.1" give "a number from 0.1 to 50.0 ms, in steps of 0.1".
        std::string text = "a number from " + WithoutUnit(s.texts[0]) + " to " + WithoutUnit(s.texts[1]);
        if (!s.unit.empty()) text += " " + s.unit;
        if (!s.step.empty()) text += ", in steps of " + s.step;
        return text;
    }
    std::string text = s.texts[0] + " to " + s.texts[1] + " as shown";
    if (s.readsOffset)
        text += ", or a number from " + std::to_string(s.typedMin) + " to " + std::to_string(s.typedMax) + " (0 is " +
                s.zeroText + ")";
    return text;
}

std::string RefusalNote(const ParameterSurvey& s, const std::string& option, const std::string& typed,
                        const std::string& example) {
    switch (s.takes) {
        case Takes::Nothing: return "the plug-in sets no value on " + s.name;
        case Takes::EffectType:
            if (option == "--set")
                return s.name + " takes the value of an effect type (MSB * 256 + LSB, " + std::to_string(s.min) +
                       " to " + std::to_string(s.max) + "), or its name with --text";
            // The note shows only the ends of a long list, yet the suggestion is sought among all
            // the names.
            return WithSuggestion(s.name + " takes an effect type's name, one of " + Ends(s.texts), typed, s.texts);
        case Takes::Texts: {
            const std::string takes = s.name + " takes one of " + Ends(s.texts);
            const std::string suggestion = DidYouMean(typed, s.texts);
            if (!suggestion.empty()) return takes + "; " + suggestion;
            // A short list already stands whole in the note, so the example is added only where
            // the middle was left out.
            return s.texts.size() <= kShortList ? takes : takes + ", e.g. " + example;
        }
        case Takes::Number: break;
    }
    return s.name + " takes " + TakesInWords(s);
}

}  // namespace zphost

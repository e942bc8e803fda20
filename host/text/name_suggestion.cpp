#include "host/text/name_suggestion.h"

#include <algorithm>
#include <cstddef>

namespace zphost {

namespace {

// Farther than this a name is no longer a slip of the keyboard.
constexpr std::size_t kMaxLettersAway = 2;
// More than this many names read as a list, not a suggestion.
constexpr std::size_t kMaxSuggestions = 5;

char Folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string FoldCase(const std::string& s) {
    std::string folded = s;
    std::transform(folded.begin(), folded.end(), folded.begin(), Folded);
    return folded;
}

// Letters inserted, deleted, replaced, or two neighbours swapped (optimal
// string alignment), with case ignored.
std::size_t LettersAway(const std::string& a, const std::string& b) {
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
    for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t replace = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + replace});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

std::vector<std::string> CloseNames(const std::string& typed, const std::vector<std::string>& names) {
    const std::string folded = FoldCase(typed);
    std::vector<std::string> close;
    for (const std::string& name : names) {
        if (FoldCase(name) == folded && std::find(close.begin(), close.end(), name) == close.end()) close.push_back(name);
    }
    if (!close.empty()) return close;
    // In a short name two changed letters could make any name of its length.
    std::size_t best = std::min(kMaxLettersAway, folded.size() / 2);
    if (best == 0) return close;
    for (const std::string& name : names) {
        const std::size_t away = LettersAway(folded, FoldCase(name));
        if (away > best) continue;
        if (away < best) close.clear();
        best = away;
        if (std::find(close.begin(), close.end(), name) == close.end()) close.push_back(name);
    }
    return close;
}

}  // namespace

std::string DidYouMean(const std::string& typed, const std::vector<std::string>& names) {
    const std::vector<std::string> close = CloseNames(typed, names);
    if (close.empty() || close.size() > kMaxSuggestions) return {};
    std::string text = "did you mean ";
    for (std::size_t k = 0; k < close.size(); ++k) {
        if (k > 0) text += k + 1 == close.size() ? " or " : ", ";
        text += '"' + close[k] + '"';
    }
    return text + '?';
}

std::string WithSuggestion(const std::string& message, const std::string& typed, const std::vector<std::string>& names) {
    const std::string suggestion = DidYouMean(typed, names);
    return suggestion.empty() ? message : message + "; " + suggestion;
}

}  // namespace zphost

#include "host/text/name_suggestion.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace zphost {

namespace {

// Farther than this a name is no longer a slip of the keyboard.
constexpr std::size_t kMaxLettersAway = 2;
// A name begun by fewer letters is too far from being typed to be guessed.
constexpr std::size_t kShortestBeginning = 2;
// More than this many names read as a list, not a suggestion.
constexpr std::size_t kMaxSuggestions = 5;

char Folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string FoldCase(const std::string& s) {
    std::string folded = s;
    std::transform(folded.begin(), folded.end(), folded.begin(), Folded);
    return folded;
}

// Letters inserted, deleted, replaced, or two neighbours swapped (optimal
// string alignment), with case ignored; `most` + 1 for anything farther.
// Only cells within `most` of the diagonal can stay that near, and once a
// row holds none, no later row does.
std::size_t LettersAway(const std::string& a, const std::string& b, std::size_t most) {
    const std::size_t n = a.size(), m = b.size(), far = most + 1;
    // Rows i, i - 1 and i - 2 (for a swap), each m + 1 cells, in turn.
    std::vector<std::size_t> cells(3 * (m + 1), far);
    const auto row = [&](std::size_t i) { return cells.data() + (i % 3) * (m + 1); };
    for (std::size_t j = 0; j <= std::min(m, most); ++j) row(0)[j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        std::size_t* d = row(i);
        const std::size_t* up = row(i - 1);
        const std::size_t* upTwo = row(i + 1);  // row i - 2
        std::fill(d, d + m + 1, far);
        std::size_t nearest = far;
        for (std::size_t j = i > most ? i - most : 0; j <= std::min(m, i + most); ++j) {
            std::size_t cell = i;
            if (j > 0) {
                const std::size_t replace = a[i - 1] == b[j - 1] ? 0 : 1;
                cell = std::min({up[j] + 1, d[j - 1] + 1, up[j - 1] + replace});
                if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                    cell = std::min(cell, upTwo[j - 2] + 1);
            }
            d[j] = std::min(cell, far);
            nearest = std::min(nearest, d[j]);
        }
        if (nearest == far) return far;
    }
    return row(n)[m];
}

bool SameFolded(const std::string& folded, const std::string& name) {
    if (name.size() != folded.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (Folded(name[i]) != folded[i]) return false;
    }
    return true;
}

// The one name that begins as the text does ("Reverb" of "Reverb
// Parameter"); none where several do, as any of them could be meant.
std::vector<std::string> Beginning(const std::string& folded, const std::vector<std::string>& names) {
    std::vector<std::string> begun;
    if (folded.size() < kShortestBeginning) return begun;
    for (const std::string& name : names) {
        if (name.size() > folded.size() && SameFolded(folded, name.substr(0, folded.size())) &&
            std::find(begun.begin(), begun.end(), name) == begun.end())
            begun.push_back(name);
    }
    if (begun.size() > 1) begun.clear();
    return begun;
}

std::vector<std::string> CloseNames(const std::string& typed, const std::vector<std::string>& names) {
    const std::string folded = FoldCase(typed);
    std::vector<std::string> close;
    for (const std::string& name : names) {
        if (SameFolded(folded, name) && std::find(close.begin(), close.end(), name) == close.end())
            close.push_back(name);
    }
    if (!close.empty()) return close;
    // In a short name two changed letters could make any name of its length.
    std::size_t best = std::min(kMaxLettersAway, folded.size() / 2);
    if (best == 0) return close;
    for (const std::string& name : names) {
        // Each letter more or fewer is one away: a name of another length
        // is passed over at once, however long the text typed.
        if (std::max(name.size(), folded.size()) - std::min(name.size(), folded.size()) > best) continue;
        const std::size_t away = LettersAway(folded, FoldCase(name), best);
        if (away > best) continue;
        if (away < best) close.clear();
        best = away;
        if (std::find(close.begin(), close.end(), name) == close.end()) close.push_back(name);
    }
    if (close.empty()) return Beginning(folded, names);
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

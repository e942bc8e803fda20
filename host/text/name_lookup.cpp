/*
 * Compares the typed name with the whole list before deciding, so that a name shared by several
 * entries ends in an error and not in the first hit.
 */
#include "host/text/name_lookup.h"

#include <algorithm>

#include "host/text/name_suggestion.h"

namespace zphost {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes must be found equal first, since std::equal reads as many letters of `b` as `a`
    // has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::optional<std::size_t> FindByName(const std::vector<std::string>& names, const std::string& typed,
                                      const std::string& what, std::string& error) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (SameIgnoringCase(names[i], typed)) found.push_back(i);
    }
    if (found.size() == 1) return found[0];
    if (found.empty()) {
        error = WithSuggestion("no " + what + " is named \"" + typed + "\"", typed, names);
        return std::nullopt;
    }
    std::string indexes;
    for (std::size_t k = 0; k < found.size(); ++k) {
        // Three indexes read "1, 4 and 9"; two have no comma, as in "3 and 7".
        if (k > 0) indexes += k + 1 == found.size() ? " and " : ", ";
        indexes += std::to_string(found[k]);
    }
    error = what + "s " + indexes + " are " + (found.size() == 2 ? "both " : "all ") + "named \"" + typed +
            "\": give the index";
    return std::nullopt;
}

}  // namespace zphost

// Finding a record by its parameter's name: one name, case ignored; a name
// that matches nothing gets a suggestion, and one that several records
// share is refused with their indexes, since zphost never picks for you.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/text/name_lookup.h"
#include "host/text/name_suggestion.h"

namespace {

struct LookupCase {
    const char* name;
    std::vector<std::string> names;
    const char* typed;
    std::optional<std::size_t> found;
    const char* error;  // when nothing is found
};

const std::vector<std::string> kDelayLcr = {"EffectType", "Connect", "Part", "Lch Delay", "Rch Delay"};

const LookupCase kLookups[] = {
    // name                 names       typed         found  error
    {"AsShown",             kDelayLcr, "Lch Delay",  3,     ""},
    {"CaseIgnored",         kDelayLcr, "lch DELAY",  3,     ""},
    {"OneLetterOff",        kDelayLcr, "Lch Dlay",   {},    "no record is named \"Lch Dlay\"; did you mean \"Lch Delay\"?"},
    {"CloseToTwo",          kDelayLcr, "Xch Delay",  {},
     "no record is named \"Xch Delay\"; did you mean \"Lch Delay\" or \"Rch Delay\"?"},
    {"FarFromEveryName",    kDelayLcr, "Feedback",   {},    "no record is named \"Feedback\""},
    {"SharedByTwo",         {"EffectType", "Level", "Pan", "level"}, "Level", {},
     "records 1 and 3 are both named \"Level\": give the index"},
    {"SharedByThree",       {"Level", "Level", "LEVEL"}, "level", {},
     "records 0, 1 and 2 are all named \"level\": give the index"},
};

class NameLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(NameLookup, FindsOneNameOrSaysWhyNot) {
    const LookupCase& c = GetParam();
    std::string error;
    EXPECT_EQ(zphost::FindByName(c.names, c.typed, "record", error), c.found);
    EXPECT_EQ(error, c.error);
}

INSTANTIATE_TEST_SUITE_P(Zphost, NameLookup, ::testing::ValuesIn(kLookups),
                         [](const auto& info) { return std::string(info.param.name); });

// How far a typed name is from each name: letters inserted, deleted,
// replaced or two neighbours swapped, each one away; more than two is no
// slip, and nothing is suggested for a long text far from every name.
struct SuggestionCase {
    const char* name;
    std::string typed;
    const char* suggestion;
};

const SuggestionCase kSuggestions[] = {
    // name               typed                            suggestion
    {"Swapped",          "Lhc Delay",                     "did you mean \"Lch Delay\"?"},
    {"SwappedAtTheEnd",  "Lch Delya",                     "did you mean \"Lch Delay\"?"},
    {"OneMore",          "Lch Delays",                    "did you mean \"Lch Delay\"?"},
    {"TwoFewer",         "ch Dela",                       "did you mean \"Lch Delay\" or \"Rch Delay\"?"},
    {"TwoMore",          "PartXY",                        "did you mean \"Part\"?"},
    {"ThreeMore",        "PartXYZ",                       ""},
    {"LongText",         std::string(300, 'x'),           ""},
    {"NameAndLongTail",  "Lch Delay" + std::string(200, ' '), ""},
};

class NameSuggestion : public ::testing::TestWithParam<SuggestionCase> {};

TEST_P(NameSuggestion, NamesOnlyThoseOneOrTwoLettersAway) {
    const SuggestionCase& c = GetParam();
    EXPECT_EQ(zphost::DidYouMean(c.typed, kDelayLcr), c.suggestion);
}

INSTANTIATE_TEST_SUITE_P(Zphost, NameSuggestion, ::testing::ValuesIn(kSuggestions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The categories the page's voice lists are grouped in: the GM families
// held against their record in tests/data, and the XG list's banks of their
// own (SFX voices, SFX kits, drum kits) each a category apart.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/xg/xg_voice_categories.h"
#include "host/xg/xg_voices.h"
#include "tests/command_run.h"

namespace zpxg::testing {
namespace {

using zphost::XgVoiceCategories;
using zphost::XgVoiceCategoryOf;

// Holds the voice categories against a text record of families, each a first and last program,
// both inclusive, and a name. The families must stand in the order of the first categories, since
// one index from XgVoiceCategoryOf serves both lists. The second test takes one voice from each
// remaining bank and checks its category's name.
struct Family {
    int first, last;
    std::string name;
};

std::vector<Family> ReadFamilies() {
    std::ifstream in(ZPXG_GM_FAMILIES_RECORD);
    EXPECT_TRUE(in.good()) << ZPXG_GM_FAMILIES_RECORD;
    std::vector<Family> families;
    std::string text;
    while (std::getline(in, text)) {
        if (text.empty() || text[0] == '#') continue;
        const std::vector<std::string> f = Fields(text);
        EXPECT_EQ(f.size(), 3u) << text;
        // A row without three fields fails the test but is not stored, so the reading goes on
        // without indexing past its end.
        if (f.size() == 3) families.push_back({std::stoi(f[0]), std::stoi(f[1]), f[2]});
    }
    return families;
}

TEST(XgVoiceCategories, NormalVoicesAreInTheirGmFamilyWhateverTheirBank) {
    const std::vector<Family> families = ReadFamilies();
    ASSERT_EQ(families.size(), 16u);
    for (std::size_t k = 0; k < families.size(); ++k) EXPECT_EQ(XgVoiceCategories()[k].name, families[k].name);
    int normal = 0;
    for (const zphost::XgVoice& v : zphost::XgVoices()) {
        if (v.msb != zphost::kXgNormalBank) continue;
        ++normal;
        const std::size_t category = XgVoiceCategoryOf(v);
        // Fatal, as the category indexes families next; a normal voice placed in category 16 or
        // above stops here.
        ASSERT_LT(category, families.size()) << v.name;
        EXPECT_GE(v.program, families[category].first) << v.name;
        EXPECT_LE(v.program, families[category].last) << v.name;
    }
    // Program numbers run to 128 at most, so a higher count means that some program occurs more
    // than once, and an empty list cannot pass.
    EXPECT_GT(normal, 128);
}

TEST(XgVoiceCategories, TheBanksOfTheirOwnAreACategoryEach) {
    const zphost::XgVoice* sfx = nullptr;
    const zphost::XgVoice* sfxKit = nullptr;
    const zphost::XgVoice* kit = nullptr;
    for (const zphost::XgVoice& v : zphost::XgVoices()) {
        // Keeps the first voice of the bank; the pointer is used after the loop, so it relies on
        // the list's storage lasting.
        if (v.msb == zphost::kXgSfxBank && !sfx) sfx = &v;
        if (v.msb == zphost::kXgSfxKitBank && !sfxKit) sfxKit = &v;
        if (v.msb == zphost::kXgDrumKitBank && !kit) kit = &v;
    }
    ASSERT_TRUE(sfx && sfxKit && kit);
    EXPECT_EQ(XgVoiceCategories()[XgVoiceCategoryOf(*sfx)].name, "SFX Voices");
    EXPECT_EQ(XgVoiceCategories()[XgVoiceCategoryOf(*sfxKit)].name, "SFX Kits");
    EXPECT_EQ(XgVoiceCategories()[XgVoiceCategoryOf(*kit)].name, "Drum Kits");
    // The 16 families and these three make 19.
    EXPECT_EQ(XgVoiceCategories().size(), 19u);
}

}  // namespace
}  // namespace zpxg::testing

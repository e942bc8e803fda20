// What the host asks before anything else: name, identifier and groups.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "plugin/abi.h"

namespace {

// Checks the entry points a host can call without a record or a dialog: fixed texts, the
// identifier, and the group list read by index. The count bounds the indices, and each valid index
// yields a name and stores an id through the pointer.
TEST(Identity, NameAndCopyrightAreStableTexts) {
    const char* name = zpGetPluginName();
    EXPECT_STREQ(name, "Zorvik Plugin for XG beta 2");
    EXPECT_EQ(zpGetPluginName(), name) << "the same pointer every time";
    const char* copyright = zpGetCopyright();
    ASSERT_NE(copyright, nullptr);
    EXPECT_GT(std::strlen(copyright), 0u);
    EXPECT_EQ(std::strchr(copyright, '\n'), nullptr) << "one line";
    EXPECT_EQ(zpGetCopyright(), copyright);
}

TEST(Identity, GetIdWritesTwoWordsAndNothingAround) {
    // The outer words are guards. The inner ones start at values that differ from the expected 1
    // and 0, so a missing write shows.
    uint16_t words[4] = {0xEEEE, 0xBBBB, 0xCCCC, 0xEEEE};
    zpGetID(&words[1], &words[2]);
    EXPECT_EQ(words[0], 0xEEEE);
    EXPECT_EQ(words[1], 1);
    EXPECT_EQ(words[2], 0);
    EXPECT_EQ(words[3], 0xEEEE);
    zpGetID(nullptr, nullptr);  // writes nothing, and does not fail
}

TEST(Identity, ConfigDialogDoesNothing) {
    // There is no result to compare; returning from each call is the test.
    for (int32_t arg : {0, 1, -1, INT32_MAX}) zpConfigDialog(arg);
}

TEST(Identity, GroupsAsTheHostListsThem) {
    ASSERT_EQ(zpGetGroupIDs(), 15);
    struct Case { int32_t index; uint16_t id; const char* name; };
    const Case cases[] = {
        {0, 0x0004, "Master Volume"},     {1, 0x007E, "XG System ON"},
        {2, 0x0200, "Reverb Parameter"},  {3, 0x0201, "Chorus Parameter"},
        {4, 0x0210, "Variation Parameter"}, {5, 0x0220, "Insertion1 Parameter"},
        {6, 0x0221, "Insertion2 Parameter"}, {7, 0x0409, "Detune"},
        {8, 0x0411, "Dry Level"},         {14, 0x0422, "MW LFO Amp. Mod. Depth"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Reset for each case, so an id left by the previous one cannot pass.
        uint16_t id = 0;
        EXPECT_STREQ(zpGetDisplayNameOfGroupID(c.index, &id), c.name);
        EXPECT_EQ(id, c.id);
    }
}

TEST(Identity, IndexOutsideTheGroupsStoresNothing) {
    // With 15 groups, 14 is the last valid index and 15 the first beyond it.
    for (int32_t index : {-1, 15, 16, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(index);
        uint16_t id = 0xBEEF;
        EXPECT_EQ(zpGetDisplayNameOfGroupID(index, &id), nullptr);
        EXPECT_EQ(id, 0xBEEF);
    }
    EXPECT_EQ(zpGetDisplayNameOfGroupID(0, nullptr), nullptr);
}

}  // namespace

// The effect type dialog on its own: its lines, the preselected type, and
// what OK, Cancel and the close box hand back.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/effect_types.h"
#include "dialogs/Unit3.h"
#include "tests/scripted_user_fixture.h"

namespace zpxg {
namespace {

class EffectTypeDialog : public testing::WithScriptedUser {};

TEST_F(EffectTypeDialog, ListsEveryTypeInTableOrder) {
    forms::OwnerControl owner(nullptr);
    int32_t msb = 1, lsb = 0;
    auto* form = owner.CreateForm<dialogs::TForm3>(&msb, &lsb);
    EXPECT_EQ(form->Caption(), "Effecter");
    // The count is asserted rather than expected, since the loop below uses i both as a line of
    // the list and as an index into the table.
    ASSERT_EQ(form->ListBox1.LineCount(), kEffectTypeCount);
    for (int i = 0; i < kEffectTypeCount; ++i) {
        EXPECT_EQ(form->ListBox1.Line(i), EffectTypeTable[static_cast<std::size_t>(i)].name) << i;
    }
    EXPECT_EQ(form->ListBox1.Line(0), "HALL 1");
    EXPECT_EQ(form->ListBox1.Line(62), "Ensemble Detune");
}

TEST_F(EffectTypeDialog, PreselectsTheFirstTypeWithTheGivenNumber) {
    struct Case { const char* name; int32_t msb, lsb; int line; };
    const Case cases[] = {
        {"Hall1", 1, 0, 0},
        {"Chorus4", 65, 8, 17},
        {"Celeste4", 66, 8, 21},
        {"EnsembleDetune", 87, 0, 62},
        {"MsbOf256", 256, 0, -1},
        {"LsbOf256", 1, 256, -1},
        {"MsbWrapsNot", 1 + 256, 0, -1},
        {"NoSuchType", 0, 0, -1},
        {"Negative", -1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forms::OwnerControl owner(nullptr);
        int32_t msb = c.msb, lsb = c.lsb;
        EXPECT_EQ(owner.CreateForm<dialogs::TForm3>(&msb, &lsb)->ListBox1.ItemIndex(), c.line);
    }
}

TEST_F(EffectTypeDialog, WhatEachWayOfClosingHandsBack) {
    // A pick of -1 leaves the selection as the dialog made it. Result 1 stands for OK and 2 for
    // leaving without it. Only OK with a selected line may write to msb and lsb: 300/7 names no
    // type, so nothing is selected and OK hands the same pair back.
    struct Case { const char* name; int32_t msb, lsb; int pick; const char* close; int result; int32_t outMsb, outLsb; };
    const Case cases[] = {
        {"OkUntouched", 66, 8, -1, "OK", 1, 66, 8},
        {"OkAfterPicking", 1, 0, 2, "OK", 1, 2, 0},           // "ROOM 1"
        {"OkWithNothingSelected", 300, 7, -1, "OK", 1, 300, 7},
        {"CancelAfterPicking", 1, 0, 5, "Cancel", 2, 1, 0},
        {"CloseBoxAfterPicking", 1, 0, 5, "close", 2, 1, 0},
        {"EscapeDoesNothing", 1, 0, 5, "escape", 2, 1, 0},    // the dialog stays open until the user leaves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer has to be in place before ShowModal below, because it acts on the form while
        // the dialog is open. Capturing c by reference is fine, as the case outlives the call.
        Answer([&c](forms::Form& form) {
            if (c.pick >= 0) Get<forms::ListBox>(form, "ListBox1").UserSelect(c.pick);
            const std::string close = c.close;
            if (close == "close") {
                form.UserCloseBox();
            } else if (close == "escape") {
                form.UserPressEscape();
                // A modal result of 0 means that the dialog has not been ended, so Esc neither
                // cancels nor accepts.
                EXPECT_EQ(form.ModalResult(), 0) << "Esc is bound to no button here";
            } else {
                Get<forms::Button>(form, c.close).UserClick();
            }
        });
        forms::OwnerControl owner(nullptr);
        int32_t msb = c.msb, lsb = c.lsb;
        EXPECT_EQ(owner.CreateForm<dialogs::TForm3>(&msb, &lsb)->ShowModal(), c.result);
        EXPECT_EQ(msb, c.outMsb);
        EXPECT_EQ(lsb, c.outLsb);
    }
}

}  // namespace
}  // namespace zpxg

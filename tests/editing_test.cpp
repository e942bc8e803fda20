// Editing one record through the dialog its parameter calls for, as the host
// does it: which dialog opens, what it shows, and what reaches the record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/Unit2.h"
#include "forms/controls.h"
#include "plugin/abi.h"
#include "tests/record_fixture.h"
#include "tests/scripted_user_fixture.h"

namespace zpxg {
namespace {

using testing::RecordFixture;

// Edits records through zpEditPluginData and checks the answer, what the dialog showed and the
// bytes left behind. A test builds a RecordFixture, hands Answer a callback and then calls the
// entry point; the callback acts as the user while the dialog is open, so Answer has to come
// before the call. What the callback saw is kept in locals and checked after the call returns. The
// last tempo text outlives a dialog, so it is reset before each test to keep one test from
// changing what the next one sees.
class Editing : public testing::WithScriptedUser {
protected:
    void SetUp() override {
        WithScriptedUser::SetUp();
        dialogs::ResetLastTempoText();
    }
    // The effect type list names its button "OK", while the other two dialogs use "Button1", so
    // looking up the name is enough to serve all three.
    static void ClickOk(forms::Form& form) {
        Get<forms::Button>(form, form.FindControl("OK") ? "OK" : "Button1").UserClick();
    }
    static void ClickCancel(forms::Form& form) {
        Get<forms::Button>(form, form.FindControl("Cancel") ? "Cancel" : "Button2").UserClick();
    }
};

TEST_F(Editing, DryLevelOpensTheNumericDialog) {
    RecordFixture r(0x0411, 0, 0, 9, 0x08, 0xC2, 0x11);
    std::string caption;
    Answer([&](forms::Form& form) {
        caption = std::string(form.Caption());
        // Ten clicks take the value from 0 to 100, which still fits one seven-bit data byte, 0x64.
        for (int i = 0; i < 10; ++i) Get<forms::Button>(form, "Button4").UserClick();  // "+10"
        ClickOk(form);
    });
    EXPECT_EQ(zpEditPluginData(nullptr, r.record(), 42), 42);
    EXPECT_EQ(caption, "DryLevel");
    EXPECT_EQ(r.value(), 100u);
    EXPECT_EQ(r.valueText(), "100");
    EXPECT_EQ(r.data(0), 0x64);
}

TEST_F(Editing, ReverbTimeOpensTheListDialog) {
    RecordFixture r(0x0200, 0x01000110, 18, 9, 0x02, 0x01, 0x02);
    int lines = 0, selected = -1;
    Answer([&](forms::Form& form) {
        auto& combo = Get<forms::ComboBox>(form, "ComboBox1");
        lines = combo.LineCount();
        selected = combo.ItemIndex();
        combo.UserSelect(0);
        ClickOk(form);
    });
    EXPECT_EQ(zpEditPluginData(nullptr, r.record(), 1), 1);
    EXPECT_EQ(lines, 70);
    EXPECT_EQ(selected, 18);
    EXPECT_EQ(r.value(), 0u);
    EXPECT_EQ(r.valueText(), "0.3s");
    EXPECT_EQ(r.data(0), 0x00);
}

TEST_F(Editing, EffectTypeRecordSwitchesItsType) {
    RecordFixture r(0x0200, 0x01000200, 0x0100, 10, 0x02, 0x01, 0x00);
    int preselected = -1;
    Answer([&](forms::Form& form) {
        auto& list = Get<forms::ListBox>(form, "ListBox1");
        preselected = list.ItemIndex();
        list.UserSelect(2);  // "ROOM 1", 2/0
        ClickOk(form);
    });
    EXPECT_EQ(zpEditPluginData(nullptr, r.record(), 7), 7);
    EXPECT_EQ(preselected, 0) << "HALL 1";
    EXPECT_EQ(r.value(), 0x0200u);
    // The chosen type also replaces the upper half of the key: 0x01000200 becomes 0x02000200, and
    // the lower half 0x0200 stays.
    EXPECT_EQ(r.itemKey(), 0x02000200u);
    EXPECT_EQ(r.valueText(), "ROOM 1");
    EXPECT_EQ(r.data(0), 0x02);
    EXPECT_EQ(r.data(1), 0x00);
}

TEST_F(Editing, CancelAndCloseBoxLeaveEveryByte) {
    struct Case { const char* name; uint32_t group, key, value; uint16_t length; bool closeBox; };
    const Case cases[] = {
        {"EffectTypeCancel", 0x0200, 0x01000200, 0x0100, 10, false},
        {"EffectTypeCloseBox", 0x0200, 0x01000200, 0x0100, 10, true},
        {"ListCancel", 0x0200, 0x01000110, 18, 9, false},
        {"NumericCloseBox", 0x0411, 0, 5, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordFixture r(c.group, c.key, c.value, c.length);
        const std::vector<uint8_t> before = r.all();
        Answer([&](forms::Form& form) {
            // Where the dialog has a list of this name, a line is picked first, so that leaving
            // has a pending choice to drop. The cast gives null when the control is absent or is
            // no list.
            if (auto* list = dynamic_cast<forms::ListControl*>(form.FindControl("ListBox1"))) list->UserSelect(5);
            if (c.closeBox) form.UserCloseBox(); else ClickCancel(form);
        });
        EXPECT_EQ(zpEditPluginData(nullptr, r.record(), 7), 0);
        EXPECT_EQ(r.all(), before);
    }
}

TEST_F(Editing, OkWithATypeNamingNothingChangesNothing) {
    // The value names no type, so the list opens without a selection and OK
    // hands the same pair back.
    RecordFixture r(0x0200, 0x01000200, 0xFFFF, 10);
    const std::vector<uint8_t> before = r.all();
    int selected = 0;
    Answer([&](forms::Form& form) {
        selected = Get<forms::ListBox>(form, "ListBox1").ItemIndex();
        ClickOk(form);
    });
    // OK is clicked, yet the answer is 0 and not 7, since no value was written.
    EXPECT_EQ(zpEditPluginData(nullptr, r.record(), 7), 0);
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(r.all(), before);
}

TEST_F(Editing, RecordNothingGovernsOpensNoWindow) {
    RecordFixture r(0x0005, 0, 3);
    const std::vector<uint8_t> before = r.all();
    EXPECT_EQ(zpEditPluginData(nullptr, r.record(), 7), 0);
    // A null record is answered like one that nothing governs: with 0 and no dialog.
    EXPECT_EQ(zpEditPluginData(nullptr, nullptr, 7), 0);
    EXPECT_EQ(r.all(), before);
    EXPECT_EQ(DialogsShown(), 0);
}

TEST_F(Editing, NoOwnerWindowMeansNoDialog) {
    RecordFixture r(0x0411, 0, 3);
    const std::vector<uint8_t> before = r.all();
    // This record would normally open the numeric dialog, so the 0 below comes from the owner
    // failing. It has to be armed before the call.
    forms::headless::FailNextOwnerCreation();
    EXPECT_EQ(zpEditPluginData(nullptr, r.record(), 7), 0);
    EXPECT_EQ(r.all(), before);
    EXPECT_EQ(DialogsShown(), 0);
}

// With a code of 0 the answer can't tell OK from Cancel; only the record can. One "+10" click
// turns 3 into 13 after OK, and Cancel leaves 3.
TEST_F(Editing, ResultCodeZeroAnswersZeroEitherWay) {
    RecordFixture ok(0x0411, 0, 3), cancelled(0x0411, 0, 3);
    Answer([](forms::Form& form) {
        Get<forms::Button>(form, "Button4").UserClick();
        ClickOk(form);
    });
    EXPECT_EQ(zpEditPluginData(nullptr, ok.record(), 0), 0);
    EXPECT_EQ(ok.value(), 13u) << "the record shows that OK happened";
    Answer([](forms::Form& form) { ClickCancel(form); });
    EXPECT_EQ(zpEditPluginData(nullptr, cancelled.record(), 0), 0);
    EXPECT_EQ(cancelled.value(), 3u);
}

TEST_F(Editing, TwoEditsInARowEachMakeAndDestroyTheirWindows) {
    RecordFixture first(0x0220, 0x05000210, 3333, 10), second(0x0220, 0x05000210, 3333, 10);
    std::string tempoShown, timeShown;
    // The tempo is typed and then cancelled, yet the second dialog must still open with 140: the
    // text is remembered apart from the record.
    Answer([](forms::Form& form) {
        Get<forms::Edit>(form, "Edit2").UserType("140");
        ClickCancel(form);
    });
    EXPECT_EQ(zpEditPluginData(nullptr, first.record(), 1), 0);
    EXPECT_EQ(forms::headless::CurrentCensus().liveForms, before_.liveForms);
    Answer([&](forms::Form& form) {
        tempoShown = std::string(Get<forms::Edit>(form, "Edit2").Text());
        timeShown = std::string(Get<forms::Label>(form, "Label4").Caption());
        // "Set" takes the computed time over as the value, counted in tenths of a millisecond: 48
        // * 1250 / 140 is 428.57, shown as 428.6ms and stored as 4286.
        Get<forms::Button>(form, "Button5").UserClick();  // "Set"
        ClickOk(form);
    });
    EXPECT_EQ(zpEditPluginData(nullptr, second.record(), 1), 1);
    EXPECT_EQ(tempoShown, "140");
    EXPECT_EQ(timeShown, "428.6ms");  // 48 ticks * 1250 / 140
    EXPECT_EQ(second.value(), 4286u);
    EXPECT_EQ(second.valueText(), "428.6ms");
    EXPECT_EQ(DialogsShown(), 2);
}

}  // namespace
}  // namespace zpxg

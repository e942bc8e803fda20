// The form layer on its in-memory backend: ownership, what code and what
// a person can change, and the stored layouts of the three dialogs.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "dialogs/Unit1_layout.h"
#include "dialogs/Unit2_layout.h"
#include "dialogs/Unit3_layout.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/headless/headless_backend.h"
#include "tests/scripted_user_fixture.h"

namespace zpxg::forms {
namespace {

// Builds a small form from a constant layout and uses it to pin down how controls, owners and
// layouts behave. Spin is tied to the Count edit with a range of 1 to 9, while Free stands alone
// with 0 to 2, so arrows can be tested with and without a buddy. The form counts its events by
// slot, which lets tests tell changes made by code, which raise none, from user actions, which do.
// Later tests run the form modally and feed faulty layouts to ValidateLayout.
constexpr ControlLayout kTestControls[] = {
    {"List", ControlKind::ListBox, kOnForm, {0, 0, 10, 10}, 0, ""},
    {"Count", ControlKind::Edit, kOnForm, {0, 0, 10, 10}, 1, "5"},
    {"Spin", ControlKind::UpDown, kOnForm, {0, 0, 10, 10}, 2, "", {.min = 1, .max = 9, .position = 5, .associate = "Count"}},
    {"Free", ControlKind::UpDown, kOnForm, {0, 0, 10, 10}, 3, "", {.min = 0, .max = 2, .position = 0}},
    {"Ok", ControlKind::Button, kOnForm, {0, 0, 10, 10}, 4, "OK", {.modalResult = 1}},
    {"Quit", ControlKind::Button, kOnForm, {0, 0, 10, 10}, 5, "Cancel", {.modalResult = 2, .escapeClicks = true}},
};
constexpr FormLayout kTestLayout = {"Test", 100, 100, "font", -12, true, kTestControls};

class TestForm : public Form {
public:
    // The handlers are bound in the body because the base and the control members are already
    // built by then. The template argument is the slot in events: 0 list, 1 edit, 2 Spin, 3 Free,
    // 4 Ok. Quit is left uncounted.
    explicit TestForm(OwnerControl& owner, int* destroyed = nullptr) : Form(owner, kTestLayout), destroyed_(destroyed) {
        List.OnClick = Handler::Bind<&TestForm::Count<0>>(this);
        CountEdit.OnChange = Handler::Bind<&TestForm::Count<1>>(this);
        Spin.OnClick = Handler::Bind<&TestForm::Count<2>>(this);
        Free.OnClick = Handler::Bind<&TestForm::Count<3>>(this);
        Ok.OnClick = Handler::Bind<&TestForm::Count<4>>(this);
    }
    // Counts through a pointer because the form itself is gone when the test looks; null means
    // nobody is counting.
    ~TestForm() override {
        if (destroyed_) ++*destroyed_;
    }
    // Each control finds its layout row by this string, so it must match a name in kTestControls;
    // otherwise the control counts as unlisted.
    ListBox List{*this, "List"};
    Edit CountEdit{*this, "Count"};
    UpDown Spin{*this, "Spin"};
    UpDown Free{*this, "Free"};
    Button Ok{*this, "Ok"};
    Button Quit{*this, "Quit"};
    int events[5] = {};

private:
    // A bound handler takes no arguments and so can't tell who raised it; one instantiation per
    // slot keeps the counts apart.
    template <int N>
    void Count() { ++events[N]; }
    int* destroyed_;
};

// A test form under its own owner, built as the plug-in builds its dialogs.
struct OwnedTestForm {
    OwnerControl owner{nullptr};
    // Must stay below owner, since members are initialised in declaration order and the owner
    // makes the form. It is a reference because the owner also destroys the form.
    TestForm& form = *owner.CreateForm<TestForm>();
};

TEST(Forms, AnOwnerHoldsOneFormAndDestroysIt) {
    int destroyed = 0;
    {
        OwnerControl owner(nullptr);
        ASSERT_TRUE(owner.Created());
        ASSERT_NE(owner.CreateForm<TestForm>(&destroyed), nullptr);
        // The refused second form must leave the first one alive, which the count of 0 below
        // confirms.
        EXPECT_EQ(owner.CreateForm<TestForm>(&destroyed), nullptr) << "an owner holds one form";
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(headless::CurrentCensus().liveForms, 0);
    EXPECT_EQ(headless::CurrentCensus().liveOwners, 0);
}

TEST(Forms, ChangesFromCodeRaiseNoEvents) {
    OwnedTestForm owned;
    TestForm& form = owned.form;
    form.List.AddLine("a");
    form.List.AddLine("b");
    form.List.SetItemIndex(1);
    form.CountEdit.SetText("7");
    form.Spin.SetPosition(3);
    for (int n : form.events) EXPECT_EQ(n, 0);
    EXPECT_EQ(form.List.ItemIndex(), 1);
    form.List.SetItemIndex(2);
    EXPECT_EQ(form.List.ItemIndex(), -1) << "no such line: no selection";
}

TEST(Forms, UserActionsRaiseTheirEvents) {
    OwnedTestForm owned;
    TestForm& form = owned.form;
    form.List.AddLine("a");
    EXPECT_TRUE(form.List.UserSelect(0));
    EXPECT_FALSE(form.List.UserSelect(1));
    EXPECT_EQ(form.events[0], 1);
    EXPECT_TRUE(form.CountEdit.UserType("8"));
    EXPECT_EQ(form.events[1], 1);
}

TEST(Forms, SpinPositionStaysInRangeAsSixteenBits) {
    OwnedTestForm owned;
    TestForm& form = owned.form;
    struct Case { int32_t set; int16_t expected; };
    // The number is cut to sixteen bits before it is held to 1..9: 65536 + 3 becomes 3, where
    // clamping first would give 9.
    for (const Case& c : {Case{0, 1}, Case{10, 9}, Case{4, 4}, Case{65536 + 3, 3}, Case{-1, 1}}) {
        SCOPED_TRACE(c.set);
        form.Spin.SetPosition(c.set);
        EXPECT_EQ(form.Spin.Position(), c.expected);
    }
    // Under the old range 150 would have been held at 9, so this shows that the new limits are in
    // force.
    form.Spin.SetRange(0, 200);
    form.Spin.SetPosition(150);
    EXPECT_EQ(form.Spin.Position(), 150);
}

// The arrows step from the number typed in the buddy, brought into the
// range first: 500 typed into a 0..127 value steps down to 126.
TEST(Forms, ArrowsStepFromATypedNumberBroughtIntoRange) {
    struct Case {
        const char* typed;
        bool up;
        bool moves;
        int16_t position;
        const char* buddy;
    };
    const Case kCases[] = {
        // typed  up     moves  position buddy
        {"500",   false, true,  126,     "126"},
        {"500",   true,  false, 127,     "500"},  // held at 127, which is the end
        {"-5",    true,  true,  1,       "1"},
        {"-5",    false, false, 0,       "-5"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.typed) + (c.up ? " up" : " down"));
        // A new form for each case keeps the typed text and the position of one case out of the
        // next.
        OwnedTestForm owned;
        TestForm& form = owned.form;
        form.Spin.SetRange(0, 127);
        ASSERT_TRUE(form.CountEdit.UserType(c.typed));
        // "-5" is brought to 0 first. Up then moves to 1 and rewrites the buddy; down finds itself
        // at the end and returns false, leaving the position at 0 but the typed "-5" in the buddy.
        EXPECT_EQ(form.Spin.UserArrow(c.up), c.moves);
        EXPECT_EQ(form.Spin.Position(), c.position);
        EXPECT_EQ(form.CountEdit.Text(), c.buddy);
    }
}

TEST(Forms, ArrowsStopAtTheEndsWithoutAnEvent) {
    OwnedTestForm owned;
    TestForm& form = owned.form;
    // Free starts at its lower end, 0, so down is refused. Two steps up reach 2 and the third is
    // refused, which leaves two events for four presses.
    EXPECT_FALSE(form.Free.UserArrow(false));
    EXPECT_EQ(form.events[3], 0);
    EXPECT_TRUE(form.Free.UserArrow(true));
    EXPECT_TRUE(form.Free.UserArrow(true));
    EXPECT_FALSE(form.Free.UserArrow(true));
    EXPECT_EQ(form.Free.Position(), 2);
    EXPECT_EQ(form.events[3], 2);
}

TEST(Forms, AssociatedSpinStepsFromTheTypedNumber) {
    OwnedTestForm owned;
    TestForm& form = owned.form;
    // The spin still stands at 5 from the layout, so reaching 8 and not 6 shows that the step
    // starts from the typed 7.
    form.CountEdit.UserType("7");
    EXPECT_TRUE(form.Spin.UserArrow(true));
    EXPECT_EQ(form.Spin.Position(), 8);
    EXPECT_EQ(form.CountEdit.Text(), "8");
    // One change comes from typing "7" and the other from the arrow writing "8".
    EXPECT_EQ(form.events[1], 2) << "the text changed by the arrow raises the edit's change";
    form.CountEdit.UserType("9");
    EXPECT_FALSE(form.Spin.UserArrow(true)) << "9 is the top";
    EXPECT_EQ(form.CountEdit.Text(), "9");
}

class ShowModal : public zpxg::testing::WithScriptedUser {};

TEST_F(ShowModal, ButtonsEscapeAndCloseBoxGiveTheirResults) {
    struct Case { const char* name; void (*act)(TestForm&); int result; };
    // Ok and Quit give the modalResult of their layout rows, 1 and 2. Esc gives 2 through Quit's
    // escapeClicks, and the close box gives 2 as well. In the last case the callback returns with
    // the form still open, and ShowModal must end with 2 all the same.
    const Case cases[] = {
        {"Ok", [](TestForm& f) { f.Ok.UserClick(); }, 1},
        {"Cancel", [](TestForm& f) { f.Quit.UserClick(); }, 2},
        {"Escape", [](TestForm& f) { f.UserPressEscape(); }, 2},
        {"CloseBox", [](TestForm& f) { f.UserCloseBox(); }, 2},
        {"LeftOpen", [](TestForm&) {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An owner holds one form, so each case needs its own.
        OwnerControl owner(nullptr);
        auto* form = owner.CreateForm<TestForm>();
        Answer([&](Form& f) { c.act(static_cast<TestForm&>(f)); });
        EXPECT_EQ(form->ShowModal(), c.result);
    }
}

// Uses plain TEST so that no scripted user is installed; ShowModal must then return by itself and
// not wait for input.
TEST(ShowModalAlone, WithoutAScriptedUserAFormClosesAsByItsCloseBox) {
    OwnedTestForm owned;
    TestForm& form = owned.form;
    EXPECT_EQ(form.ShowModal(), 2);
}

TEST(Layouts, TheDialogLayoutsAreWellFormed) {
    struct Case { const char* name; const FormLayout* layout; int controls; };
    const Case cases[] = {
        {"Unit1", &zpxg::dialogs::kUnit1Layout, 6},
        {"Unit2", &zpxg::dialogs::kUnit2Layout, 16},
        {"Unit3", &zpxg::dialogs::kUnit3Layout, 3},
        {"Test", &kTestLayout, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null result means no fault was found; otherwise ValidateLayout returns something
        // non-null.
        EXPECT_EQ(ValidateLayout(*c.layout), nullptr);
        EXPECT_EQ(static_cast<int>(c.layout->controls.size()), c.controls);
    }
}

// A form whose code names a control its layout lacks.
class FormWithAnUnlistedControl : public Form {
public:
    explicit FormWithAnUnlistedControl(OwnerControl& owner) : Form(owner, kTestLayout) {}
    Button Ok{*this, "Ok"};
    Button Missing{*this, "Missing"};
};

TEST(Layouts, AControlMissingFromTheLayoutIsCounted) {
    OwnerControl owner(nullptr);
    // Creation still succeeds with the unlisted control. Ok has a row in the layout, so Missing
    // alone makes up the count of 1.
    EXPECT_EQ(owner.CreateForm<FormWithAnUnlistedControl>()->UnlistedControls(), 1);
    OwnedTestForm listed;
    EXPECT_EQ(listed.form.UnlistedControls(), 0);
}

TEST(Layouts, ValidationFindsFaults) {
    // Each table below is meant to break one rule, with the rest kept in order so that another
    // check doesn't hide it. The labels here, for example, share a name but have no tab stop that
    // could clash.
    constexpr ControlLayout dupName[] = {{"A", ControlKind::Label, kOnForm, {}, kNoTabStop, ""},
                                         {"A", ControlKind::Label, kOnForm, {}, kNoTabStop, ""}};
    // The parent does exist, but its row follows the child's; a parent has to be listed first.
    constexpr ControlLayout lateParent[] = {{"A", ControlKind::Label, "Box", {}, kNoTabStop, ""},
                                            {"Box", ControlKind::GroupBox, kOnForm, {}, 0, ""}};
    constexpr ControlLayout dupTab[] = {{"A", ControlKind::Button, kOnForm, {}, 1, ""},
                                        {"B", ControlKind::Button, kOnForm, {}, 1, ""}};
    // The tab positions differ, so the second escape button is what gets rejected.
    constexpr ControlLayout twoEsc[] = {{"A", ControlKind::Button, kOnForm, {}, 0, "", {.escapeClicks = true}},
                                        {"B", ControlKind::Button, kOnForm, {}, 1, "", {.escapeClicks = true}}};
    constexpr ControlLayout badBuddy[] = {{"A", ControlKind::UpDown, kOnForm, {}, 0, "", {.associate = "Z"}}};
    // One row more than the limit. The names are all different, so the size is at fault and not a
    // duplicate.
    std::array<ControlLayout, kMaxLayoutRows + 1> tooMany{};
    const char* names[] = {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r11", "r12",
                           "r13", "r14", "r15", "r16", "r17", "r18", "r19", "r20", "r21", "r22", "r23", "r24"};
    // Ties the 25 names to a limit of 24 rows; if the limit changes, the build stops until the
    // list is adjusted.
    static_assert(sizeof names / sizeof names[0] == kMaxLayoutRows + 1);
    for (std::size_t i = 0; i < tooMany.size(); ++i) tooMany[i] = {names[i], ControlKind::Label, kOnForm, {}, kNoTabStop, ""};
    struct Case { const char* name; std::span<const ControlLayout> controls; };
    const Case cases[] = {{"DuplicateName", dupName}, {"ParentAfterChild", lateParent},
                          {"DuplicateTab", dupTab}, {"TwoEscapeButtons", twoEsc}, {"UnknownAssociate", badBuddy},
                          {"MoreRowsThanAFormHolds", tooMany}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FormLayout layout{"x", 1, 1, "f", -12, true, c.controls};
        // Checks only that some fault is reported, not which one.
        EXPECT_NE(ValidateLayout(layout), nullptr);
    }
}

}  // namespace
}  // namespace zpxg::forms

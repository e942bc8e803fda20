// The parameter choice dialog and the numeric dialog, shown on the in-memory
// backend to a scripted person who reads the controls, picks lines, types,
// clicks arrows and buttons, and closes the dialog.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/Unit1.h"
#include "dialogs/Unit1_layout.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit2_layout.h"
#include "forms/form.h"
#include "forms/headless/headless_backend.h"
#include "forms/layout.h"

namespace zpxg::dialogs {
namespace {

// Does what the test says, on whatever form is shown.
class StepUser final : public forms::headless::FormDriver {
public:
    std::function<void(forms::Form&)> steps;
    void Drive(forms::Form& form) override {
        if (steps) steps(form);
    }
};

// Each test starts as after loading the library: no remembered tempo, and
// ends with every owner and form it made destroyed.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLastTempoText();
        before_ = forms::headless::CurrentCensus();
        forms::headless::SetFormDriver(&user_);
    }
    void TearDown() override {
        forms::headless::SetFormDriver(nullptr);
        ResetLastTempoText();
        const forms::headless::Census after = forms::headless::CurrentCensus();
        EXPECT_EQ(after.liveOwners, before_.liveOwners) << "an owner control was left behind";
        EXPECT_EQ(after.liveForms, before_.liveForms) << "a form was left behind";
    }

    // Builds the dialog under its own owner as editing does, shows it to the
    // user, who runs `steps`, and destroys it with the owner. The result of
    // ShowModal.
    template <class Dialog>
    int Show(const ParamDescriptor& d, int32_t& value, std::function<void(Dialog&)> steps) {
        forms::OwnerControl owner(nullptr);
        EXPECT_TRUE(owner.Created());
        auto* dialog = owner.CreateForm<Dialog>(&d, &value);  // the owner destroys it
        user_.steps = [&](forms::Form& form) {
            auto* shown = dynamic_cast<Dialog*>(&form);
            ASSERT_EQ(shown, dialog);
            if (steps) steps(*shown);
        };
        const int result = dialog->ShowModal();
        user_.steps = nullptr;
        return result;
    }

    StepUser user_;
    forms::headless::Census before_;
};

template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

std::vector<std::string> LinesOf(const forms::ListControl& list) {
    std::vector<std::string> lines;
    for (int k = 0; k < list.LineCount(); ++k) lines.emplace_back(list.Line(k));
    return lines;
}

int LineNamed(const forms::ListControl& list, std::string_view text) {
    for (int k = 0; k < list.LineCount(); ++k) {
        if (list.Line(k) == text) return k;
    }
    ADD_FAILURE() << "no line " << text;
    return -1;
}

// ---------------------------------------------------------------------------
// Stored layouts, as the two dialogs are drawn.

struct LayoutRow {
    const char* name;
    forms::ControlKind kind;
    const char* parent;  // null: on the form
    int left, top, width, height;
    int tab;  // -1: no tab stop
    const char* text;
};

using K = forms::ControlKind;

//                                 name         kind         parent        left  top  w    h    tab text
constexpr std::array<LayoutRow, 6> kForm1Rows = {{
    {"Label1",    K::Label,    nullptr,       8,   8, 185,  12, -1, "Label1"},
    {"ComboBox1", K::ComboBox, nullptr,      24,  24, 161,  20,  0, ""},
    {"UpDown1",   K::UpDown,   nullptr,     184,  24,  12,  18,  3, ""},
    {"Label2",    K::Label,    nullptr,     208,  32,  33,  12, -1, "Label2"},
    {"Button1",   K::Button,   nullptr,     280,   8,  75,  25,  1, "OK"},
    {"Button2",   K::Button,   nullptr,     280,  40,  75,  25,  2, "Cancel"},
}};
static_assert(kForm1Rows.size() == 6);

//                                  name         kind         parent        left  top  w    h    tab text
constexpr std::array<LayoutRow, 16> kForm2Rows = {{
    {"Label1",    K::Label,    nullptr,       8,   8, 209,  12, -1, "Label1"},
    {"Edit1",     K::Edit,     nullptr,      16,  24, 177,  20,  0, "0"},
    {"UpDown1",   K::UpDown,   nullptr,     193,  24,  12,  20,  1, ""},
    {"Label2",    K::Label,    nullptr,     144,  48,  57,  12, -1, "Label2"},
    {"Button1",   K::Button,   nullptr,     296,   8,  75,  25,  2, "OK"},
    {"Button2",   K::Button,   nullptr,     296,  40,  75,  25,  3, "Cancel"},
    {"Button3",   K::Button,   nullptr,     208,  24,  33,  25,  4, "-10"},
    {"Button4",   K::Button,   nullptr,     248,  24,  33,  25,  5, "+10"},
    {"GroupBox1", K::GroupBox, nullptr,      16,  72, 273, 105,  6, "Calc for Delay Time"},
    {"Label3",    K::Label,    "GroupBox1",   8,  16,  34,  12, -1, "Tempo"},
    {"Edit2",     K::Edit,     "GroupBox1",  16,  32,  65,  20,  1, "120"},
    {"UpDown2",   K::UpDown,   "GroupBox1",  81,  32,  11,  20,  2, ""},
    {"Label5",    K::Label,    "GroupBox1",   8,  64,  25,  12, -1, "Time"},
    {"Label4",    K::Label,    "GroupBox1",  16,  80,  41,  12, -1, "0.0"},
    {"ListBox1",  K::ListBox,  "GroupBox1",  96,  16, 121,  81,  0, ""},
    {"Button5",   K::Button,   "GroupBox1", 224,  16,  41,  25,  3, "Set"},
}};
static_assert(kForm2Rows.size() == 16);

const forms::ControlLayout* RowNamed(const forms::FormLayout& layout, std::string_view name) {
    for (const forms::ControlLayout& c : layout.controls) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

template <std::size_t N>
void ExpectRows(const forms::FormLayout& layout, const std::array<LayoutRow, N>& rows) {
    EXPECT_EQ(forms::ValidateLayout(layout), nullptr);
    ASSERT_EQ(layout.controls.size(), N);
    for (const LayoutRow& want : rows) {
        SCOPED_TRACE(want.name);
        const forms::ControlLayout* got = RowNamed(layout, want.name);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->kind, want.kind);
        EXPECT_EQ(std::string(got->parent ? got->parent : "(form)"), std::string(want.parent ? want.parent : "(form)"));
        EXPECT_EQ(got->bounds.left, want.left);
        EXPECT_EQ(got->bounds.top, want.top);
        EXPECT_EQ(got->bounds.width, want.width);
        EXPECT_EQ(got->bounds.height, want.height);
        EXPECT_EQ(got->tabOrder, want.tab);
        EXPECT_EQ(std::string(got->text ? got->text : ""), want.text);
    }
}

// The face "ＭＳ Ｐゴシック" in UTF-8.
constexpr std::string_view kMsPGothic =
    "\xEF\xBC\xAD\xEF\xBC\xB3\x20\xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF";

TEST(DialogLayout, ParameterChoiceDialog) {
    ExpectRows(kUnit1Layout, kForm1Rows);
    EXPECT_EQ(std::string(kUnit1Layout.caption), "Edit a Parameter");
    EXPECT_EQ(kUnit1Layout.clientWidth, 369);
    EXPECT_EQ(kUnit1Layout.clientHeight, 76);
    EXPECT_EQ(kUnit1Layout.fontFace, kMsPGothic);
    EXPECT_EQ(kUnit1Layout.fontHeight, -12);
    EXPECT_TRUE(kUnit1Layout.shiftJisCharset);

    const auto& spin = RowNamed(kUnit1Layout, "UpDown1")->settings;
    EXPECT_EQ(spin.min, 0);
    EXPECT_EQ(spin.max, 100);
    EXPECT_EQ(spin.position, 0);
    EXPECT_EQ(spin.associate, nullptr);
    EXPECT_EQ(RowNamed(kUnit1Layout, "ComboBox1")->settings.itemHeight, 12);
    EXPECT_EQ(RowNamed(kUnit1Layout, "Button1")->settings.modalResult, 1);
    EXPECT_FALSE(RowNamed(kUnit1Layout, "Button1")->settings.escapeClicks);
    EXPECT_EQ(RowNamed(kUnit1Layout, "Button2")->settings.modalResult, 2);
    EXPECT_TRUE(RowNamed(kUnit1Layout, "Button2")->settings.escapeClicks);
}

TEST(DialogLayout, NumericDialog) {
    ExpectRows(kUnit2Layout, kForm2Rows);
    EXPECT_EQ(std::string(kUnit2Layout.caption), "Edit a parameter");
    EXPECT_EQ(kUnit2Layout.clientWidth, 384);
    EXPECT_EQ(kUnit2Layout.clientHeight, 199);
    EXPECT_EQ(kUnit2Layout.fontFace, kMsPGothic);
    EXPECT_EQ(kUnit2Layout.fontHeight, -12);
    EXPECT_TRUE(kUnit2Layout.shiftJisCharset);

    const auto& value = RowNamed(kUnit2Layout, "UpDown1")->settings;
    EXPECT_EQ(value.min, 0);
    EXPECT_EQ(value.max, 100);
    EXPECT_EQ(value.position, 0);
    EXPECT_EQ(value.associate, nullptr);
    const auto& tempo = RowNamed(kUnit2Layout, "UpDown2")->settings;
    EXPECT_EQ(tempo.min, 1);
    EXPECT_EQ(tempo.max, 300);
    EXPECT_EQ(tempo.position, 120);
    EXPECT_EQ(std::string(tempo.associate ? tempo.associate : ""), "Edit2");
    EXPECT_TRUE(RowNamed(kUnit2Layout, "Edit1")->settings.readOnly);
    EXPECT_FALSE(RowNamed(kUnit2Layout, "Edit2")->settings.readOnly);
    EXPECT_EQ(RowNamed(kUnit2Layout, "ListBox1")->settings.itemHeight, 12);
    EXPECT_EQ(RowNamed(kUnit2Layout, "Button1")->settings.modalResult, 1);
    EXPECT_EQ(RowNamed(kUnit2Layout, "Button2")->settings.modalResult, 2);
    EXPECT_TRUE(RowNamed(kUnit2Layout, "Button2")->settings.escapeClicks);
    for (const char* plain : {"Button3", "Button4", "Button5"}) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(RowNamed(kUnit2Layout, plain)->settings.modalResult, 0);
        EXPECT_FALSE(RowNamed(kUnit2Layout, plain)->settings.escapeClicks);
    }
}

// Every row of a layout is a control of the form and every control of the
// form has a row, so a control named other than its row is caught.
TEST_F(DialogTest, EveryLayoutRowIsAControlOfItsForm) {
    const ParamDescriptor table{1, 0, 1, 0, 13, "", "Connect"};
    const ParamDescriptor numeric{1, 0, 127, 64, DisplayType::Plain, "", "Level"};
    int32_t value = 0;
    auto expectAll = [](forms::Form& form) {
        EXPECT_EQ(form.UnlistedControls(), 0) << "controls missing from the layout";
        for (int row = 0; row < form.ControlCount(); ++row) {
            const char* name = form.Layout().controls[static_cast<std::size_t>(row)].name;
            SCOPED_TRACE(name);
            ASSERT_NE(form.ControlAt(row), nullptr);
            EXPECT_EQ(std::string(form.ControlAt(row)->Name()), name);
        }
    };
    Show<TForm1>(table, value, [&](TForm1& f) { expectAll(f); });
    Show<TForm2>(numeric, value, [&](TForm2& f) { expectAll(f); });
}

// ---------------------------------------------------------------------------
// The parameter choice dialog.

// Entries 34 to 60 of the EQ frequency table, as the value tables list them.
const std::vector<std::string> kEqFrequency34To60 = {
    "1.0k",  "1.1k",  "1.2k",  "1.4k",  "1.6k",  "1.8k",  "2.0k",  "2.2k",  "2.5k",
    "2.8k",  "3.2k",  "3.6k",  "4.0k",  "4.5k",  "5.0k",  "5.6k",  "6.3k",  "7.0k",
    "8.0k",  "9.0k",  "10.0k", "11.0k", "12.0k", "14.0k", "16.0k", "18.0k", "20.0k(THRU)",
};

// Table 2 (EQ frequencies) from entry 34: the list starts at minValue.
constexpr ParamDescriptor kEqHigh{1, 34, 60, 40, 2, "Hz", "EQ High Freq."};
// Table 13 (Connect): two texts.
constexpr ParamDescriptor kConnect{1, 0, 1, 0, 13, "", "Connect"};
// Table 9 (ratios) holds 8 texts before its end entry: a range past them
// stops at the end entry.
constexpr ParamDescriptor kRatioPastEnd{1, 0, 20, 0, 9, "", "Ratio"};
// Table 0 (LFO frequencies) fills all 128 entries, more than the spin
// button's stored maximum of 100.
constexpr ParamDescriptor kLfoFull{1, 0, 127, 0, 0, "Hz", "LFO Freq"};

struct ChoiceContentsCase {
    const char* name;
    const ParamDescriptor* d;
    int32_t in;
    int lines;
    const char* first;
    const char* last;
    int selected;  // ComboBox1's ItemIndex
    int spinMax;
    int spinPosition;
};

const ChoiceContentsCase kChoiceContents[] = {
    // name             descriptor      in   lines first        last           sel  max  pos
    {"FromMinValue",    &kEqHigh,       40,  27,   "1.0k",      "20.0k(THRU)",   6,  26,   6},
    {"InValueAtMin",    &kEqHigh,       34,  27,   "1.0k",      "20.0k(THRU)",   0,  26,   0},
    {"InValueAtMax",    &kEqHigh,       60,  27,   "1.0k",      "20.0k(THRU)",  26,  26,  26},
    {"TwoLines",        &kConnect,       1,   2,   "Insertion", "System",        1,   1,   1},
    {"StopsAtEndEntry", &kRatioPastEnd,  3,   8,   "1.0",       "20.0",          3,   7,   3},
    {"PositionAbove100",&kLfoFull,     127, 128,   "0.00",      "39.7",        127, 127, 127},
    {"InValueAboveMax", &kEqHigh,       61,  27,   "1.0k",      "20.0k(THRU)",  -1,  26,   0},
    {"InValueBelowMin", &kEqHigh,       33,  27,   "1.0k",      "20.0k(THRU)",  -1,  26,   0},
};

class ChoiceContents : public DialogTest, public ::testing::WithParamInterface<ChoiceContentsCase> {};

TEST_P(ChoiceContents, ShowsTheRangeAsLines) {
    const ChoiceContentsCase& c = GetParam();
    int32_t value = c.in;
    Show<TForm1>(*c.d, value, [&](TForm1& f) {
        EXPECT_EQ(f.Caption(), c.d->shortName);
        EXPECT_EQ(f.Label1.Caption(), c.d->shortName);
        EXPECT_EQ(f.Label2.Caption(), c.d->unit);
        ASSERT_EQ(f.ComboBox1.LineCount(), c.lines);
        EXPECT_EQ(f.ComboBox1.Line(0), c.first);
        EXPECT_EQ(f.ComboBox1.Line(c.lines - 1), c.last);
        EXPECT_EQ(f.ComboBox1.ItemIndex(), c.selected);
        EXPECT_EQ(f.UpDown1.Min(), 0);
        EXPECT_EQ(f.UpDown1.Max(), c.spinMax);
        EXPECT_EQ(f.UpDown1.Position(), c.spinPosition);
    });
}

INSTANTIATE_TEST_SUITE_P(Form1, ChoiceContents, ::testing::ValuesIn(kChoiceContents),
                         CaseName<ChoiceContentsCase>);

// Line k stands for minValue + k: every line of a 34..60 list, picked and
// confirmed, writes 34 + k.
TEST_F(DialogTest, ChoiceListLineKWritesMinPlusK) {
    int32_t value = kEqHigh.defaultValue;
    Show<TForm1>(kEqHigh, value, [&](TForm1& f) { EXPECT_EQ(LinesOf(f.ComboBox1), kEqFrequency34To60); });
    for (int k = 0; k < 27; ++k) {
        SCOPED_TRACE("line " + std::to_string(k));
        value = 40;
        const int result = Show<TForm1>(kEqHigh, value, [&](TForm1& f) {
            ASSERT_TRUE(f.ComboBox1.UserSelect(k));
            f.Button1.UserClick();
        });
        EXPECT_EQ(result, forms::kModalOk);
        EXPECT_EQ(value, 34 + k);
    }
}

struct ChoiceActionCase {
    const char* name;
    int32_t in;
    void (*act)(TForm1&);
    int result;
    int32_t out;  // the caller's int afterwards
};

// Every case runs on the 34..60 EQ list, where line k is the value 34 + k.
const ChoiceActionCase kChoiceActions[] = {
    {"OkWithoutChange", 40, [](TForm1& f) { f.Button1.UserClick(); }, 1, 40},
    {"PickMovesSpin", 40,
     [](TForm1& f) {
         ASSERT_TRUE(f.ComboBox1.UserSelect(10));
         EXPECT_EQ(f.UpDown1.Position(), 10);
         f.Button1.UserClick();
     },
     1, 44},
    {"UpArrowNextLine", 40,
     [](TForm1& f) {
         ASSERT_TRUE(f.UpDown1.UserArrow(true));
         EXPECT_EQ(f.ComboBox1.ItemIndex(), 7);
         f.Button1.UserClick();
     },
     1, 41},
    {"DownArrowPreviousLine", 40,
     [](TForm1& f) {
         ASSERT_TRUE(f.UpDown1.UserArrow(false));
         EXPECT_EQ(f.ComboBox1.ItemIndex(), 5);
         f.Button1.UserClick();
     },
     1, 39},
    // The arrow steps from the picked line, not from the first selection.
    {"PickThenUpArrow", 40,
     [](TForm1& f) {
         ASSERT_TRUE(f.ComboBox1.UserSelect(20));
         ASSERT_TRUE(f.UpDown1.UserArrow(true));
         EXPECT_EQ(f.ComboBox1.ItemIndex(), 21);
         f.Button1.UserClick();
     },
     1, 55},
    {"UpArrowAtLastLine", 60,
     [](TForm1& f) {
         EXPECT_FALSE(f.UpDown1.UserArrow(true));
         EXPECT_EQ(f.ComboBox1.ItemIndex(), 26);
         EXPECT_EQ(f.UpDown1.Position(), 26);
         f.Button1.UserClick();
     },
     1, 60},
    {"DownArrowAtFirstLine", 34,
     [](TForm1& f) {
         EXPECT_FALSE(f.UpDown1.UserArrow(false));
         EXPECT_EQ(f.ComboBox1.ItemIndex(), 0);
         f.Button1.UserClick();
     },
     1, 34},
    {"CancelAfterPick", 40,
     [](TForm1& f) {
         f.ComboBox1.UserSelect(10);
         f.Button2.UserClick();
     },
     2, 40},
    {"EscAfterPick", 40,
     [](TForm1& f) {
         f.ComboBox1.UserSelect(10);
         f.UserPressEscape();
     },
     2, 40},
    {"CloseBoxAfterPick", 40,
     [](TForm1& f) {
         f.ComboBox1.UserSelect(10);
         f.UserCloseBox();
     },
     2, 40},
    {"LeftOpen", 40, [](TForm1& f) { f.ComboBox1.UserSelect(10); }, 2, 40},
    // Out of range: no line is selected, and OK keeps the caller's value
    // rather than writing minValue - 1.
    {"OutOfRangeOk", 61,
     [](TForm1& f) {
         EXPECT_EQ(f.ComboBox1.ItemIndex(), -1);
         f.Button1.UserClick();
     },
     1, 61},
    {"OutOfRangeThenPick", 61,
     [](TForm1& f) {
         f.ComboBox1.UserSelect(2);
         f.Button1.UserClick();
     },
     1, 36},
};

class ChoiceActions : public DialogTest, public ::testing::WithParamInterface<ChoiceActionCase> {};

TEST_P(ChoiceActions, WritesOnlyOnOk) {
    const ChoiceActionCase& c = GetParam();
    int32_t value = c.in;
    EXPECT_EQ(Show<TForm1>(kEqHigh, value, c.act), c.result);
    EXPECT_EQ(value, c.out);
}

INSTANTIATE_TEST_SUITE_P(Form1, ChoiceActions, ::testing::ValuesIn(kChoiceActions), CaseName<ChoiceActionCase>);

// ---------------------------------------------------------------------------
// The numeric dialog.

// A delay in tenths of a millisecond, the calculator's own unit.
constexpr ParamDescriptor kDelay{2, 1, 14860, 3000, DisplayType::Tenths, "ms", "Delay Time"};
// A level: "Set" applies here too, limited to the range.
constexpr ParamDescriptor kLevel{1, 0, 127, 64, DisplayType::Plain, "", "Dry Level"};
constexpr ParamDescriptor kGain{1, 52, 76, 64, DisplayType::Offset64, "dB", "EQ Gain"};

// The note lengths in list order: 192 ticks to a whole note.
const std::vector<std::string> kNoteLines = {
    "L1", "L2", "L2.", "L2/3", "L4", "L4.", "L4/3", "L8", "L8.", "L8/3", "L16", "L16.", "L16/3", "L32", "L32.",
};

TEST_F(DialogTest, NumericDialogFirstShown) {
    int32_t value = 3000;
    Show<TForm2>(kDelay, value, [](TForm2& f) {
        EXPECT_EQ(f.Caption(), "Delay Time");
        EXPECT_EQ(f.Label1.Caption(), "Delay Time");
        EXPECT_EQ(f.Label2.Caption(), "ms");
        EXPECT_EQ(f.UpDown1.Min(), 1);
        EXPECT_EQ(f.UpDown1.Max(), 14860);
        EXPECT_EQ(f.UpDown1.Position(), 3000);
        EXPECT_EQ(f.Edit1.Text(), "300.0");
        EXPECT_EQ(f.GroupBox1.Caption(), "Calc for Delay Time");
        EXPECT_EQ(f.Label3.Caption(), "Tempo");
        EXPECT_EQ(f.Label5.Caption(), "Time");
        EXPECT_EQ(f.Edit2.Text(), "120");
        EXPECT_EQ(f.UpDown2.Min(), 1);
        EXPECT_EQ(f.UpDown2.Max(), 300);
        EXPECT_EQ(f.UpDown2.Position(), 120);
        EXPECT_EQ(LinesOf(f.ListBox1), kNoteLines);
        EXPECT_EQ(f.ListBox1.ItemIndex(), 4);
        // 48 ticks at 120: 48 * 1250 / 120 = 500.
        EXPECT_EQ(f.Label4.Caption(), "500.0ms");
    });
}

struct ValueTextCase {
    const char* name;
    const ParamDescriptor* d;
    int32_t in;
    const char* edit1;  // formatted without the unit
};

const ValueTextCase kValueTexts[] = {
    // name         descriptor  in      Edit1
    {"Tenths",      &kDelay,    14860, "1486.0"},
    {"TenthsLow",   &kDelay,        5, "0.5"},
    {"Plain",       &kLevel,      127, "127"},
    {"Offset64",    &kGain,        52, "-12"},
};

class NumericValueText : public DialogTest, public ::testing::WithParamInterface<ValueTextCase> {};

TEST_P(NumericValueText, Edit1ShowsTheFormattedValue) {
    const ValueTextCase& c = GetParam();
    int32_t value = c.in;
    Show<TForm2>(*c.d, value, [&](TForm2& f) {
        EXPECT_EQ(f.Edit1.Text(), c.edit1);
        EXPECT_EQ(f.Label2.Caption(), c.d->unit);
    });
}

INSTANTIATE_TEST_SUITE_P(Form2, NumericValueText, ::testing::ValuesIn(kValueTexts), CaseName<ValueTextCase>);

struct NumericActionCase {
    const char* name;
    const ParamDescriptor* d;
    int32_t in;
    void (*act)(TForm2&);
    const char* edit1;  // Edit1 after the action, before closing
    int result;
    int32_t out;
};

void Minus10(TForm2& f) { f.Button3.UserClick(); }
void Plus10(TForm2& f) { f.Button4.UserClick(); }
void SpinUp(TForm2& f) { f.UpDown1.UserArrow(true); }
void SpinDown(TForm2& f) { f.UpDown1.UserArrow(false); }
void Nothing(TForm2&) {}

// Each case acts, then Edit1 is checked and OK pressed unless the case
// closes the dialog itself.
const NumericActionCase kNumericActions[] = {
    // name                   descriptor  in     act       Edit1    result out
    {"OkWithoutChange",       &kDelay,    3000,  Nothing,  "300.0",  1,  3000},
    {"Minus10",               &kDelay,     100,  Minus10,  "9.0",    1,    90},
    {"Plus10",                &kDelay,     100,  Plus10,   "11.0",   1,   110},
    {"Minus10StopsAtMin",     &kDelay,       5,  Minus10,  "0.1",    1,     1},
    {"Plus10StopsAtMax",      &kDelay,   14855,  Plus10,   "1486.0", 1, 14860},
    {"Minus10StopsAtZeroMin", &kLevel,       9,  Minus10,  "0",      1,     0},
    {"Plus10StopsAtMaxLevel", &kLevel,     120,  Plus10,   "127",    1,   127},
    {"SpinUp",                &kDelay,     100,  SpinUp,   "10.1",   1,   101},
    {"SpinDown",              &kGain,       64,  SpinDown, "-1",     1,    63},
    {"SpinUpAtMax",           &kLevel,     127,  SpinUp,   "127",    1,   127},
    {"SpinDownAtMin",         &kDelay,       1,  SpinDown, "0.1",    1,     1},
    {"CancelAfterPlus10",     &kDelay,     100,
     [](TForm2& f) { f.Button4.UserClick(); f.Button2.UserClick(); },            "11.0",   2,   100},
    {"EscAfterPlus10",        &kDelay,     100,
     [](TForm2& f) { f.Button4.UserClick(); f.UserPressEscape(); },              "11.0",   2,   100},
    {"CloseBoxAfterPlus10",   &kDelay,     100,
     [](TForm2& f) { f.Button4.UserClick(); f.UserCloseBox(); },                 "11.0",   2,   100},
};

class NumericActions : public DialogTest, public ::testing::WithParamInterface<NumericActionCase> {};

TEST_P(NumericActions, StepsAndCloses) {
    const NumericActionCase& c = GetParam();
    int32_t value = c.in;
    const int result = Show<TForm2>(*c.d, value, [&](TForm2& f) {
        c.act(f);
        EXPECT_EQ(f.Edit1.Text(), c.edit1);
        if (f.ModalResult() == 0) f.Button1.UserClick();
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(value, c.out);
}

INSTANTIATE_TEST_SUITE_P(Form2, NumericActions, ::testing::ValuesIn(kNumericActions), CaseName<NumericActionCase>);

struct CalculatorCase {
    const char* name;
    const char* tempo;  // typed into Edit2; null: left at "120"
    const char* note;   // line picked; null: left at L4
    const char* time;   // Label4
    const ParamDescriptor* d;
    int32_t set;        // the value after "Set"
    const char* edit1;
};

// More blanks than the edit holds, then a tempo: the tempo must survive.
const std::string kTempoBehindManyBlanks = std::string(300, ' ') + "\n140";

// time = ticks * 1250 / tempo (ms), shown "%5.1fms"; "Set" takes the shown
// time in tenths, limited to the range. Ticks: L1 192, L2. 144, L4 48,
// L4. 72, L8 24, L8/3 16, L16 12, L32 6.
const CalculatorCase kCalculator[] = {
    // 48 * 1250 / 120 = 500.0 -> 5000
    {"Quarter120",      nullptr, nullptr, "500.0ms",   &kDelay,  5000, "500.0"},
    // 48 * 1250 / 140 = 428.571... -> 428.6 -> 4286
    {"Quarter140",      "140",   nullptr, "428.6ms",   &kDelay,  4286, "428.6"},
    // 12 * 1250 / 180 = 83.333... -> " 83.3" -> 833
    {"Sixteenth180",    "180",   "L16",   " 83.3ms",   &kDelay,   833, "83.3"},
    // 16 * 1250 / 240 = 83.333... -> 833
    {"EighthTriplet240","240",   "L8/3",  " 83.3ms",   &kDelay,   833, "83.3"},
    // 24 * 1250 / 120 = 250.0: the line alone recomputes
    {"Eighth120",       nullptr, "L8",    "250.0ms",   &kDelay,  2500, "250.0"},
    // 6 * 1250 / 300 = 25.0, one blank in front
    {"ThirtySecond300", "300",   "L32",   " 25.0ms",   &kDelay,   250, "25.0"},
    // 72 * 1250 / 100 = 900.0
    {"DottedQuarter100","100",   "L4.",   "900.0ms",   &kDelay,  9000, "900.0"},
    // 24 * 1250 / 90 = 333.333...: blanks and a plus sign before the digits
    {"BlankAndPlus",    " +90",  "L8",    "333.3ms",   &kDelay,  3333, "333.3"},
    // 48 * 1250 / 600 = 100.0: a typed tempo above 300 is used as typed
    {"TempoAbove300",   "600",   nullptr, "100.0ms",   &kDelay,  1000, "100.0"},
    // white space of every kind around the tempo, as a host's line ends: 140
    {"WhiteSpaceAround","\t\v\f\n 140\r\n", nullptr, "428.6ms", &kDelay, 4286, "428.6"},
    {"ManyBlanksFirst", kTempoBehindManyBlanks.c_str(), nullptr, "428.6ms", &kDelay, 4286, "428.6"},
    // digits then other characters: 150 -> 48 * 1250 / 150 = 400.0
    {"TrailingText",    "150bpm",nullptr, "400.0ms",   &kDelay,  4000, "400.0"},
    // 144 * 1250 / 120 = 1500.0 -> 15000, above 14860
    {"SetAboveMax",     nullptr, "L2.",   "1500.0ms",  &kDelay, 14860, "1486.0"},
    // 500.0 -> 5000, limited to 0..127
    {"SetOnLevel",      nullptr, nullptr, "500.0ms",   &kLevel,   127, "127"},
    // Tempo 0, negative, or no digits at all: tempo 1, 48 * 1250 = 60000.0
    {"TempoZero",       "0",     nullptr, "60000.0ms", &kDelay, 14860, "1486.0"},
    {"TempoNegative",   "-5",    nullptr, "60000.0ms", &kDelay, 14860, "1486.0"},
    {"TempoLetters",    "abc",   nullptr, "60000.0ms", &kDelay, 14860, "1486.0"},
    {"TempoEmpty",      "",      nullptr, "60000.0ms", &kDelay, 14860, "1486.0"},
    // 192 * 1250 / 1 = 240000.0
    {"WholeAtTempoOne", "1",     "L1",    "240000.0ms",&kDelay, 14860, "1486.0"},
    // Twenty digits saturate at 2147483647: 48 * 1250 / 2147483647 = 0.0000279
    // -> "  0.0"; "Set" then gives 0, raised to the minimum 1.
    {"TempoSaturates",  "99999999999999999999", nullptr, "  0.0ms", &kDelay, 1, "0.1"},
    // 10000000001981284472 = 2328306437 * 2^32 + 120: a reading that wrapped
    // would show 500.0ms.
    {"TempoSaturatesNotWraps", "10000000001981284472", nullptr, "  0.0ms", &kDelay, 1, "0.1"},
    {"NegativeSaturates", "-99999999999999999999", nullptr, "60000.0ms", &kDelay, 14860, "1486.0"},
    // Full-width digits and signs, as an input method types them, read as
    // ASCII: "１４０" is 140 (428.6ms), "＋９０" on L8 is 90 (333.3ms), "－５" is
    // negative (tempo 1), and "１5０" mixes both widths: 150, 400.0ms.
    {"FullWidthDigits",  "\xEF\xBC\x91\xEF\xBC\x94\xEF\xBC\x90", nullptr, "428.6ms", &kDelay, 4286, "428.6"},
    {"FullWidthPlus",    "\xEF\xBC\x8B\xEF\xBC\x99\xEF\xBC\x90", "L8", "333.3ms", &kDelay, 3333, "333.3"},
    {"FullWidthMinus",   "\xEF\xBC\x8D\xEF\xBC\x95", nullptr, "60000.0ms", &kDelay, 14860, "1486.0"},
    {"MixedWidths",      "\xEF\xBC\x91" "5" "\xEF\xBC\x90", nullptr, "400.0ms", &kDelay, 4000, "400.0"},
};

class Calculator : public DialogTest, public ::testing::WithParamInterface<CalculatorCase> {};

TEST_P(Calculator, TimeAndSet) {
    const CalculatorCase& c = GetParam();
    int32_t value = c.d->defaultValue;
    const int result = Show<TForm2>(*c.d, value, [&](TForm2& f) {
        if (c.tempo) {
            ASSERT_TRUE(f.Edit2.UserType(c.tempo));
        }
        if (c.note) {
            ASSERT_TRUE(f.ListBox1.UserSelect(LineNamed(f.ListBox1, c.note)));
        }
        EXPECT_EQ(f.Label4.Caption(), c.time);
        f.Button5.UserClick();
        EXPECT_EQ(f.UpDown1.Position(), c.set);
        EXPECT_EQ(f.Edit1.Text(), c.edit1);
        EXPECT_EQ(f.Label4.Caption(), c.time);  // "Set" leaves the time shown
        f.Button1.UserClick();
    });
    EXPECT_EQ(result, forms::kModalOk);
    EXPECT_EQ(value, c.set);
}

INSTANTIATE_TEST_SUITE_P(Form2, Calculator, ::testing::ValuesIn(kCalculator), CaseName<CalculatorCase>);

// Every line of the note list, in order, with the note's length in ticks
// (192 a whole note; a dot adds half, a triplet takes two thirds). At tempo
// 125 a tick lasts 1250 / 125 = 10 ms, so each line shows ten times its ticks.
TEST_F(DialogTest, EveryNoteLineHasItsLength) {
    struct NoteLine {
        const char* line;
        int ticks;
    };
    const NoteLine kLines[] = {
        // line     ticks
        {"L1",      192},  // a whole note
        {"L2",       96},
        {"L2.",     144},  // 96 + 48
        {"L2/3",     64},  // 96 * 2 / 3
        {"L4",       48},
        {"L4.",      72},
        {"L4/3",     32},
        {"L8",       24},
        {"L8.",      36},
        {"L8/3",     16},
        {"L16",      12},
        {"L16.",     18},
        {"L16/3",     8},
        {"L32",       6},
        {"L32.",      9},
    };
    int32_t value = 100;
    Show<TForm2>(kDelay, value, [&](TForm2& f) {
        ASSERT_EQ(f.ListBox1.LineCount(), static_cast<int>(std::size(kLines)));
        ASSERT_TRUE(f.Edit2.UserType("125"));
        for (int k = 0; k < f.ListBox1.LineCount(); ++k) {
            const NoteLine& n = kLines[k];
            SCOPED_TRACE(n.line);
            EXPECT_EQ(f.ListBox1.Line(k), n.line);
            ASSERT_TRUE(f.ListBox1.UserSelect(k));
            char time[32];
            std::snprintf(time, sizeof time, "%3d.0ms", n.ticks * 10);  // as "%5.1f" shows a whole number
            EXPECT_EQ(f.Label4.Caption(), std::string(time));
        }
    });
}

// The tempo spin button steps from the number typed in its edit, writes the
// new tempo there, and the time follows.
TEST_F(DialogTest, TempoArrowsStepTheTypedTempo) {
    struct Step {
        const char* typed;  // null: the stored "120"
        bool up;
        bool moves;
        const char* tempo;
        const char* time;
    };
    const Step steps[] = {
        // typed   up     moves  Edit2  Label4: 48 * 1250 / tempo
        {nullptr, true,  true,  "121", "495.9ms"},  // 495.867...
        {"140",   false, true,  "139", "431.7ms"},  // 431.654...
        {"300",   true,  false, "300", "200.0ms"},  // at the maximum
        {"1",     false, false, "1",   "60000.0ms"},
        // "１４０" full width steps from 140: 48 * 1250 / 141 = 425.53...
        {"\xEF\xBC\x91\xEF\xBC\x94\xEF\xBC\x90", true, true, "141", "425.5ms"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.typed ? s.typed : "stored") + (s.up ? " up" : " down"));
        int32_t value = 100;
        Show<TForm2>(kDelay, value, [&](TForm2& f) {
            if (s.typed) f.Edit2.UserType(s.typed);
            EXPECT_EQ(f.UpDown2.UserArrow(s.up), s.moves);
            EXPECT_EQ(f.Edit2.Text(), s.tempo);
            EXPECT_EQ(f.Label4.Caption(), s.time);
        });
    }
}

// ---------------------------------------------------------------------------
// The tempo kept from one numeric dialog to the next.

struct KeptTempoCase {
    const char* name;
    const char* typed;
    void (*close)(TForm2&);
    const char* kept;   // LastTempoText afterwards
    const char* shown;  // Edit2 of the next dialog
    const char* time;   // its Label4, at L4
};

void PressOk(TForm2& f) { f.Button1.UserClick(); }
void PressCancel(TForm2& f) { f.Button2.UserClick(); }
void PressEsc(TForm2& f) { f.UserPressEscape(); }
void CloseBox(TForm2& f) { f.UserCloseBox(); }

const KeptTempoCase kKeptTempo[] = {
    // name             typed    close        kept   shown  time (48 * 1250 / tempo)
    {"AfterOk",         "140",   PressOk,     "140", "140", "428.6ms"},
    {"AfterCancel",     "140",   PressCancel, "140", "140", "428.6ms"},
    {"AfterEsc",        "140",   PressEsc,    "140", "140", "428.6ms"},
    {"AfterCloseBox",   "140",   CloseBox,    "140", "140", "428.6ms"},
    {"Unchanged",       nullptr, PressOk,     "120", "120", "500.0ms"},
    // An empty field is kept as empty, so the next dialog shows "120" again.
    {"EmptyResets",     "",      PressOk,     "",    "120", "500.0ms"},
    // Whatever the field holds is kept; it reads as tempo 1.
    {"LettersKept",     "abc",   PressCancel, "abc", "abc", "60000.0ms"},
};

class KeptTempo : public DialogTest, public ::testing::WithParamInterface<KeptTempoCase> {};

TEST_P(KeptTempo, NextDialogShowsIt) {
    const KeptTempoCase& c = GetParam();
    int32_t value = 100;
    Show<TForm2>(kDelay, value, [&](TForm2& f) {
        if (c.typed) f.Edit2.UserType(c.typed);
        c.close(f);
    });
    EXPECT_EQ(LastTempoText(), c.kept);
    Show<TForm2>(kLevel, value, [&](TForm2& f) {
        EXPECT_EQ(f.Edit2.Text(), c.shown);
        EXPECT_EQ(f.ListBox1.ItemIndex(), 4);
        EXPECT_EQ(f.Label4.Caption(), c.time);
    });
}

INSTANTIATE_TEST_SUITE_P(Form2, KeptTempo, ::testing::ValuesIn(kKeptTempo), CaseName<KeptTempoCase>);

// A dialog that is built and destroyed without being shown still keeps its
// tempo text, and the last one destroyed wins.
TEST_F(DialogTest, LastDestroyedDialogWins) {
    int32_t value = 100;
    Show<TForm2>(kDelay, value, [](TForm2& f) { f.Edit2.UserType("90"); });
    Show<TForm2>(kDelay, value, [](TForm2& f) {
        EXPECT_EQ(f.Edit2.Text(), "90");
        f.Edit2.UserType("200");
    });
    {
        forms::OwnerControl owner(nullptr);
        auto* dialog = owner.CreateForm<TForm2>(&kDelay, &value);
        EXPECT_EQ(dialog->Edit2.Text(), "200");
        // 48 * 1250 / 200 = 300.0
        EXPECT_EQ(dialog->Label4.Caption(), "300.0ms");
    }
    EXPECT_EQ(LastTempoText(), "200");
}

}  // namespace
}  // namespace zpxg::dialogs

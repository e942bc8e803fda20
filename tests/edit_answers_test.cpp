// What zpEditPluginData answers, and what it leaves in the record, for each
// way a person can leave each of the three dialogs: OK without touching
// anything, OK after trying to type into the numeric dialog's value field,
// Cancel, Esc and the close box.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/Unit2.h"
#include "forms/controls.h"
#include "forms/handler.h"
#include "plugin/abi.h"
#include "tests/record_fixture.h"
#include "tests/scripted_user_fixture.h"

namespace zpxg {
namespace {

using testing::RecordFixture;

// A record as generation leaves it, with the value text and data bytes that
// value assignment gives its value (worked out from the catalogue record and
// the 7-bit data rule, not from the code).
struct Rec {
    uint32_t group, key, value;
    uint16_t length;
    uint8_t a1, a2, a3;
    const char* text;           // value text with its unit
    std::vector<uint8_t> data;  // the message's data bytes
};

const Rec kHall1Type{0x0200, 0x01000200, 0x0100, 10, 0x02, 0x01, 0x00, "HALL 1", {0x01, 0x00}};
const Rec kReverbTime{0x0200, 0x01000110, 18, 9, 0x02, 0x01, 0x02, "2.1s", {0x12}};  // table 3: 0.3 + 18 tenths
const Rec kSystemOn{0x007E, 0, 0, 9, 0x00, 0x00, 0x7E, "0.00", {0x00}};            // table 0, first text
const Rec kDryLevel{0x0411, 0, 5, 9, 0x08, 0xC2, 0x11, "5", {0x05}};
const Rec kLchDelay{0x0220, 0x05000210, 3333, 10, 0x03, 0x00, 0x02, "333.3ms", {0x1A, 0x05}};  // 26 * 128 + 5
const Rec kDetune{0x0409, 0, 128, 10, 0x08, 0xC2, 0x09, "0.0Hz", {0x08, 0x00}};               // two nibbles of 0x80

RecordFixture Make(const Rec& r) { return RecordFixture(r.group, r.key, r.value, r.length, r.a1, r.a2, r.a3); }

// The record's bytes once value assignment has rewritten its value text and
// data bytes: everything else as before.
std::vector<uint8_t> Rewritten(const Rec& r, std::vector<uint8_t> bytes) {
    uint8_t* record = bytes.data() + RecordFixture::kGuard;
    const std::string text = r.text;
    for (std::size_t i = 0; i < 16; ++i) record[48 + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : 0;
    for (std::size_t i = 0; i < r.data.size(); ++i) record[66 + 7 + i] = r.data[i];
    return bytes;
}

class EditAnswers : public testing::WithScriptedUser {
protected:
    void SetUp() override {
        WithScriptedUser::SetUp();
        dialogs::ResetLastTempoText();
    }
};

// ------------------------------------------------------- OK without a change

struct UntouchedCase {
    const char* name;
    Rec rec;
    const char* dialog;  // the control that tells the dialog apart
};

const UntouchedCase kUntouched[] = {
    {"EffectTypeDialog", kHall1Type, "ListBox1"},
    {"ParameterChoiceDialog", kReverbTime, "ComboBox1"},
    {"ParameterChoiceWithOneLine", kSystemOn, "ComboBox1"},
    {"NumericDialog", kDryLevel, "Edit2"},
    {"NumericDialogTwoDataBytes", kLchDelay, "Edit2"},
    {"NumericDialogDetune", kDetune, "Edit2"},
};

void PrintTo(const UntouchedCase& c, std::ostream* os) { *os << c.name; }

class OkUntouched : public EditAnswers, public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(OkUntouched, WritesTheSameValueBackAndAnswersTheResultCode) {
    const UntouchedCase& c = GetParam();
    RecordFixture r = Make(c.rec);
    const std::vector<uint8_t> before = r.all();
    bool rightDialog = false;
    Answer([&](forms::Form& form) {
        rightDialog = form.FindControl(c.dialog) != nullptr;
        Get<forms::Button>(form, form.FindControl("OK") ? "OK" : "Button1").UserClick();
    });
    EXPECT_EQ(zpEditPluginData(nullptr, r.record(), -77), -77);
    EXPECT_TRUE(rightDialog) << "no " << c.dialog << " in the dialog shown";
    EXPECT_EQ(DialogsShown(), 1);
    EXPECT_EQ(r.all(), Rewritten(c.rec, before)) << "value " << c.rec.value << " written back as \"" << c.rec.text
                                                 << "\", nothing else changed";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, OkUntouched, ::testing::ValuesIn(kUntouched),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------ the read-only value

struct ReadOnlyCase {
    const char* name;
    Rec rec;
    const char* shown;  // what the value field shows
    const char* typed;
};

const ReadOnlyCase kReadOnly[] = {
    {"DigitsOnPlain", kDryLevel, "5", "99"},
    {"EmptyOnPlain", kDryLevel, "5", ""},
    {"LettersOnTenths", kLchDelay, "333.3", "abc"},
    {"NumberOnDetune", kDetune, "0.0", "-1.5"},
};

struct EventCount {
    int n = 0;
    void Hit() { ++n; }
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }

class ReadOnlyValue : public EditAnswers, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyValue, RefusesTypingKeepsItsTextAndRaisesNoEvent) {
    const ReadOnlyCase& c = GetParam();
    RecordFixture r = Make(c.rec);
    const std::vector<uint8_t> before = r.all();
    EventCount changes;
    bool typed = true;
    std::string shownBefore, shownAfter;
    Answer([&](forms::Form& form) {
        auto& value = Get<forms::Edit>(form, "Edit1");
        value.OnChange = forms::Handler::Bind<&EventCount::Hit>(&changes);
        shownBefore = std::string(value.Text());
        typed = value.UserType(c.typed);
        shownAfter = std::string(value.Text());
        Get<forms::Button>(form, "Button1").UserClick();  // OK
    });
    EXPECT_EQ(zpEditPluginData(nullptr, r.record(), 5), 5);
    EXPECT_FALSE(typed);
    EXPECT_EQ(shownBefore, c.shown);
    EXPECT_EQ(shownAfter, c.shown);
    EXPECT_EQ(changes.n, 0);
    EXPECT_EQ(r.all(), Rewritten(c.rec, before)) << "OK keeps the value the field showed";
}

INSTANTIATE_TEST_SUITE_P(NumericDialog, ReadOnlyValue, ::testing::ValuesIn(kReadOnly),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------ each way of leaving

enum class Leave { Ok, Cancel, Escape, CloseBox };

struct LeaveCase {
    const char* name;
    Rec rec;
    int pick;  // a line picked or a "+10" click before leaving; -1 for none
    Leave leave;
    int32_t code;
    int32_t result;
    uint32_t value;  // afterwards
};

const LeaveCase kLeave[] = {
    // name                          record       pick  leave            code       result     value
    {"EffectTypeOkNegativeCode",     kHall1Type,  2,    Leave::Ok,       -1,        -1,        0x0200},
    {"EffectTypeOkLargestCode",      kHall1Type,  2,    Leave::Ok,       INT32_MAX, INT32_MAX, 0x0200},
    {"EffectTypeEscapeThenCancel",   kHall1Type,  2,    Leave::Escape,   9,         0,         0x0100},
    {"ChoiceOkSmallestCode",         kReverbTime, 0,    Leave::Ok,       INT32_MIN, INT32_MIN, 0},
    {"ChoiceEscape",                 kReverbTime, 0,    Leave::Escape,   9,         0,         18},
    {"ChoiceCloseBox",               kReverbTime, 0,    Leave::CloseBox, 9,         0,         18},
    {"NumericOkNegativeCode",        kDryLevel,   1,    Leave::Ok,       -9,        -9,        15},
    {"NumericCancel",                kDryLevel,   1,    Leave::Cancel,   9,         0,         5},
    {"NumericEscape",                kDryLevel,   1,    Leave::Escape,   9,         0,         5},
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeavingTheDialog : public EditAnswers, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheDialog, AnswersTheCodeOnlyAfterOk) {
    const LeaveCase& c = GetParam();
    RecordFixture r = Make(c.rec);
    const std::vector<uint8_t> before = r.all();
    Answer([&c](forms::Form& form) {
        const bool typeDialog = form.FindControl("ListBox1") && !form.FindControl("Edit2");
        if (c.pick >= 0) {
            if (auto* list = dynamic_cast<forms::ListControl*>(form.FindControl(typeDialog ? "ListBox1" : "ComboBox1"))) {
                list->UserSelect(c.pick);
            } else {
                Get<forms::Button>(form, "Button4").UserClick();  // "+10"
            }
        }
        const char* ok = typeDialog ? "OK" : "Button1";
        const char* cancel = typeDialog ? "Cancel" : "Button2";
        switch (c.leave) {
            case Leave::Ok: Get<forms::Button>(form, ok).UserClick(); break;
            case Leave::Cancel: Get<forms::Button>(form, cancel).UserClick(); break;
            case Leave::Escape:
                form.UserPressEscape();
                // Esc closes the value dialogs; the type list stays open until the user leaves it.
                if (typeDialog) Get<forms::Button>(form, cancel).UserClick();
                break;
            case Leave::CloseBox: form.UserCloseBox(); break;
        }
    });
    EXPECT_EQ(zpEditPluginData(nullptr, r.record(), c.code), c.result);
    EXPECT_EQ(r.value(), c.value);
    if (c.result == 0) {
        EXPECT_EQ(r.all(), before) << "every byte stays after the dialog is left without OK";
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, LeavingTheDialog, ::testing::ValuesIn(kLeave),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zpxg

/*
 * Carries out a scripted answer on an open dialog and reports what the dialog showed. AnswerDialog
 * takes a snapshot of the controls, from which the kind of dialog is told by the control names
 * present; Act then picks a line, steps a value or works the delay calculator, and a button ends
 * the dialog. An answer that does not fit goes on to Cancel. The fixed names, such as "ListBox1"
 * and "Edit2", must agree with the dialogs' own.
 */
#include "host/user/scripted_answer.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/full_width.h"
#include "base/text_scan.h"
#include "host/text/name_suggestion.h"
#include "host/text/number_text.h"

namespace zphost {

namespace {

// The result points into `controls`, so it holds only while that vector lives unchanged.
const ControlView* Find(const std::vector<ControlView>& controls, const std::string& name) {
    for (const ControlView& c : controls) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

// The button a person reads as OK or Cancel.
std::string ButtonLabelled(const std::vector<ControlView>& controls, const std::string& caption) {
    // The caption must match exactly. The control's name is returned, as that is what the driver
    // clicks by; empty when there is no such button.
    for (const ControlView& c : controls) {
        if (c.kind == "button" && c.text == caption) return c.name;
    }
    return {};
}

// Case counts here; the first of equal lines wins, and -1 means none.
int LineWithText(const ControlView& list, const std::string& text) {
    for (std::size_t k = 0; k < list.lines.size(); ++k) {
        if (list.lines[k] == text) return static_cast<int>(k);
    }
    return -1;
}

// A type as a record's value text shows it: the name, or its first 15
// characters when it is longer.
constexpr std::size_t kShownTypeName = 15;

// Turns a shortened type name into the full line, which PickLine then matches exactly. Text that
// fits no line passes through as it is, so that the error quotes what was asked for.
std::string TypeLineFor(const std::vector<ControlView>& controls, const std::string& text) {
    const ControlView* list = Find(controls, "ListBox1");
    if (!list) return text;
    const int k = TypeLine(list->lines, text);
    return k >= 0 ? list->lines[static_cast<std::size_t>(k)] : text;
}

enum class DialogKind { EffectType, ValueList, Numeric, Unknown };

// The order matters: a numeric dialog has a "ListBox1" too, for the calculator's notes, so "Edit2"
// must be looked for before it.
DialogKind KindOf(const std::vector<ControlView>& controls) {
    if (Find(controls, "ComboBox1")) return DialogKind::ValueList;
    if (Find(controls, "Edit2")) return DialogKind::Numeric;
    if (Find(controls, "ListBox1")) return DialogKind::EffectType;
    return DialogKind::Unknown;
}

// A line that differs only in case is not taken but comes back as a suggestion in `error`.
bool PickLine(DialogDriver& driver, const std::vector<ControlView>& controls, const std::string& list,
              const std::string& text, std::string& error) {
    const ControlView* view = Find(controls, list);
    const int k = view ? LineWithText(*view, text) : -1;
    if (k < 0) {
        error = "the dialog has no line \"" + text + "\"";
        if (view) error = WithSuggestion(error, text, view->lines);
        return false;
    }
    return driver.SelectLine(list, k);
}

// Reads the dialog again, since an earlier snapshot does not follow the clicks; 0 when the control
// is missing.
int SpinPosition(DialogDriver& driver, const std::string& name) {
    const std::vector<ControlView> controls = driver.Controls();
    const ControlView* spin = Find(controls, name);
    return spin ? spin->position : 0;
}

// Steps the value spin button to `target` as a person would: the ten-steps
// buttons while far off, then single arrow clicks. The dialog is read after
// each run of ten-steps clicks, not after each one: a far value takes
// hundreds of them.
bool StepTo(DialogDriver& driver, const ControlView& spin, int target, std::string& error) {
    // Refused before the first click, so a value out of range leaves the dialog as it was.
    if (target < spin.min || target > spin.max) {
        error = "the value " + std::to_string(target) + " is outside the dialog's range " + std::to_string(spin.min) +
                ".." + std::to_string(spin.max);
        return false;
    }
    int position = spin.position;
    while (position != target) {
        const int distance = target - position;
        if (distance >= 10 || distance <= -10) {
            // Division drops the remainder towards zero: from 0 to 137 this makes 13 clicks, and
            // the 7 left are single arrow clicks, with a reading after each. A distance of -25
            // makes two clicks down.
            for (int tens = distance / 10; tens != 0; tens += tens > 0 ? -1 : 1)
                driver.Click(tens > 0 ? "Button4" : "Button3");  // "+10", "-10"
        } else {
            driver.ClickArrow(spin.name, distance > 0);
        }
        const int next = SpinPosition(driver, spin.name);
        // Without this check a value that stays put would keep the loop going for ever.
        if (next == position) {
            error = "the spin button did not move";
            return false;
        }
        position = next;
    }
    return true;
}

// Fails for anything but a whole number that fits, leaving `value` alone. Act relies on that to
// tell a plain value from a calculator answer.
bool ParseInt(const std::string& text, int& value) {
    const std::optional<int64_t> read = ReadSignedWhole(text);
    if (!read || *read < INT32_MIN || *read > INT32_MAX) return false;
    value = static_cast<int>(*read);
    return true;
}

// Both parts as the script wrote them; blanks around the tempo are kept and typed as well.
struct CalculatorAnswer {
    std::string tempo, note;
};

constexpr std::string_view kTempoKey = "tempo=";
// The comma belongs to the key, so the place where it is found is also the end of the tempo.
constexpr std::string_view kNoteKey = ",note=";

// Searching backwards from position 0 can match at the start alone, which makes this a test for a
// prefix.
bool IsCalculatorAnswer(const std::string& answer) { return answer.rfind(kTempoKey, 0) == 0; }

// "tempo=T,note=NAME" into its parts; false, with `error`, when the form or
// the tempo is not one the calculator takes.
bool SplitCalculatorAnswer(const std::string& answer, CalculatorAnswer& parts, std::string& error) {
    const std::size_t comma = answer.find(kNoteKey);
    if (!IsCalculatorAnswer(answer) || comma == std::string::npos) {
        error = "a numeric answer is a value or tempo=T,note=NAME";
        return false;
    }
    // In "tempo=120,note=NAME" the second key is found at 9: the tempo is the 3 characters from 6,
    // the note all from 15. The prefix checked above puts the comma at 6 or later, so the
    // subtraction cannot wrap.
    parts.tempo = answer.substr(kTempoKey.size(), comma - kTempoKey.size());
    parts.note = answer.substr(comma + kNoteKey.size());
    // Blanks around the number are what a person may type too.
    char room[zpxg::kTypedRoom];
    // `typed` is a view and may look into `room` or `parts.tempo`, so both must stay as they are
    // until the scan is done.
    const std::string_view typed = zpxg::FoldFullWidth(zpxg::TrimWhiteSpace(parts.tempo), room);
    const zpxg::IntegerScan scan = zpxg::ScanInteger(typed);
    // Decided before anything is typed, so that a bad tempo does not touch the dialog.
    if (!scan.found || scan.length != typed.size() || scan.value < kCalculatorTempoMin ||
        scan.value > kCalculatorTempoMax) {
        error = "the delay calculator takes a tempo of " + std::to_string(kCalculatorTempoMin) + " to " +
                std::to_string(kCalculatorTempoMax) + " beats a minute, a whole number, not \"" + parts.tempo + "\"";
        return false;
    }
    return true;
}

// "tempo=T,note=NAME": types the tempo, picks the note line, presses "Set".
bool UseCalculator(DialogDriver& driver, const std::string& answer, std::string& error) {
    CalculatorAnswer parts;
    if (!SplitCalculatorAnswer(answer, parts, error)) return false;
    if (!driver.Type("Edit2", parts.tempo)) {
        error = "cannot type into the tempo field";
        return false;
    }
    // The controls are read anew after typing. "Set" comes last, once tempo and note are both in
    // place.
    if (!PickLine(driver, driver.Controls(), "ListBox1", parts.note, error)) return false;
    return driver.Click("Button5");  // "Set"
}

bool Act(DialogDriver& driver, const DialogAnswer& answer, const std::vector<ControlView>& controls,
         std::string& error) {
    // Nothing to enter is a success: AnswerDialog then presses Cancel for a cancelled dialog, and
    // OK to accept the others as they stand.
    if (answer.cancel || !answer.answer) return true;
    const std::string& text = *answer.answer;
    switch (KindOf(controls)) {
        case DialogKind::EffectType: return PickLine(driver, controls, "ListBox1", TypeLineFor(controls, text), error);
        case DialogKind::ValueList: return PickLine(driver, controls, "ComboBox1", text, error);
        case DialogKind::Numeric: {
            int value = 0;
            // Text that is no number can still be a calculator answer; if it is not, the error
            // names both forms.
            if (!ParseInt(text, value)) return UseCalculator(driver, text, error);
            const ControlView* spin = Find(controls, "UpDown1");
            return spin && StepTo(driver, *spin, value, error);
        }
        case DialogKind::Unknown: break;
    }
    error = "a dialog zphost does not know: \"" + driver.Caption() + "\"";
    return false;
}

}  // namespace

// A full match anywhere goes before a shortened one, hence two passes. Only text of exactly 15
// characters can be a shortened name, so a beginning of 12 characters gives -1. Where several long
// lines begin alike, the first is taken.
int TypeLine(const std::vector<std::string>& lines, const std::string& text) {
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k] == text) return static_cast<int>(k);
    }
    if (text.size() != kShownTypeName) return -1;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].size() > kShownTypeName && lines[k].compare(0, kShownTypeName, text) == 0) return static_cast<int>(k);
    }
    return -1;
}

// Works from the snapshot alone and sends nothing to the dialog. A missing control leaves its text
// empty, and an unknown dialog yields little but its caption.
DialogReading ReadDialog(const std::string& caption, const std::vector<ControlView>& controls) {
    DialogReading r;
    r.caption = caption;
    const auto text = [&](const char* name) {
        const ControlView* c = Find(controls, name);
        return c ? c->text : std::string();
    };
    const auto list = [&](const char* name) {
        if (const ControlView* c = Find(controls, name)) {
            r.lines = c->lines;
            r.selected = c->selected;
        }
    };
    switch (KindOf(controls)) {
        case DialogKind::EffectType:
            r.kind = DialogReading::Kind::EffectType;
            list("ListBox1");
            break;
        case DialogKind::ValueList:
            r.kind = DialogReading::Kind::ValueList;
            list("ComboBox1");
            break;
        case DialogKind::Numeric:
            r.kind = DialogReading::Kind::Numeric;
            // Here the lines are the calculator's notes, not values to choose from.
            list("ListBox1");
            if (const ControlView* spin = Find(controls, "UpDown1")) {
                r.min = spin->min;
                r.max = spin->max;
                r.position = spin->position;
            }
            r.valueText = text("Edit1");
            r.unit = text("Label2");
            r.calculator = text("GroupBox1");
            r.tempoLabel = text("Label3");
            r.tempo = text("Edit2");
            r.timeLabel = text("Label5");
            r.time = text("Label4");
            r.setLabel = text("Button5");
            break;
        case DialogKind::Unknown: break;
    }
    return r;
}

// Empty means no objection. This needs no dialog, so it judges the calculator form alone; a plain
// value or a line can be checked only against the dialog's own range and lines.
std::string CheckAnswer(const std::string& answer) {
    std::string error;
    CalculatorAnswer parts;
    if (IsCalculatorAnswer(answer) && !SplitCalculatorAnswer(answer, parts, error)) return error;
    return {};
}

void ShowDialog(DialogDriver& driver, std::ostream& out) {
    out << "dialog: " << driver.Caption() << '\n';
    for (const ControlView& c : driver.Controls()) {
        out << "  " << c.name << ' ' << c.kind << " \"" << c.text << '"';
        if (c.kind == "updown") out << " position=" << c.position << " min=" << c.min << " max=" << c.max;
        if (c.kind == "listbox" || c.kind == "combobox")
            out << " lines=" << c.lines.size() << " selected=" << c.selected;
        out << '\n';
        // The number printed before a line is its index from 0, as SelectLine counts.
        for (std::size_t k = 0; k < c.lines.size(); ++k) out << "    " << k << ": " << c.lines[k] << '\n';
    }
}

bool AnswerDialog(DialogDriver& driver, const DialogAnswer& answer, std::ostream& show, std::string& error) {
    if (answer.show) ShowDialog(driver, show);
    const std::vector<ControlView> controls = driver.Controls();
    // The reading and the lines are taken before Act, so they show the dialog as it opened.
    if (answer.reading) *answer.reading = ReadDialog(driver.Caption(), controls);
    if (answer.lines) {
        const ControlView* list = Find(controls, KindOf(controls) == DialogKind::ValueList ? "ComboBox1" : "ListBox1");
        *answer.lines = list ? list->lines : std::vector<std::string>();
    }
    const bool fits = Act(driver, answer, controls, error);
    // Read after the answer is entered but before the button is pressed, since the dialog may be
    // gone afterwards.
    if (answer.answered && fits) *answer.answered = ReadDialog(driver.Caption(), driver.Controls());
    // OK is for an answer that went in whole; one that failed halfway is cancelled, not accepted.
    const std::string button = ButtonLabelled(controls, fits && !answer.cancel ? "OK" : "Cancel");
    // The close box serves where the button is missing or does not take the click.
    if (button.empty() || !driver.Click(button)) driver.CloseBox();
    return fits;
}

}  // namespace zphost

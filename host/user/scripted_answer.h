// How zphost's scripted user answers a dialog: the effect type chooser, the
// list of value texts, or the numeric editor with its delay calculator.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/user/dialog_driver.h"

namespace zphost {

// A dialog as the scripted user reads it when it opens: which kind it is and
// what an answer picks from, for a host that shows the dialog in a form of
// its own (the web page) and answers it through the scripted user.
struct DialogReading {
    enum class Kind { EffectType, ValueList, Numeric, Unknown };
    Kind kind = Kind::Unknown;
    std::string caption;
    // EffectType and ValueList: the list's lines and the one selected.
    // Numeric: the delay calculator's note lengths and the one selected.
    std::vector<std::string> lines;
    int selected = -1;
    // Numeric: the value's text and unit as shown, its spin button's range
    // and position; the calculator's title, its tempo field's label and text,
    // the label of its list, of its time and the time shown, its button.
    std::string valueText, unit;
    int min = 0, max = 0, position = 0;
    std::string calculator, tempoLabel, tempo, timeLabel, time, setLabel;
};

struct DialogAnswer {
    bool cancel = false;                // press Cancel instead of OK
    std::optional<std::string> answer;  // a line's text, a spin value, "tempo=T,note=NAME", a type name
    bool show = false;                  // print what the dialog shows before acting
    std::vector<std::string>* lines = nullptr;  // if set, the lines of the dialog's list, copied out
    DialogReading* reading = nullptr;           // if set, the dialog as it opened, copied out
    DialogReading* answered = nullptr;          // if set, the dialog once the answer acted, before it closes
};

// The delay calculator's tempo field takes whole beats a minute from 1 to
// 300: its spin button goes no further.
inline constexpr int kCalculatorTempoMin = 1;
inline constexpr int kCalculatorTempoMax = 300;

// What can be told of an answer before its dialog opens: empty when it may
// fit, else why it cannot (a calculator answer "tempo=T,note=NAME" whose
// form is wrong or whose tempo is no whole number the tempo field takes).
std::string CheckAnswer(const std::string& answer);

// Acts on the dialog as a person would and closes it. False, with `error`
// set, when the answer does not fit the dialog; the dialog is then closed
// with Cancel.
bool AnswerDialog(DialogDriver& driver, const DialogAnswer& answer, std::ostream& show, std::string& error);

// The line of the effect type dialog's `lines` that a type's `text` names:
// the line itself, or the one it begins when a record's value text cut the
// name short; -1 for none.
int TypeLine(const std::vector<std::string>& lines, const std::string& text);

// The dialog as it shows `controls` under `caption`.
DialogReading ReadDialog(const std::string& caption, const std::vector<ControlView>& controls);

// Prints the caption and every control: name, kind, text, lines and selection.
void ShowDialog(DialogDriver& driver, std::ostream& out);

}  // namespace zphost

// How zphost's scripted user answers a dialog: the effect type chooser, the
// list of value texts, or the numeric editor with its delay calculator.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/user/dialog_driver.h"

namespace zphost {

struct DialogAnswer {
    bool cancel = false;                // press Cancel instead of OK
    std::optional<std::string> answer;  // a line's text, a spin value, "tempo=T,note=NAME", a type name
    bool show = false;                  // print what the dialog shows before acting
    std::vector<std::string>* lines = nullptr;  // if set, the lines of the dialog's list, copied out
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

// Prints the caption and every control: name, kind, text, lines and selection.
void ShowDialog(DialogDriver& driver, std::ostream& out);

}  // namespace zphost

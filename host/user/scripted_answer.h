// How zphost's scripted user answers a dialog: the effect type chooser, the
// list of value texts, or the numeric editor with its delay calculator.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "host/user/dialog_driver.h"

namespace zphost {

struct DialogAnswer {
    bool cancel = false;                // press Cancel instead of OK
    std::optional<std::string> answer;  // a line's text, a spin value, "tempo=T,note=NAME", a type name
    bool show = false;                  // print what the dialog shows before acting
};

// Acts on the dialog as a person would and closes it. False, with `error`
// set, when the answer does not fit the dialog; the dialog is then closed
// with Cancel.
bool AnswerDialog(DialogDriver& driver, const DialogAnswer& answer, std::ostream& show, std::string& error);

// Prints the caption and every control: name, kind, text, lines and selection.
void ShowDialog(DialogDriver& driver, std::ostream& out);

}  // namespace zphost

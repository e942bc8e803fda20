// Stored layout of the parameter choice dialog.
#pragma once

#include <array>

#include "dialogs/dialog_font.h"
#include "forms/layout.h"

namespace zpxg::dialogs {

using forms::ControlKind;
using forms::kModalCancel;
using forms::kModalOk;
using forms::kNoTabStop;
using forms::kOnForm;

// The spin button keeps the stored range 0..100 until FormCreate sets it from
// the number of lines. Only Cancel is bound to Esc; no button is the default.
//                                            name         kind                   parent   left top  w    h    tab         text
inline constexpr std::array<forms::ControlLayout, 6> kUnit1Controls = {{
    {"Label1",    ControlKind::Label,    kOnForm, {  8,  8, 185, 12}, kNoTabStop, "Label1"},
    {"ComboBox1", ControlKind::ComboBox, kOnForm, { 24, 24, 161, 20}, 0,          "",       {.itemHeight = 12}},
    {"UpDown1",   ControlKind::UpDown,   kOnForm, {184, 24,  12, 18}, 3,          "",       {.min = 0, .max = 100, .position = 0}},
    {"Label2",    ControlKind::Label,    kOnForm, {208, 32,  33, 12}, kNoTabStop, "Label2"},
    {"Button1",   ControlKind::Button,   kOnForm, {280,  8,  75, 25}, 1,          "OK",     {.modalResult = kModalOk}},
    {"Button2",   ControlKind::Button,   kOnForm, {280, 40,  75, 25}, 2,          "Cancel", {.modalResult = kModalCancel, .escapeClicks = true}},
}};
static_assert(kUnit1Controls.back().name != nullptr, "every row filled in");

inline constexpr forms::FormLayout kUnit1Layout = {
    "Edit a Parameter", 369, 76, kDialogFontFace, kDialogFontHeight, true, kUnit1Controls,
};
static_assert(forms::ValidateLayout(kUnit1Layout) == nullptr, "the stored layout is well formed");

}  // namespace zpxg::dialogs

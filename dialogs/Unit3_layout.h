// Stored layout of the effect type dialog.
#pragma once

#include <array>

#include "dialogs/dialog_font.h"
#include "forms/layout.h"

namespace zpxg::dialogs {

using forms::ControlKind;
using forms::kModalCancel;
using forms::kModalOk;
using forms::kOnForm;

// Neither button is bound to Esc and none is the default: only a button or
// the close box ends the dialog.
//   name        kind                  parent    left  top    w    h   tab  text
inline constexpr std::array<forms::ControlLayout, 3> kUnit3Controls = {{
    {"ListBox1", ControlKind::ListBox, kOnForm, { 16,   8, 201, 257}, 0, "",       {.itemHeight = 12}},
    {"OK",       ControlKind::Button,  kOnForm, {232,  16,  75,  25}, 1, "OK",     {.modalResult = kModalOk}},
    {"Cancel",   ControlKind::Button,  kOnForm, {232,  56,  75,  25}, 2, "Cancel", {.modalResult = kModalCancel}},
}};

inline constexpr forms::FormLayout kUnit3Layout = {
    "Effecter", 336, 273, kDialogFontFace, kDialogFontHeight, true, kUnit3Controls,
};
static_assert(forms::ValidateLayout(kUnit3Layout) == nullptr, "the stored layout is well formed");

}  // namespace zpxg::dialogs

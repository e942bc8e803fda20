// Stored layout of the numeric parameter dialog. The calculator's controls
// stand inside GroupBox1, placed in its client coordinates.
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

// Rows with this parent must spell the GroupBox1 row's name exactly. Their left and top count from
// the box, so Edit2 at 16, 32 moves along when the box's own 16, 72 changes. Their tab numbers
// start again at 0 inside the box, apart from the form's own 0 to 6.
inline constexpr const char* kInGroupBox1 = "GroupBox1";

// UpDown1 keeps the stored range 0..100 until FormCreate sets the parameter's
// own. Only Cancel is bound to Esc; no button is the default.
//                                            name         kind                   parent        left top  w    h    tab         text
inline constexpr std::array<forms::ControlLayout, 16> kUnit2Controls = {{
    {"Label1",    ControlKind::Label,    kOnForm,      {  8,  8, 209,  12}, kNoTabStop, "Label1"},
    {"Edit1",     ControlKind::Edit,     kOnForm,      { 16, 24, 177,  20}, 0,          "0",      {.readOnly = true}},
    {"UpDown1",   ControlKind::UpDown,   kOnForm,      {193, 24,  12,  20}, 1,          "",       {.min = 0, .max = 100, .position = 0}},
    {"Label2",    ControlKind::Label,    kOnForm,      {144, 48,  57,  12}, kNoTabStop, "Label2"},
    {"Button1",   ControlKind::Button,   kOnForm,      {296,  8,  75,  25}, 2,          "OK",     {.modalResult = kModalOk}},
    {"Button2",   ControlKind::Button,   kOnForm,      {296, 40,  75,  25}, 3,          "Cancel", {.modalResult = kModalCancel, .escapeClicks = true}},
    {"Button3",   ControlKind::Button,   kOnForm,      {208, 24,  33,  25}, 4,          "-10"},
    {"Button4",   ControlKind::Button,   kOnForm,      {248, 24,  33,  25}, 5,          "+10"},
    {"GroupBox1", ControlKind::GroupBox, kOnForm,      { 16, 72, 273, 105}, 6,          "Calc for Delay Time"},
    {"Label3",    ControlKind::Label,    kInGroupBox1, {  8, 16,  34,  12}, kNoTabStop, "Tempo"},
    {"Edit2",     ControlKind::Edit,     kInGroupBox1, { 16, 32,  65,  20}, 1,          "120"},
    {"UpDown2",   ControlKind::UpDown,   kInGroupBox1, { 81, 32,  11,  20}, 2,          "",       {.min = 1, .max = 300, .position = 120, .associate = "Edit2"}},
    {"Label5",    ControlKind::Label,    kInGroupBox1, {  8, 64,  25,  12}, kNoTabStop, "Time"},
    {"Label4",    ControlKind::Label,    kInGroupBox1, { 16, 80,  41,  12}, kNoTabStop, "0.0"},
    {"ListBox1",  ControlKind::ListBox,  kInGroupBox1, { 96, 16, 121,  81}, 0,          "",       {.itemHeight = 12}},
    {"Button5",   ControlKind::Button,   kInGroupBox1, {224, 16,  41,  25}, 3,          "Set"},
}};
// A row count below the array's size would leave value-initialized rows at the end, whose name is
// null; too many rows do not compile at all. Adding a control therefore means raising 16 as well.
static_assert(kUnit2Controls.back().name != nullptr, "every row filled in");

// TForm2 hands this to its Form base, and its members look for their rows by the same name
// strings, so a control is renamed in both places. The caption here lasts only until FormCreate
// puts the parameter's short name, or an empty text, in its place.
inline constexpr forms::FormLayout kUnit2Layout = {
    "Edit a parameter", 384, 199, kDialogFontFace, kDialogFontHeight, true, kUnit2Controls,
};
// Evaluated while compiling, so a malformed row stops the build instead of surfacing when the
// dialog opens.
static_assert(forms::ValidateLayout(kUnit2Layout) == nullptr, "the stored layout is well formed");

}  // namespace zpxg::dialogs

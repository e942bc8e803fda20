// A form's stored layout as data: the form's caption, size and font, and one
// row per control with its kind, place, tab order and settings.
#pragma once

#include <cstdint>
#include <span>

namespace zpxg::forms {

enum class ControlKind : uint8_t { Label, Edit, ComboBox, ListBox, UpDown, Button, GroupBox };

// "label", "edit", "combobox", "listbox", "updown", "button", "groupbox".
const char* KindName(ControlKind kind);

struct Bounds {
    int16_t left, top, width, height;  // pixels at 96 dpi, client coordinates of the parent
};

inline constexpr int8_t kNoTabStop = -1;
inline constexpr const char* kOnForm = nullptr;

// Settings that only some kinds use; the defaults are the toolkit's.
struct ControlSettings {
    int8_t modalResult = 0;            // buttons: 1 OK, 2 Cancel, 0 none
    bool escapeClicks = false;         // buttons: the Esc key clicks it
    bool readOnly = false;             // edits
    int32_t min = 0, max = 100, position = 0;  // up-downs
    const char* associate = nullptr;   // up-downs: the edit that shows the position
    int16_t itemHeight = 0;            // lists
};

struct ControlLayout {
    const char* name;    // "Label1", "ComboBox1", ...
    ControlKind kind;
    const char* parent;  // the group box it stands in, or kOnForm
    Bounds bounds;
    int8_t tabOrder;     // within its parent, or kNoTabStop
    const char* text;    // the stored caption or text
    ControlSettings settings = {};
};

struct FormLayout {
    const char* caption;
    int16_t clientWidth, clientHeight;
    const char* fontFace;  // UTF-8
    int16_t fontHeight;    // negative: character height in pixels
    bool shiftJisCharset;
    std::span<const ControlLayout> controls;  // parents stand before their children
};

// Checks a layout: names unique, parents known and earlier, tab orders unique
// within each parent, associates known. Returns the first fault, or null.
const char* ValidateLayout(const FormLayout& layout);

}  // namespace zpxg::forms

// A form's stored layout as data: the form's caption, size and font, and one
// row per control with its kind, place, tab order and settings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zpxg::forms {

enum class ControlKind : uint8_t { Label, Edit, ComboBox, ListBox, UpDown, Button, GroupBox };

// "label", "edit", "combobox", "listbox", "updown", "button", "groupbox".
constexpr const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label: return "label";
        case ControlKind::Edit: return "edit";
        case ControlKind::ComboBox: return "combobox";
        case ControlKind::ListBox: return "listbox";
        case ControlKind::UpDown: return "updown";
        case ControlKind::Button: return "button";
        case ControlKind::GroupBox: return "groupbox";
    }
    return "control";
}

struct Bounds {
    int16_t left, top, width, height;  // pixels at 96 dpi, client coordinates of the parent
};

// A button's modal result, and what ShowModal gives back.
inline constexpr int8_t kModalNone = 0;
inline constexpr int8_t kModalOk = 1;
inline constexpr int8_t kModalCancel = 2;

inline constexpr int8_t kNoTabStop = -1;
inline constexpr const char* kOnForm = nullptr;

// Settings that only some kinds use. A setting a layout leaves out takes
// the default a stock control has: no modal result, no Esc binding, an
// editable text, a range of 0 to 100.
struct ControlSettings {
    int8_t modalResult = kModalNone;   // buttons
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

// Rows a layout may have: what a form holds.
inline constexpr int kMaxLayoutRows = 24;

namespace layout_check {

constexpr bool SameName(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) return a == b;
    for (; *a && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

constexpr int RowOf(const FormLayout& layout, const char* name, std::size_t before) {
    for (std::size_t row = 0; row < before && row < layout.controls.size(); ++row) {
        if (SameName(layout.controls[row].name, name)) return static_cast<int>(row);
    }
    return -1;
}

}  // namespace layout_check

// Checks a layout: no more rows than a form holds, names unique, parents
// known, earlier and group boxes, tab orders unique within each parent,
// associates known, at most one button bound to Esc. Returns the first
// fault, or null. Constant, so that each stored layout is checked when it
// is compiled.
constexpr const char* ValidateLayout(const FormLayout& layout) {
    using layout_check::RowOf;
    const std::size_t n = layout.controls.size();
    if (n > static_cast<std::size_t>(kMaxLayoutRows)) return "more rows than a form holds";
    int escapeButtons = 0;
    for (std::size_t row = 0; row < n; ++row) {
        const ControlLayout& c = layout.controls[row];
        if (c.name == nullptr) return "a row without a name";
        if (RowOf(layout, c.name, row) >= 0) return "duplicate control name";
        if (c.parent) {
            const int parent = RowOf(layout, c.parent, row);
            if (parent < 0) return "parent not defined before its child";
            if (layout.controls[static_cast<std::size_t>(parent)].kind != ControlKind::GroupBox)
                return "parent is not a group box";
        }
        if (c.settings.associate && RowOf(layout, c.settings.associate, n) < 0) return "unknown associate";
        if (c.tabOrder != kNoTabStop) {
            for (std::size_t other = 0; other < row; ++other) {
                const ControlLayout& o = layout.controls[other];
                if (o.tabOrder == c.tabOrder && layout_check::SameName(o.parent, c.parent)) return "duplicate tab order";
            }
        }
        escapeButtons += c.settings.escapeClicks ? 1 : 0;
    }
    if (escapeButtons > 1) return "more than one button bound to Esc";
    return nullptr;
}

}  // namespace zpxg::forms

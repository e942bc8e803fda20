/*
 * Checks a form's layout and returns the text of the first fault met, or null. Rows are walked in
 * order and compared by name with earlier ones, so a parent must precede its children, while an
 * associate may stand anywhere. Names must not be null, since strcmp reads them.
 */
#include "forms/layout.h"

#include <cstring>

namespace zpxg::forms {

namespace {

int RowOf(const FormLayout& layout, const char* name, std::size_t before) {
    for (std::size_t row = 0; row < before; ++row) {
        if (std::strcmp(layout.controls[row].name, name) == 0) return static_cast<int>(row);
    }
    return -1;
}

bool SameParent(const char* a, const char* b) {
    return (a == nullptr && b == nullptr) || (a && b && std::strcmp(a, b) == 0);
}

}  // namespace

const char* ValidateLayout(const FormLayout& layout) {
    const std::size_t n = layout.controls.size();
    for (std::size_t row = 0; row < n; ++row) {
        const ControlLayout& c = layout.controls[row];
        if (RowOf(layout, c.name, row) >= 0) return "duplicate control name";
        if (c.parent) {
            // Searching earlier rows only also rules out a control being its own parent, and
            // cycles of parents.
            const int parent = RowOf(layout, c.parent, row);
            if (parent < 0) return "parent not defined before its child";
            if (layout.controls[static_cast<std::size_t>(parent)].kind != ControlKind::GroupBox)
                return "parent is not a group box";
        }
        if (c.settings.associate && RowOf(layout, c.settings.associate, n) < 0) return "unknown associate";
        if (c.tabOrder != kNoTabStop) {
            // Two controls with tab order 0 pass in different group boxes but clash within one;
            // rows with kNoTabStop may repeat.
            for (std::size_t other = 0; other < row; ++other) {
                const ControlLayout& o = layout.controls[other];
                if (o.tabOrder == c.tabOrder && SameParent(o.parent, c.parent)) return "duplicate tab order";
            }
        }
    }
    int escapeButtons = 0;
    for (const ControlLayout& c : layout.controls) escapeButtons += c.settings.escapeClicks ? 1 : 0;
    if (escapeButtons > 1) return "more than one button bound to Esc";
    return nullptr;
}

}  // namespace zpxg::forms

// A scripted user of the in-memory forms who does what the fuzzer's bytes
// say: picks lines, types, clicks arrows and buttons, presses Esc or the
// close box. Like a person, it stops acting once the dialog has closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "forms/controls.h"
#include "forms/form.h"
#include "forms/headless/headless_backend.h"
#include "fuzz/fuzz_input.h"

namespace zpxg::fuzz {

class ScriptedActions final : public forms::headless::FormDriver {
public:
    static constexpr int kMaxActions = 48;

    explicit ScriptedActions(Input& in) : in_(in) {}

    int dialogsShown = 0;

    // Per action: a byte whose low three bits choose the action, then its
    // arguments: a row (taken modulo the form's controls) and, for a line,
    // its number as a signed byte (-1 and lines past the end included), for
    // typing a length and the text. Action 7, or the end of input, stops.
    void Drive(forms::Form& form) override {
        ++dialogsShown;
        for (int n = 0; n < kMaxActions && form.ModalResult() == 0 && !in_.Empty(); ++n) {
            const uint8_t action = in_.U8() & 7;
            if (action == 7) break;
            if (action == 5) {
                form.UserCloseBox();
                continue;
            }
            if (action == 6) {
                form.UserPressEscape();
                continue;
            }
            forms::Control* control = form.ControlAt(in_.U8() % form.ControlCount());
            if (!control) continue;
            switch (action) {
                case 0: Select(*control, static_cast<int8_t>(in_.U8())); break;
                case 1: Type(*control); break;
                case 2: Arrow(*control, true); break;
                case 3: Arrow(*control, false); break;
                case 4: Click(*control); break;
                default: break;
            }
        }
    }

private:
    static void Select(forms::Control& c, int line) {
        if (c.Kind() == forms::ControlKind::ComboBox || c.Kind() == forms::ControlKind::ListBox) {
            static_cast<forms::ListControl&>(c).UserSelect(line);
        }
    }
    void Type(forms::Control& c) {
        std::size_t length = 0;
        const uint8_t* bytes = in_.Take(in_.U16() % 320, &length);
        if (c.Kind() == forms::ControlKind::Edit) {
            static_cast<forms::Edit&>(c).UserType(std::string_view(reinterpret_cast<const char*>(bytes), length));
        }
    }
    static void Arrow(forms::Control& c, bool up) {
        if (c.Kind() == forms::ControlKind::UpDown) static_cast<forms::UpDown&>(c).UserArrow(up);
    }
    static void Click(forms::Control& c) {
        if (c.Kind() == forms::ControlKind::Button) static_cast<forms::Button&>(c).UserClick();
    }

    Input& in_;
};

}  // namespace zpxg::fuzz

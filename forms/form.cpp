#include "forms/form.h"

#include <cstring>

#include "forms/backend.h"

namespace zpxg::forms {

OwnerControl::OwnerControl(NativeWindow parent) : parent_(parent) {
    created_ = ActiveBackend().CreateOwner(*this);
}

OwnerControl::~OwnerControl() {
    // The form's windows are children of the owner's: the form goes first.
    if (form_) form_->~Form();
    if (created_) ActiveBackend().DestroyOwner(*this);
}

Form::Form(OwnerControl& owner, const FormLayout& layout) : owner_(owner), layout_(layout) {
    caption_.Assign(layout.caption);
    ActiveBackend().FormCreated(*this);
}

Form::~Form() { ActiveBackend().FormDestroyed(*this); }

int Form::ShowModal() {
    modalResult_ = 0;
    showing_ = true;
    const int result = ActiveBackend().RunModal(*this);
    showing_ = false;
    modalResult_ = result == kModalOk ? kModalOk : kModalCancel;
    return modalResult_;
}

void Form::UserPressEscape() {
    for (int row = 0; row < ControlCount(); ++row) {
        Control* control = ControlAt(row);
        if (control && control->Kind() == ControlKind::Button && control->Layout().settings.escapeClicks) {
            static_cast<Button*>(control)->UserClick();
            return;
        }
    }
}

Control* Form::FindControl(std::string_view name) const {
    for (int row = 0; row < ControlCount(); ++row) {
        if (layout_.controls[static_cast<std::size_t>(row)].name == name) return ControlAt(row);
    }
    return nullptr;
}

const ControlLayout* Form::Register(Control& control, const char* name) {
    for (std::size_t row = 0; row < layout_.controls.size() && row < controls_.size(); ++row) {
        if (std::strcmp(layout_.controls[row].name, name) == 0) {
            controls_[row] = &control;
            return &layout_.controls[row];
        }
    }
    // A control missing from its layout is a fault of the form's code: it is
    // counted for the tests to see, and gets a row of its own so that
    // nothing else breaks.
    ++unlistedControls_;
    static constexpr ControlLayout kUnlisted{"?", ControlKind::Label, kOnForm, {0, 0, 0, 0}, kNoTabStop, ""};
    return &kUnlisted;
}

}  // namespace zpxg::forms

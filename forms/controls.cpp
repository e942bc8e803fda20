#include "forms/controls.h"

#include <charconv>
#include <cstdlib>

#include "forms/backend.h"
#include "forms/form.h"

namespace forms {

Control::Control(Form& form, const char* name) : form_(form), layout_(form.Register(*this, name)) {
    text_.Assign(layout_->text ? layout_->text : "");
}

void Control::SetTextFromCode(std::string_view text) {
    text_.Assign(text);
    Changed();
}

// Before the form is shown there is nothing on screen to follow the change.
void Control::Changed() {
    if (form_.Showing()) ActiveBackend().ControlChanged(*this);
}

bool Edit::UserType(std::string_view text) {
    if (ReadOnly()) return false;
    SetTextByUser(text);
    OnChange();
    return true;
}

void ListControl::AddLine(std::string_view line) {
    if (lineCount_ == kMaxLines) return;
    lines_[static_cast<std::size_t>(lineCount_++)].Assign(line);
    Changed();
}

void ListControl::SetItemIndex(int index) {
    itemIndex_ = (index >= 0 && index < lineCount_) ? index : -1;
    Changed();
}

bool ListControl::UserSelect(int k) {
    if (k < 0 || k >= lineCount_) return false;
    itemIndex_ = k;
    RaiseSelected();
    return true;
}

UpDown::UpDown(Form& form, const char* name)
    : Control(form, name),
      min_(static_cast<int16_t>(Layout().settings.min)),
      max_(static_cast<int16_t>(Layout().settings.max)),
      position_(static_cast<int16_t>(Layout().settings.position)) {}

void UpDown::SetRange(int32_t min, int32_t max) {
    min_ = static_cast<int16_t>(min);
    max_ = static_cast<int16_t>(max);
    SetPosition(position_);
}

void UpDown::SetPosition(int32_t position) {
    const int16_t p = static_cast<int16_t>(position);
    position_ = p < min_ ? min_ : (p > max_ ? max_ : p);
    Changed();
}

namespace {

// The leading decimal integer of an edit's text, as the spin button reads it.
int32_t LeadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && text[i] == '+') ++i;
    int32_t value = 0;
    std::from_chars(text.data() + i, text.data() + text.size(), value);
    return value;
}

}  // namespace

bool UpDown::UserArrow(bool up) {
    Edit* buddy = nullptr;
    if (const char* name = Layout().settings.associate) {
        buddy = dynamic_cast<Edit*>(Owner().FindControl(name));
        if (buddy) {
            const int32_t typed = LeadingInteger(buddy->Text());
            position_ = static_cast<int16_t>(typed < min_ ? min_ : (typed > max_ ? max_ : typed));
        }
    }
    const int next = position_ + (up ? 1 : -1);
    if (next < min_ || next > max_) return false;
    position_ = static_cast<int16_t>(next);
    if (buddy) {
        char digits[8];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<int>(position_)).ptr;
        buddy->SetTextByUser(std::string_view(digits, static_cast<std::size_t>(end - digits)));
        ActiveBackend().ControlChanged(*buddy);
        buddy->OnChange();
    }
    OnClick();
    return true;
}

void Button::UserClick() {
    OnClick();
    if (ModalResult() != 0) Owner().SetModalResult(ModalResult());
}

const char* KindName(ControlKind kind) {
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

}  // namespace forms

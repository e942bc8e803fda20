#include "forms/controls.h"

#include <charconv>
#include <cstdlib>

#include "base/full_width.h"
#include "base/saturate.h"
#include "base/text_scan.h"

#include "forms/backend.h"
#include "forms/form.h"

namespace zpxg::forms {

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
    // A text longer than the edit holds loses white space at its start first:
    // every reader skips it, so a number typed behind many blanks is kept.
    while (text.size() > forms::Text::capacity() && IsWhiteSpace(text.front())) text.remove_prefix(1);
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
    position_ = Clamp(static_cast<int16_t>(position), min_, max_);
    Changed();
}

bool UpDown::UserArrow(bool up) {
    Edit* buddy = nullptr;
    if (const char* name = Layout().settings.associate) {
        buddy = dynamic_cast<Edit*>(Owner().FindControl(name));
        if (buddy) {
            // The spin button steps from the number typed at the start of the
            // edit, full-width digits and signs counting as their ASCII forms.
            const int64_t typed = ScanTypedInteger(buddy->Text()).value;
            position_ = static_cast<int16_t>(Clamp<int64_t>(typed, min_, max_));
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

}  // namespace zpxg::forms

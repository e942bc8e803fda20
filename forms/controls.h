// The controls the dialogs use. Each holds its own state; a backend shows
// it. Setters are changes made from code and raise no event; the User...
// operations are what a person does, and raise the control's event: a list's
// selection, an edit's change, an up-down's click, a button's click.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/fixed_text.h"
#include "base/full_width.h"
#include "forms/handler.h"
#include "forms/layout.h"

namespace zpxg::forms {

class Form;

using Text = zpxg::FixedText<255>;
// A typed number is read from as much of a text as an edit holds.
static_assert(Text::capacity() <= zpxg::kTypedRoom);
using LineText = zpxg::FixedText<31>;
inline constexpr int kMaxLines = 128;

class Control {
public:
    Control(Form& form, const char* name);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const ControlLayout& Layout() const { return *layout_; }
    const char* Name() const { return layout_->name; }
    ControlKind Kind() const { return layout_->kind; }
    Form& Owner() const { return form_; }

    // The caption of labels, buttons and group boxes; the text of edits.
    std::string_view Text() const { return text_.view(); }

    // Backend data: what shows this control on screen, if anything.
    void* peer = nullptr;

protected:
    friend class UpDown;  // writes its position into its associated edit
    void SetTextFromCode(std::string_view text);
    void SetTextByUser(std::string_view text) { text_.Assign(text); }
    void Changed();  // tells the backend that code changed the control

private:
    Form& form_;
    const ControlLayout* layout_;
    forms::Text text_;
};

class Label : public Control {
public:
    using Control::Control;
    std::string_view Caption() const { return Text(); }
    void SetCaption(std::string_view caption) { SetTextFromCode(caption); }
};

class GroupBox : public Control {
public:
    using Control::Control;
    std::string_view Caption() const { return Text(); }
};

class Edit : public Control {
public:
    using Control::Control;
    void SetText(std::string_view text) { SetTextFromCode(text); }
    bool ReadOnly() const { return Layout().settings.readOnly; }
    // Typing replaces the whole text; a read-only edit takes none.
    bool UserType(std::string_view text);

    Handler OnChange;
};

// The lines and selection shared by combo boxes and list boxes.
class ListControl : public Control {
public:
    using Control::Control;
    void AddLine(std::string_view line);
    int LineCount() const { return lineCount_; }
    std::string_view Line(int k) const { return lines_[static_cast<std::size_t>(k)].view(); }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);  // -1, or outside the lines: no selection
    // The user picks line k: raises the selection event when k is a line.
    bool UserSelect(int k);

protected:
    virtual void RaiseSelected() = 0;

private:
    std::array<LineText, kMaxLines> lines_;
    int lineCount_ = 0;
    int itemIndex_ = -1;
};

class ComboBox : public ListControl {
public:
    using ListControl::ListControl;
    Handler OnChange;

private:
    void RaiseSelected() override { OnChange(); }
};

class ListBox : public ListControl {
public:
    using ListControl::ListControl;
    Handler OnClick;

private:
    void RaiseSelected() override { OnClick(); }
};

// A spin button. Its position is a signed 16-bit number held within
// Min..Max; a position set outside them stores the nearer bound.
class UpDown : public Control {
public:
    UpDown(Form& form, const char* name);
    int16_t Min() const { return min_; }
    int16_t Max() const { return max_; }
    int16_t Position() const { return position_; }
    void SetRange(int32_t min, int32_t max);  // each taken as 16 bits
    void SetPosition(int32_t position);
    // An arrow click: moves by one without wrapping. With an associated edit
    // it steps from the number typed there and writes the new position into
    // it, as a change by the user. Raises OnClick only when it moved.
    bool UserArrow(bool up);

    Handler OnClick;

private:
    int16_t min_, max_, position_;
};

class Button : public Control {
public:
    using Control::Control;
    std::string_view Caption() const { return Text(); }
    int ModalResult() const { return Layout().settings.modalResult; }
    // Raises OnClick; a button with a modal result then ends the modal loop.
    void UserClick();

    Handler OnClick;
};

}  // namespace zpxg::forms

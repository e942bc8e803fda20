// A modal form built from its layout, and the control that owns a form for
// the length of one call.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <utility>

#include "forms/controls.h"
#include "forms/layout.h"

namespace zpxg::forms {

// A window handle of the host, passed through untouched.
using NativeWindow = void*;

class Form;

// A windowed control whose parent window belongs to somebody else; it owns
// the one dialog of one call and destroys it before its own window. The
// dialog lives in the control's own storage, so that showing one takes
// nothing from the heap.
class OwnerControl {
public:
    explicit OwnerControl(NativeWindow parent);
    ~OwnerControl();
    OwnerControl(const OwnerControl&) = delete;
    OwnerControl& operator=(const OwnerControl&) = delete;

    bool Created() const { return created_; }
    NativeWindow Parent() const { return parent_; }

    // Builds the form this control owns; null when it already owns one.
    template <class F, class... Args>
    F* CreateForm(Args&&... args) {
        static_assert(sizeof(F) <= kFormRoom && alignof(F) <= alignof(std::max_align_t),
                      "a dialog must fit in its owner's storage");
        if (form_) return nullptr;
        F* form = ::new (static_cast<void*>(formRoom_)) F(*this, std::forward<Args>(args)...);
        form_ = form;
        return form;
    }

    void* peer = nullptr;

private:
    static constexpr std::size_t kFormRoom = 24 * 1024;

    NativeWindow parent_;
    bool created_ = false;
    Form* form_ = nullptr;
    alignas(std::max_align_t) unsigned char formRoom_[kFormRoom];
};

class Form {
public:
    // Rows a layout may have.
    static constexpr int kMaxControls = kMaxLayoutRows;

    Form(OwnerControl& owner, const FormLayout& layout);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const FormLayout& Layout() const { return layout_; }
    std::string_view Caption() const { return caption_.view(); }
    void SetCaption(std::string_view caption) { caption_.Assign(caption); }

    // Runs the modal loop: 1 when left with OK, 2 otherwise.
    int ShowModal();
    bool Showing() const { return showing_; }

    // Ends the modal loop with this result.
    void SetModalResult(int result) { modalResult_ = result; }
    int ModalResult() const { return modalResult_; }

    // What a person does to the form itself.
    void UserPressEscape();  // clicks the button bound to Esc, if any
    void UserCloseBox() { modalResult_ = kModalCancel; }

    // The controls in layout order.
    int ControlCount() const { return static_cast<int>(layout_.controls.size()); }
    Control* ControlAt(int row) const { return controls_[static_cast<std::size_t>(row)]; }
    Control* FindControl(std::string_view name) const;
    // Controls of the form's code that its layout lacks (a fault).
    int UnlistedControls() const { return unlistedControls_; }
    // The control that owns the form, for the backend's window parent.
    OwnerControl& Owner() const { return owner_; }

    void* peer = nullptr;

private:
    friend class Control;
    const ControlLayout* Register(Control& control, const char* name);

    OwnerControl& owner_;
    const FormLayout& layout_;
    zpxg::FixedText<63> caption_;
    std::array<Control*, kMaxControls> controls_ = {};
    int modalResult_ = 0;
    int unlistedControls_ = 0;
    bool showing_ = false;
};

}  // namespace zpxg::forms

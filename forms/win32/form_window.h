// A form on screen: its dialog-styled top-level window and one child window
// per control, created from the form's state when it is shown and destroyed
// when it closes. The windows follow the controls: changes made from code are
// pushed to them without raising events; what a person does in them is
// handed to the controls' User... operations, which raise the events.
#pragma once

#include <windows.h>

#include "forms/form.h"

namespace zpxg::forms::win32 {

class ScreenScale;

class FormWindow {
public:
    explicit FormWindow(Form& form) : form_(form) {}
    ~FormWindow() { Destroy(); }
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    // Creates every window, owned by `owner` (a top-level window or null),
    // scaled from the layout to the screen's pixels per inch, and shows the
    // form's state in them; false, with nothing left, on failure.
    bool Create(HWND owner);
    // Destroys every window; the form's controls are not touched, as they
    // may be gone already.
    void Destroy();

    HWND Handle() const { return window_; }
    Form& Model() { return form_; }

    // Events reach the controls only while the modal loop runs.
    void SetLive(bool live) { live_ = live; }
    void FocusFirst();

    // Shows a control's state in its window, raising no event.
    void Push(Control& control);

    // The form window's messages, from FormWindowProc.
    void Attach(HWND window);
    LRESULT WindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Ends a live form with Cancel after a failure in one of its handlers.
    void Abandon();

private:
    struct PushGuard;
    HWND ControlWindow(int row) const;
    Control* ControlOfWindow(HWND child) const;
    bool CreateFrame(HWND owner, const ScreenScale& scale);
    bool MakeFont(const ScreenScale& scale);
    bool CreateControls(const ScreenScale& scale);
    bool CreateControl(int row, const ScreenScale& scale);
    void ConnectControls();
    void ConnectBuddy(int row, const char* associate);
    void PushText(HWND window, std::string_view text);
    void FitLabel(HWND window, std::string_view caption);
    void PushLines(Control& control, HWND window);
    void PushUpDown(Control& control, HWND window);
    LRESULT Command(WORD id, WORD code, HWND child);
    LRESULT Notify(const NMHDR& header);
    void AfterEvent();

    Form& form_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HWND controls_[Form::kMaxControls] = {};  // by layout row
    int controlCount_ = 0;                     // rows with a slot in controls_
    int order_[Form::kMaxControls] = {};      // rows in tab order
    int orderCount_ = 0;
    HWND lastFocus_ = nullptr;
    int pushing_ = 0;
    bool live_ = false;
    bool classes_ = false;
};

// The form window's procedure, which the form window class names.
LRESULT CALLBACK FormWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace zpxg::forms::win32

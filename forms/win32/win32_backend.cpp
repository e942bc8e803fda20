// The form layer on real windows: an owner control is a child window of the
// host's window, a form a dialog-styled top-level window owned by the
// owner's top-level window, shown modally on the calling thread.
#include <windows.h>

#include "forms/backend.h"
#include "forms/win32/form_window.h"
#include "forms/win32/modal_loop.h"
#include "forms/win32/window_classes.h"

namespace zpxg::forms {

namespace {

using win32::FormWindow;

class Win32Backend final : public Backend {
public:
    bool CreateOwner(OwnerControl& owner) override {
        if (!win32::AcquireClasses()) return false;
        HWND parent = static_cast<HWND>(owner.Parent());
        // Without a host window the owner is a hidden top-level window.
        HWND window = parent ? CreateWindowExW(0, win32::kOwnerClass, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                               parent, nullptr, win32::ModuleInstance(), nullptr)
                             : CreateWindowExW(WS_EX_TOOLWINDOW, win32::kOwnerClass, L"", WS_POPUP, 0, 0, 0, 0,
                                               nullptr, nullptr, win32::ModuleInstance(), nullptr);
        if (!window) {
            win32::ReleaseClasses();
            return false;
        }
        owner.peer = window;
        return true;
    }

    void DestroyOwner(OwnerControl& owner) override {
        if (owner.peer) DestroyWindow(static_cast<HWND>(owner.peer));
        owner.peer = nullptr;
        win32::ReleaseClasses();
    }

    int RunModal(Form& form) override {
        HWND owner = nullptr;
        if (void* peer = form.Owner().peer) owner = GetAncestor(static_cast<HWND>(peer), GA_ROOT);

        int result = kModalCancel;
        try {
            // The windows go with this object, as soon as the form has
            // closed; the form object may outlive them.
            FormWindow window(form);
            form.peer = &window;
            if (window.Create(owner)) result = win32::RunModalLoop(window);
            form.peer = nullptr;
        } catch (...) {
            form.peer = nullptr;
            result = kModalCancel;
        }
        return result;
    }

    void ControlChanged(Control& control) override {
        if (auto* window = static_cast<FormWindow*>(control.Owner().peer)) window->Push(control);
    }

    void FormCreated(Form&) override {}

    void FormDestroyed(Form& form) override { form.peer = nullptr; }
};

// Made before any code runs, so that no thread-safe first-use guard is
// needed: the guard would bring the threads library into the DLL.
constinit Win32Backend backend;

}  // namespace

Backend& ActiveBackend() { return backend; }

}  // namespace zpxg::forms

/*
 * Keeps two window classes registered for the plug-in's module while anyone holds them.
 * AcquireClasses and ReleaseClasses share one count: the first holder registers both, the last
 * release unregisters them. Windows of these classes must be gone by then, since Windows refuses
 * to unregister a class in use.
 */
#include "forms/win32/window_classes.h"

#include <commctrl.h>

#include "forms/win32/form_window.h"

namespace zpxg::forms::win32 {

namespace {

int users = 0;

LRESULT CALLBACK OwnerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return DefWindowProcW(window, message, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

bool Register() {
    static bool commonControls = false;
    if (!commonControls) {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
        commonControls = InitCommonControlsEx(&icc) != FALSE;
    }

    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = FormWindowProc;
    form.cbWndExtra = DLGWINDOWEXTRA;  // IsDialogMessage keeps its state there
    form.hInstance = ModuleInstance();
    form.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    form.lpszClassName = kFormClass;
    if (!RegisterClassExW(&form)) return false;

    WNDCLASSEXW owner{};
    owner.cbSize = sizeof owner;
    owner.lpfnWndProc = OwnerWindowProc;
    owner.hInstance = ModuleInstance();
    owner.lpszClassName = kOwnerClass;
    if (!RegisterClassExW(&owner)) {
        // Both or neither: a form class left behind would make the next attempt fail on a
        // duplicate name.
        UnregisterClassW(kFormClass, ModuleInstance());
        return false;
    }
    return true;
}

}  // namespace

HINSTANCE ModuleInstance() {
    HMODULE module = nullptr;
    // An address inside this code finds the module it is linked into; the unchanged reference
    // count means no FreeLibrary is owed.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ModuleInstance), &module);
    return module;
}

bool AcquireClasses() {
    if (users == 0 && !Register()) return false;
    ++users;
    return true;
}

void ReleaseClasses() {
    // At 0 a release does nothing; from 2 the count drops to 1 and the classes stay.
    if (users == 0 || --users > 0) return;
    UnregisterClassW(kFormClass, ModuleInstance());
    UnregisterClassW(kOwnerClass, ModuleInstance());
}

}  // namespace zpxg::forms::win32

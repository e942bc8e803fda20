/*
 * Reads and works a dialog by sending messages to its child windows. A child counts as a control
 * when it carries the row tag, and its name tag is what callers address it by. The dialog's handle
 * is the one thing kept between calls: controls are looked up afresh each time, so no control
 * handle can go stale in the driver. Text is UTF-16 towards the windows and UTF-8 towards the
 * callers.
 */
#include "host/user/dialog_driver_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <cwctype>
#include <utility>

#include "forms/win32/window_tags.h"

namespace zphost {

namespace {

using zpxg::forms::win32::kFormTag;
using zpxg::forms::win32::kNameTag;
using zpxg::forms::win32::kRowTag;

// The first call measures and the second fills. The length is passed explicitly, so no terminating
// null is counted; the API refuses a length of zero, hence the early return. A failed measurement
// gives an empty string.
std::string Utf8(const std::wstring& w) {
    if (w.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// Measures, then fills, in the same way as Utf8.
std::wstring Utf16(const std::string& s) {
    if (s.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
    return out;
}

std::string WindowText(HWND window) {
    // The length leaves out the terminating null but the size given to WM_GETTEXT includes it,
    // hence the one extra cell. The reported length may be more than the text needs, so the result
    // is cut to what was really copied.
    const int n = static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(static_cast<std::size_t>(n > 0 ? n : 0) + 1, L'\0');
    const int got = static_cast<int>(
        SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data())));
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return Utf8(text);
}

// Window class names ignore case, and so does this comparison. If the class cannot be read, the
// zeroed buffer compares as an empty name.
bool ClassIs(HWND window, const wchar_t* name) {
    wchar_t cls[64] = {};
    GetClassNameW(window, cls, 63);
    return _wcsicmp(cls, name) == 0;
}

// What a person takes the control for, from its class and style.
std::string KindOf(HWND window) {
    if (ClassIs(window, L"Static")) return "label";
    if (ClassIs(window, L"Edit")) return "edit";
    if (ClassIs(window, L"ComboBox")) return "combobox";
    if (ClassIs(window, L"ListBox")) return "listbox";
    if (ClassIs(window, UPDOWN_CLASSW)) return "updown";
    // Group boxes and push buttons share one window class; the type bits of the style tell them
    // apart.
    if (ClassIs(window, L"Button"))
        return (GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX ? "groupbox" : "button";
    return "control";
}

BOOL CALLBACK CollectTagged(HWND window, LPARAM list) {
    // A missing property reads as null, so a row tag must be nonzero for its control to be seen.
    if (GetPropW(window, kRowTag)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// Sorted by row tag, so that the order does not hang on how Windows enumerates the children.
// EnumChildWindows returns after its last callback, which is why a local vector can be handed to
// it.
std::vector<HWND> TaggedControls(HWND dialog) {
    std::vector<HWND> windows;
    EnumChildWindows(dialog, CollectTagged, reinterpret_cast<LPARAM>(&windows));
    std::sort(windows.begin(), windows.end(), [](HWND a, HWND b) {
        return reinterpret_cast<INT_PTR>(GetPropW(a, kRowTag)) < reinterpret_cast<INT_PTR>(GetPropW(b, kRowTag));
    });
    return windows;
}

std::string NameOf(HWND window) {
    // The property holds a bare pointer to the name, which means something only within the process
    // that set it.
    const char* name = static_cast<const char*>(GetPropW(window, kNameTag));
    return name ? name : "";
}

// Combo boxes and list boxes answer the same questions under different message numbers. An error
// count of -1 gives no lines.
std::vector<std::string> Lines(HWND window, bool combo) {
    std::vector<std::string> lines;
    const int count = static_cast<int>(SendMessageW(window, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    for (int k = 0; k < count; ++k) {
        const int n = static_cast<int>(SendMessageW(window, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, k, 0));
        std::wstring line(static_cast<std::size_t>(n > 0 ? n : 0) + 1, L'\0');
        SendMessageW(window, combo ? CB_GETLBTEXT : LB_GETTEXT, k, reinterpret_cast<LPARAM>(line.data()));
        line.resize(static_cast<std::size_t>(n > 0 ? n : 0));
        lines.push_back(Utf8(line));
    }
    return lines;
}

// Carries the process wanted in and the window found out through the callback's single parameter.
struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindVisibleDialog(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search->process && GetPropW(window, kFormTag) && IsWindowVisible(window)) {
        search->found = window;
        // FALSE ends the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND FindPluginDialog() {
    Search search{GetCurrentProcessId(), nullptr};
    // EnumWindows also returns FALSE when the callback stops it, so its result says nothing about
    // failure here; `found` does.
    EnumWindows(FindVisibleDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Names must match exactly; of several equal ones the first in row order is taken.
HWND Win32DialogDriver::Find(const std::string& name) const {
    for (HWND window : TaggedControls(dialog_)) {
        if (NameOf(window) == name) return window;
    }
    return nullptr;
}

std::string Win32DialogDriver::Caption() { return WindowText(dialog_); }

std::vector<ControlView> Win32DialogDriver::Controls() {
    std::vector<ControlView> views;
    for (HWND window : TaggedControls(dialog_)) {
        ControlView v;
        v.name = NameOf(window);
        v.kind = KindOf(window);
        if (v.kind == "combobox" || v.kind == "listbox") {
            const bool combo = v.kind == "combobox";
            v.lines = Lines(window, combo);
            // With nothing selected both messages return -1, which is the value ControlView uses
            // for none.
            v.selected = static_cast<int>(SendMessageW(window, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
        } else if (v.kind == "updown") {
            int min = 0, max = 0;
            // The control writes the range through these two pointers, so the dialog has to live
            // in this process.
            SendMessageW(window, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&min), reinterpret_cast<LPARAM>(&max));
            v.min = min;
            v.max = max;
            v.position = static_cast<int>(SendMessageW(window, UDM_GETPOS32, 0, 0));
        } else {
            v.text = WindowText(window);
        }
        views.push_back(std::move(v));
    }
    return views;
}

// A click on a line selects it and tells the dialog, which setting the
// selection by message alone does not.
bool Win32DialogDriver::SelectLine(const std::string& control, int line) {
    HWND window = Find(control);
    if (!window) return false;
    const bool combo = ClassIs(window, L"ComboBox");
    if (!combo && !ClassIs(window, L"ListBox")) return false;
    const int count = static_cast<int>(SendMessageW(window, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    // Checked before sending, because an index of -1 would clear the selection instead of failing.
    if (line < 0 || line >= count) return false;
    SendMessageW(window, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(line), 0);
    // The notification a real click causes: control id and code in one parameter, the control's
    // handle in the other.
    SendMessageW(GetParent(window), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(window), combo ? CBN_SELCHANGE : LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(window));
    return true;
}

// Replaces the text as typing would; the edit tells the dialog by EN_CHANGE.
bool Win32DialogDriver::Type(const std::string& control, const std::string& text) {
    HWND window = Find(control);
    // WM_SETTEXT would change a read-only edit too, which a person could not do.
    if (!window || !ClassIs(window, L"Edit") || (GetWindowLongW(window, GWL_STYLE) & ES_READONLY)) return false;
    const std::wstring wide = Utf16(text);
    SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    return true;
}

// A mouse click in the upper or lower half of the spin button.
bool Win32DialogDriver::ClickArrow(const std::string& control, bool up) {
    HWND window = Find(control);
    if (!window || !ClassIs(window, UPDOWN_CLASSW)) return false;
    RECT r{};
    GetClientRect(window, &r);
    const int x = (r.right - r.left) / 2;
    // In a client area 40 high, up clicks at 10 and down at 30, the middle of each half.
    const int y = up ? (r.bottom - r.top) / 4 : (r.bottom - r.top) * 3 / 4;
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    // The release ends the press, so that the arrow does not go on repeating.
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    return true;
}

bool Win32DialogDriver::Click(const std::string& control) {
    HWND window = Find(control);
    // KindOf rather than the class alone, so that a group box is refused.
    if (!window || KindOf(window) != "button") return false;
    SendMessageW(window, BM_CLICK, 0, 0);
    return true;
}

// The command that the close box itself sends, so the dialog goes through its usual closing.
void Win32DialogDriver::CloseBox() { SendMessageW(dialog_, WM_SYSCOMMAND, SC_CLOSE, 0); }

}  // namespace zphost

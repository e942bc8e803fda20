#include "forms/win32/form_window.h"

#include <commctrl.h>

#include <cstdint>
#include <cstring>
#include <cwchar>

#include "base/saturate.h"
#include "base/text_scan.h"
#include "forms/win32/screen_scale.h"
#include "forms/win32/wide_text.h"
#include "forms/win32/window_classes.h"
#include "forms/win32/window_tags.h"

namespace zpxg::forms::win32 {

namespace {

// White space as the text scanner skips it; all of it is ASCII.
constexpr bool IsWhiteSpaceUnit(wchar_t c) { return c < 0x80 && IsWhiteSpace(static_cast<char>(c)); }

// An edit's whole text as UTF-8. One longer than a form's text holds loses
// white space at its start first, as the form's edit does with a typed text,
// so that a number typed behind many blanks is kept; the rest is read from a
// buffer of the process heap, since the edit may hold up to 30,000 units.
std::size_t ReadEditText(HWND edit, char (&utf8)[kNarrowCapacity]) {
    const int length = GetWindowTextLengthW(edit);
    if (length >= kWideCapacity) {
        const HANDLE heap = GetProcessHeap();
        auto* all = static_cast<wchar_t*>(HeapAlloc(heap, 0, (static_cast<std::size_t>(length) + 1) * sizeof(wchar_t)));
        if (all) {
            const int units = GetWindowTextW(edit, all, length + 1);
            int start = 0;
            while (units - start >= kWideCapacity && IsWhiteSpaceUnit(all[start])) ++start;
            const std::size_t bytes = Narrow(all + start, units - start, utf8);
            HeapFree(heap, 0, all);
            return bytes;
        }
    }
    // The edit holds at most a text's capacity here; one unit more keeps a
    // surrogate pair at the end whole.
    wchar_t text[kWideCapacity + 1];
    const int units = GetWindowTextW(edit, text, kWideCapacity + 1);
    return Narrow(text, units, utf8);
}

// Control ids stay clear of IDOK and IDCANCEL, which the dialog manager
// sends for Enter and Esc.
constexpr int kFirstControlId = 100;

// A combo box's window includes its dropped-down list: eight lines.
constexpr int kDroppedLines = 8;
constexpr int kDroppedLineHeight = 14;

const ControlLayout* FindRow(const FormLayout& layout, const char* name) {
    for (const ControlLayout& c : layout.controls) {
        if (name && std::strcmp(c.name, name) == 0) return &c;
    }
    return nullptr;
}

// A group box's children are windows of the form placed inside the box, so
// that their notifications reach the form. Each offset is scaled on its own,
// as it is stored in its parent's coordinates.
POINT Origin(const FormLayout& layout, const ControlLayout& control, const ScreenScale& scale) {
    POINT p{0, 0};
    for (const ControlLayout* parent = FindRow(layout, control.parent); parent;
         parent = FindRow(layout, parent->parent)) {
        p.x += scale(parent->bounds.left);
        p.y += scale(parent->bounds.top);
    }
    return p;
}

bool TakesFocus(const ControlLayout& c) {
    if (c.tabOrder == kNoTabStop) return false;
    return c.kind == ControlKind::Edit || c.kind == ControlKind::ComboBox || c.kind == ControlKind::ListBox ||
           c.kind == ControlKind::Button;
}

// Where a row without a tab stop sorts: behind every tab order a layout has.
constexpr int kAfterEveryTabStop = 1000;
static_assert(kAfterEveryTabStop > INT8_MAX);

int TabKey(const FormLayout& layout, int row) {
    const int tab = layout.controls[static_cast<std::size_t>(row)].tabOrder;
    return tab == kNoTabStop ? kAfterEveryTabStop : tab;
}

// Windows are created in tab order, which makes it the dialog manager's
// z-order: within each parent by tab order, a group box's children right
// after the box, controls without a tab order last. Rows of equal key keep
// their layout order. Only the first `rowCount` rows take part.
void AppendInTabOrder(const FormLayout& layout, int rowCount, const char* parent, int* order, int& count) {
    int rows[Form::kMaxControls];
    int n = 0;
    for (int row = 0; row < rowCount; ++row) {
        const char* p = layout.controls[static_cast<std::size_t>(row)].parent;
        if (!((p == nullptr && parent == nullptr) || (p && parent && std::strcmp(p, parent) == 0))) continue;
        // Insertion: the new row goes behind every row whose key is not greater.
        const int key = TabKey(layout, row);
        int at = n++;
        for (; at > 0 && TabKey(layout, rows[at - 1]) > key; --at) rows[at] = rows[at - 1];
        rows[at] = row;
    }
    for (int k = 0; k < n; ++k) {
        if (count == Form::kMaxControls) return;
        order[count++] = rows[k];
        const ControlLayout& c = layout.controls[static_cast<std::size_t>(rows[k])];
        if (c.kind == ControlKind::GroupBox) AppendInTabOrder(layout, rowCount, c.name, order, count);
    }
}

// The caret behind an edit's text, so that what is typed next follows it.
void CaretToEnd(HWND edit) {
    const int end = GetWindowTextLengthW(edit);
    SendMessageW(edit, EM_SETSEL, end, end);
}

// A spin button selects its edit's whole text when the mouse button is
// released; the caret goes behind the number instead, where a step by the
// arrow keys leaves it. Every spin button starts with its class's procedure.
WNDPROC upDownProc = nullptr;

LRESULT CALLBACK AssociatedUpDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProcW(upDownProc, window, message, wParam, lParam);
    if (message == WM_LBUTTONUP) {
        if (HWND edit = reinterpret_cast<HWND>(SendMessageW(window, UDM_GETBUDDY, 0, 0))) CaretToEnd(edit);
    }
    return result;
}

// The messages a combo box and a list box take for the same things.
struct ListMessages {
    UINT getCount, reset, add, setSelection, getSelection;
    WORD selectionChanged;  // the notification of a user's pick
};

//                                    getCount      reset            add             setSelection   getSelection   selectionChanged
constexpr ListMessages kComboBoxMessages = {CB_GETCOUNT, CB_RESETCONTENT, CB_ADDSTRING, CB_SETCURSEL, CB_GETCURSEL, CBN_SELCHANGE};
constexpr ListMessages kListBoxMessages  = {LB_GETCOUNT, LB_RESETCONTENT, LB_ADDSTRING, LB_SETCURSEL, LB_GETCURSEL, LBN_SELCHANGE};

const ListMessages& ListMessagesOf(ControlKind kind) {
    return kind == ControlKind::ComboBox ? kComboBoxMessages : kListBoxMessages;
}

}  // namespace

struct FormWindow::PushGuard {
    explicit PushGuard(FormWindow& w) : window(w) { ++window.pushing_; }
    ~PushGuard() { --window.pushing_; }
    FormWindow& window;
};

bool FormWindow::Create(HWND owner) {
    if (!AcquireClasses()) return false;
    classes_ = true;
    const ScreenScale scale = ScreenScale::OfScreen();
    if (!CreateFrame(owner, scale) || !MakeFont(scale) || !CreateControls(scale)) {
        Destroy();
        return false;
    }
    ConnectControls();
    for (int row = 0; row < controlCount_; ++row) {
        if (Control* control = form_.ControlAt(row)) Push(*control);
    }
    return true;
}

// The form's own window, in the centre of the screen.
bool FormWindow::CreateFrame(HWND owner, const ScreenScale& scale) {
    const FormLayout& layout = form_.Layout();
    // No WS_CLIPCHILDREN: a group box paints only its frame and caption and
    // relies on the form's background inside.
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT;
    RECT frame{0, 0, scale(layout.clientWidth), scale(layout.clientHeight)};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;

    CreateWindowExW(exStyle, kFormClass, WideText(form_.Caption()).c_str(), style, x, y, width, height, owner,
                    nullptr, ModuleInstance(), this);  // WM_NCCREATE sets window_
    if (!window_) return false;
    SetPropW(window_, kFormTag, reinterpret_cast<HANDLE>(1));
    // A dialog border: the system menu offers moving and closing only.
    if (HMENU menu = GetSystemMenu(window_, FALSE)) {
        for (UINT item : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) DeleteMenu(menu, item, MF_BYCOMMAND);
    }
    return true;
}

// The layout's font, its height scaled to the screen, for the form and
// every control.
bool FormWindow::MakeFont(const ScreenScale& scale) {
    const FormLayout& layout = form_.Layout();
    LOGFONTW font{};
    font.lfHeight = scale(layout.fontHeight);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = layout.shiftJisCharset ? SHIFTJIS_CHARSET : DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    const WideText face(layout.fontFace ? layout.fontFace : "");
    std::wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    font_ = CreateFontIndirectW(&font);
    if (!font_) return false;
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return true;
}

// One window per layout row, made in tab order.
bool FormWindow::CreateControls(const ScreenScale& scale) {
    controlCount_ = Clamp(form_.ControlCount(), 0, Form::kMaxControls);
    for (HWND& window : controls_) window = nullptr;
    orderCount_ = 0;
    AppendInTabOrder(form_.Layout(), controlCount_, kOnForm, order_, orderCount_);
    for (int k = 0; k < orderCount_; ++k) {
        if (!CreateControl(order_[k], scale)) return false;
    }
    return true;
}

// Group boxes go under what stands in them; an up-down with an associated
// edit gets it as its buddy.
void FormWindow::ConnectControls() {
    const FormLayout& layout = form_.Layout();
    for (int row = 0; row < controlCount_; ++row) {
        const ControlLayout& c = layout.controls[static_cast<std::size_t>(row)];
        if (c.kind == ControlKind::GroupBox)
            SetWindowPos(controls_[row], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (c.kind == ControlKind::UpDown && c.settings.associate) ConnectBuddy(row, c.settings.associate);
    }
}

void FormWindow::ConnectBuddy(int row, const char* associate) {
    const FormLayout& layout = form_.Layout();
    for (int other = 0; other < controlCount_; ++other) {
        if (std::strcmp(layout.controls[static_cast<std::size_t>(other)].name, associate) == 0)
            SendMessageW(controls_[row], UDM_SETBUDDY, reinterpret_cast<WPARAM>(controls_[other]), 0);
    }
    if (auto previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(controls_[row], GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AssociatedUpDownProc))))
        upDownProc = previous;
}

bool FormWindow::CreateControl(int row, const ScreenScale& scale) {
    const FormLayout& layout = form_.Layout();
    const ControlLayout& c = layout.controls[static_cast<std::size_t>(row)];
    const POINT origin = Origin(layout, c, scale);
    const wchar_t* cls = L"STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    int height = c.bounds.height;
    switch (c.kind) {
        case ControlKind::Label:
            style |= SS_LEFT | SS_NOPREFIX;
            break;
        case ControlKind::Edit:
            cls = L"EDIT";
            style |= ES_AUTOHSCROLL | (c.settings.readOnly ? ES_READONLY : 0);
            exStyle = WS_EX_CLIENTEDGE;
            break;
        case ControlKind::ComboBox:
            cls = L"COMBOBOX";
            style |= CBS_DROPDOWNLIST | WS_VSCROLL;
            height += kDroppedLines * kDroppedLineHeight + 2;
            break;
        case ControlKind::ListBox:
            cls = L"LISTBOX";
            style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
            exStyle = WS_EX_CLIENTEDGE;
            break;
        case ControlKind::UpDown:
            cls = UPDOWN_CLASSW;
            style |= UDS_ARROWKEYS | UDS_NOTHOUSANDS | (c.settings.associate ? UDS_SETBUDDYINT : 0);
            break;
        case ControlKind::Button:
            cls = L"BUTTON";
            style |= BS_PUSHBUTTON;
            break;
        case ControlKind::GroupBox:
            cls = L"BUTTON";
            style |= BS_GROUPBOX | WS_CLIPSIBLINGS;
            break;
    }
    if (TakesFocus(c)) style |= WS_TABSTOP;
    if (orderCount_ == 0 || order_[0] == row) style |= WS_GROUP;

    HWND window = CreateWindowExW(exStyle, cls, L"", style, origin.x + scale(c.bounds.left),
                                  origin.y + scale(c.bounds.top), scale(c.bounds.width), scale(height), window_,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + row)),
                                  ModuleInstance(), nullptr);
    if (!window) return false;
    controls_[row] = window;
    SetPropW(window, kNameTag, reinterpret_cast<HANDLE>(const_cast<char*>(c.name)));
    SetPropW(window, kRowTag, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(row + 1)));
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // An edit takes as much as a stock edit does: a number typed behind more
    // blanks than a form's text holds is still read (see ReadEditText).
    if (c.kind == ControlKind::UpDown) {
        // One step per click or repeat: the control's position moves by one.
        UDACCEL accel{0, 1};
        SendMessageW(window, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    }
    return true;
}

void FormWindow::Destroy() {
    for (int row = 0; row < controlCount_; ++row) {
        HWND window = controls_[row];
        if (!window) continue;
        RemovePropW(window, kNameTag);
        RemovePropW(window, kRowTag);
        controls_[row] = nullptr;
    }
    controlCount_ = 0;
    live_ = false;
    if (window_) {
        RemovePropW(window_, kFormTag);
        HWND window = window_;
        DestroyWindow(window);  // and its children
        window_ = nullptr;
    }
    if (font_) {
        DeleteObject(font_);
        font_ = nullptr;
    }
    if (classes_) {
        ReleaseClasses();
        classes_ = false;
    }
}

void FormWindow::FocusFirst() {
    for (int k = 0; k < orderCount_; ++k) {
        HWND window = ControlWindow(order_[k]);
        if (window && (GetWindowLongW(window, GWL_STYLE) & WS_TABSTOP) && IsWindowEnabled(window)) {
            SetFocus(window);
            return;
        }
    }
}

HWND FormWindow::ControlWindow(int row) const {
    return row >= 0 && row < controlCount_ ? controls_[row] : nullptr;
}

Control* FormWindow::ControlOfWindow(HWND child) const {
    if (!child) return nullptr;
    for (int row = 0; row < controlCount_; ++row) {
        if (controls_[row] == child) return form_.ControlAt(row);
    }
    return nullptr;
}

void FormWindow::Push(Control& control) {
    int row = -1;
    for (int r = 0; r < controlCount_; ++r) {
        if (form_.ControlAt(r) == &control) row = r;
    }
    HWND window = ControlWindow(row);
    if (!window) return;
    switch (control.Kind()) {
        case ControlKind::ComboBox:
        case ControlKind::ListBox:
            PushLines(control, window);
            break;
        case ControlKind::UpDown:
            PushUpDown(control, window);
            break;
        case ControlKind::Label:
            PushText(window, control.Text());
            FitLabel(window, control.Text());
            break;
        default:
            PushText(window, control.Text());
            break;
    }
}

// A label is as large as its caption, so that a longer caption set from
// code is not cut; it keeps its top left corner.
void FormWindow::FitLabel(HWND window, std::string_view caption) {
    const WideText text(caption);
    HDC dc = GetDC(window);
    if (!dc) return;
    HGDIOBJ old = SelectObject(dc, font_);
    SIZE size{0, 0};
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    if (!text.empty()) GetTextExtentPoint32W(dc, text.c_str(), text.size(), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    SetWindowPos(window, nullptr, 0, 0, size.cx, metrics.tmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::PushText(HWND window, std::string_view text) {
    PushGuard guard(*this);  // an edit answers with EN_CHANGE
    SetWindowTextW(window, WideText(text).c_str());
}

void FormWindow::PushLines(Control& control, HWND window) {
    PushGuard guard(*this);
    const ListMessages& m = ListMessagesOf(control.Kind());
    auto& list = static_cast<ListControl&>(control);
    // Lines are only ever appended; anything else starts the list afresh.
    int shown = static_cast<int>(SendMessageW(window, m.getCount, 0, 0));
    if (shown < 0 || shown > list.LineCount()) {
        SendMessageW(window, m.reset, 0, 0);
        shown = 0;
    }
    for (int k = shown; k < list.LineCount(); ++k)
        SendMessageW(window, m.add, 0, reinterpret_cast<LPARAM>(WideText(list.Line(k)).c_str()));
    SendMessageW(window, m.setSelection, static_cast<WPARAM>(list.ItemIndex()), 0);
}

void FormWindow::PushUpDown(Control& control, HWND window) {
    PushGuard guard(*this);
    auto& spin = static_cast<UpDown&>(control);
    SendMessageW(window, UDM_SETRANGE32, static_cast<WPARAM>(spin.Min()), static_cast<LPARAM>(spin.Max()));
    SendMessageW(window, UDM_SETPOS32, 0, static_cast<LPARAM>(spin.Position()));
    // The control writes its position into the associated edit; the edit
    // keeps the text the form holds.
    if (const char* associate = control.Layout().settings.associate) {
        if (Control* buddy = form_.FindControl(associate)) Push(*buddy);
    }
}

LRESULT FormWindow::WindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (lParam != 0) return Command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            if (!live_) return 0;
            if (LOWORD(wParam) == IDCANCEL) {  // Esc
                form_.UserPressEscape();
            } else if (LOWORD(wParam) == IDOK) {  // Enter: clicks a focused button only
                Control* focused = ControlOfWindow(GetFocus());
                if (focused && focused->Kind() == ControlKind::Button) static_cast<Button*>(focused)->UserClick();
            }
            AfterEvent();
            return 0;
        case WM_NOTIFY:
            return Notify(*reinterpret_cast<const NMHDR*>(lParam));
        case WM_CLOSE:  // the close box, Alt+F4 and the system menu
            if (live_) form_.UserCloseBox();
            AfterEvent();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(window_, focus)) lastFocus_ = focus;
            } else if (lastFocus_ && IsWindow(lastFocus_) && IsChild(window_, lastFocus_)) {
                SetFocus(lastFocus_);
            } else {
                FocusFirst();
            }
            return 0;
        case WM_NEXTDLGCTL: {  // Tab and Shift+Tab, from IsDialogMessage
            HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                       : GetNextDlgTabItem(window_, GetFocus(), wParam != 0 ? TRUE : FALSE);
            if (next && IsChild(window_, next)) {
                SetFocus(next);
                // An edit reached by the keyboard has its text selected.
                if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(next, EM_SETSEL, 0, -1);
            }
            return 0;
        }
        case WM_SETFOCUS:
            if (lastFocus_ && IsWindow(lastFocus_) && IsChild(window_, lastFocus_)) SetFocus(lastFocus_);
            else FocusFirst();
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

LRESULT FormWindow::Command(WORD id, WORD code, HWND child) {
    int row = -1;
    for (int r = 0; r < controlCount_; ++r) {
        if (controls_[r] == child) row = r;
    }
    Control* control = row >= 0 && id == kFirstControlId + row ? form_.ControlAt(row) : nullptr;
    if (!control) return 0;
    if (!live_ || pushing_ > 0) return 0;
    switch (control->Kind()) {
        case ControlKind::Button:
            if (code == BN_CLICKED) static_cast<Button*>(control)->UserClick();
            break;
        case ControlKind::Edit:
            if (code == EN_CHANGE) {
                char utf8[kNarrowCapacity];
                const std::size_t bytes = ReadEditText(child, utf8);
                auto* edit = static_cast<Edit*>(control);
                if (!edit->UserType({utf8, bytes})) Push(*edit);  // a read-only edit keeps its text
            }
            break;
        case ControlKind::ComboBox:
        case ControlKind::ListBox: {
            const ListMessages& m = ListMessagesOf(control->Kind());
            if (code != m.selectionChanged) break;
            const int line = static_cast<int>(SendMessageW(child, m.getSelection, 0, 0));
            auto* list = static_cast<ListControl*>(control);
            if (!list->UserSelect(line)) Push(*list);
            break;
        }
        default:
            break;
    }
    AfterEvent();
    return 0;
}

LRESULT FormWindow::Notify(const NMHDR& header) {
    if (header.code != UDN_DELTAPOS) return 0;
    Control* control = ControlOfWindow(header.hwndFrom);
    if (!control || control->Kind() != ControlKind::UpDown) return 0;
    // The form's control decides every step, so the window never moves by
    // itself: its own change is refused and the form's position pushed.
    if (live_ && pushing_ == 0) {
        auto* spin = static_cast<UpDown*>(control);
        spin->UserArrow(reinterpret_cast<const NMUPDOWN&>(header).iDelta > 0);
        Push(*spin);
        // The associated edit keeps the caret behind the number it shows.
        if (HWND edit = reinterpret_cast<HWND>(SendMessageW(header.hwndFrom, UDM_GETBUDDY, 0, 0))) CaretToEnd(edit);
        AfterEvent();
    }
    return TRUE;
}

void FormWindow::AfterEvent() {
    // Wakes the modal loop, which may be waiting in GetMessage after a
    // message sent from another thread ended the form.
    if (window_ && form_.ModalResult() != 0) PostMessageW(window_, WM_NULL, 0, 0);
}

void FormWindow::Attach(HWND window) { window_ = window; }

LRESULT CALLBACK FormWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        if (message == WM_NCCREATE) {
            auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            if (self) self->Attach(window);
        }
        auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        if (self && self->Handle() == window && message != WM_NCDESTROY) return self->WindowMessage(message, wParam, lParam);
        return DefWindowProcW(window, message, wParam, lParam);
    } catch (...) {
        // A form whose handler failed is closed as by Cancel.
        if (auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))) self->Abandon();
        return 0;
    }
}

void FormWindow::Abandon() {
    if (!live_) return;
    form_.SetModalResult(kModalCancel);
    AfterEvent();
}

}  // namespace zpxg::forms::win32

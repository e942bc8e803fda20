// The Win32 backend's public header: the window properties by which the
// dialogs' windows can be found and read from outside the plug-in (a test
// host's scripted user), without knowing its classes. Properties are per window; every one is removed before the window
// is destroyed.
#pragma once

namespace zpxg::forms::win32 {

// On the form's top-level window: 1.
inline constexpr wchar_t kFormTag[] = L"zpxg.Form";
// On each control's window: its layout name, a `const char*` into the
// plug-in's constant data.
inline constexpr wchar_t kNameTag[] = L"zpxg.ControlName";
// On each control's window: its row in the layout plus one.
inline constexpr wchar_t kRowTag[] = L"zpxg.ControlRow";

}  // namespace zpxg::forms::win32

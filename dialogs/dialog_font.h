// The font every dialog's layout names: "ＭＳ Ｐゴシック", Shift-JIS, 12 pixels.
#pragma once

namespace zpxg::dialogs {

// The full-width face name, spelled as UTF-8 bytes so that no source
// encoding setting can change it.
inline constexpr const char* kDialogFontFace =
    "\xEF\xBC\xAD\xEF\xBC\xB3\x20\xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF";
inline constexpr short kDialogFontHeight = -12;

}  // namespace zpxg::dialogs

// Texts cross into the W functions as UTF-16; the forms hold UTF-8 (the
// catalogue's texts are ASCII, the font's face name is not).
#pragma once

#include <string>
#include <string_view>

namespace forms::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace forms::win32

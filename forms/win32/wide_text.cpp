#include "forms/win32/wide_text.h"

#include <windows.h>

namespace zpxg::forms::win32 {

WideText::WideText(std::string_view utf8) {
    // A prefix of at most kWideCapacity - 1 bytes always fits; it is cut
    // before a UTF-8 continuation byte so that no character is split.
    std::size_t bytes = utf8.size();
    if (bytes > static_cast<std::size_t>(kWideCapacity - 1)) {
        bytes = static_cast<std::size_t>(kWideCapacity - 1);
        while (bytes > 0 && (static_cast<unsigned char>(utf8[bytes]) & 0xC0) == 0x80) --bytes;
    }
    if (bytes > 0) {
        const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(bytes), text_, kWideCapacity - 1);
        size_ = n > 0 ? n : 0;
    }
    text_[size_] = L'\0';
}

std::size_t Narrow(const wchar_t* utf16, int units, char (&out)[kNarrowCapacity]) {
    if (units > kWideCapacity) units = kWideCapacity;
    int n = 0;
    if (units > 0) n = WideCharToMultiByte(CP_UTF8, 0, utf16, units, out, kNarrowCapacity - 1, nullptr, nullptr);
    if (n < 0) n = 0;
    out[n] = '\0';
    return static_cast<std::size_t>(n);
}

}  // namespace zpxg::forms::win32

// Texts cross into the W functions as UTF-16; the forms hold UTF-8 (the
// catalogue's texts are ASCII, the font's face name is not). Conversions go
// into fixed buffers on the stack: a form's longest text is a control's,
// forms::Text::capacity() bytes.
#pragma once

#include <cstddef>
#include <string_view>

#include "forms/controls.h"

namespace zpxg::forms::win32 {

// UTF-16 units of the longest text plus its terminator. A UTF-8 text never
// has more UTF-16 units than bytes.
inline constexpr int kWideCapacity = static_cast<int>(forms::Text::capacity()) + 1;
// UTF-8 bytes of kWideCapacity UTF-16 units, plus the terminator: three bytes
// per unit at most (a surrogate pair is two units and four bytes). One unit
// more than a text holds, so that a pair read at the end is not cut.
inline constexpr int kNarrowCapacity = 3 * kWideCapacity + 1;

// A NUL-terminated UTF-16 text of at most kWideCapacity - 1 units.
class WideText {
public:
    // A longer text keeps its longest prefix of whole characters that fits.
    explicit WideText(std::string_view utf8);
    const wchar_t* c_str() const { return text_; }
    int size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    wchar_t text_[kWideCapacity];
    int size_ = 0;
};

// The first `units` (at most kWideCapacity) of `utf16` as UTF-8 in `out`,
// NUL-terminated; returns the bytes written before the terminator.
std::size_t Narrow(const wchar_t* utf16, int units, char (&out)[kNarrowCapacity]);

}  // namespace zpxg::forms::win32

// Layouts are stored in pixels at 96 pixels per inch. On a screen with more
// pixels per inch, a form's windows are made larger by the same ratio, as
// MulDiv rounds, so that the form looks the same, only larger.
#pragma once

#include <windows.h>

namespace zpxg::forms::win32 {

inline constexpr int kLayoutPixelsPerInch = 96;

class ScreenScale {
public:
    // The pixels per inch the screen reports to this process.
    static ScreenScale OfScreen() {
        int dpi = kLayoutPixelsPerInch;
        if (HDC screen = GetDC(nullptr)) {
            dpi = GetDeviceCaps(screen, LOGPIXELSY);
            ReleaseDC(nullptr, screen);
        }
        return ScreenScale(dpi > 0 ? dpi : kLayoutPixelsPerInch);
    }
    explicit ScreenScale(int dpi) : dpi_(dpi) {}

    // A length or position in layout pixels, in screen pixels.
    int operator()(int layoutPixels) const { return MulDiv(layoutPixels, dpi_, kLayoutPixelsPerInch); }

private:
    int dpi_;
};

}  // namespace zpxg::forms::win32

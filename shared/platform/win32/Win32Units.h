// Twips to pixels at the display's real DPI, and toolkit colours to COLORREFs.
#pragma once

#include <windows.h>

#include "FormSpec.h"
#include "ScopedHandle.h"

namespace platform::win32 {

constexpr int kTwipsPerInch = 1440;

// Each conversion scales by the exact ratio and rounds once (MulDiv rounds to
// the nearest, halves away from zero), so a place never carries the error of a
// whole-number twips-per-pixel: at 110 DPI that would be 13 instead of 13.09.
struct Dpi {
    int x = 96;
    int y = 96;
    int PixelsX(int twips) const { return ::MulDiv(twips, x, kTwipsPerInch); }
    int PixelsY(int twips) const { return ::MulDiv(twips, y, kTwipsPerInch); }
    int TwipsX(int pixels) const { return ::MulDiv(pixels, kTwipsPerInch, x); }
    int TwipsY(int pixels) const { return ::MulDiv(pixels, kTwipsPerInch, y); }
};

inline Dpi ScreenDpi() {
    Dpi dpi;
    ScopedWindowDc screen(nullptr);
    if (screen) {
        dpi.x = ::GetDeviceCaps(screen.Get(), LOGPIXELSX);
        dpi.y = ::GetDeviceCaps(screen.Get(), LOGPIXELSY);
    }
    return dpi;
}

// The high bit marks a system colour index, as GetSysColor takes it.
inline COLORREF ToColorRef(Colour colour) {
    if (colour & 0x80000000u) return ::GetSysColor(static_cast<int>(colour & 0xFFu));
    return static_cast<COLORREF>(colour & 0xFFFFFFu);
}

}  // namespace platform::win32

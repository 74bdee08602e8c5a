// A persistent drawing surface: a memory bitmap that keeps what was drawn on a
// window and is copied back whenever the window paints.
#pragma once

#include <windows.h>

#include "ScopedHandle.h"

namespace platform::win32 {

class Win32Surface {
  public:
    // Makes the bitmap at least width x height pixels, keeping what was drawn;
    // new parts are filled with the background colour.
    void Grow(HWND window, int width, int height, COLORREF background);
    explicit operator bool() const { return dc_ && bitmap_; }
    HDC Dc() const { return dc_.Get(); }
    void PaintTo(HDC target, const RECT& area) const;

  private:
    // Declared first so the DC, which has it selected, goes before it.
    ScopedBitmap bitmap_;
    ScopedCreatedDc dc_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform::win32

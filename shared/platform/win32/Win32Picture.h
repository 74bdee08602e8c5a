// A picture from the program's resources: a bitmap, or an icon drawn with its
// transparent parts left alone.
#pragma once

#include <windows.h>

#include <string>

#include "ScopedHandle.h"

namespace platform::win32 {

struct IconTraits {
    static HICON Empty() { return nullptr; }
    static void Free(HICON icon) { ::DestroyIcon(icon); }
};
using ScopedIcon = ScopedHandle<HICON, IconTraits>;

class Win32Picture {
  public:
    Win32Picture() = default;
    // Looks for a bitmap of that name, then an icon (the image nearest the wanted
    // size; 0 takes the icon's own size). Empty when neither exists.
    static Win32Picture Load(const std::string& resource, int wantWidth = 0, int wantHeight = 0);

    explicit operator bool() const { return bitmap_ || icon_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // At its own size, pixel for pixel.
    void Draw(HDC dc, int x, int y) const { Draw(dc, x, y, width_, height_); }
    // Stretched smoothly to fill the place when that is another size.
    void Draw(HDC dc, int x, int y, int width, int height) const;

  private:
    ScopedBitmap bitmap_;
    ScopedIcon icon_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform::win32

// Rectangles and images: windowless controls their container paints, in table
// order, beneath the controls that have windows.
#pragma once

#include "Win32Control.h"
#include "Win32Picture.h"

namespace platform::win32 {

class Win32Shape : public Win32Control<Shape> {
  public:
    using Win32Control::Win32Control;
    void Paint(HDC dc) override;
};

class Win32Image : public Win32Control<Image> {
  public:
    Win32Image(Win32Form& form, const ControlSpec& design, HWND container);
    void Paint(HDC dc) override;

  private:
    Win32Picture picture_;
};

}  // namespace platform::win32

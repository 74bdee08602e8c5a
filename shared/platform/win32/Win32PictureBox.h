// A picture box: a child window that holds other controls (the pages of a
// form), shows a picture from the resources and can keep what is drawn on it.
#pragma once

#include "Win32Control.h"
#include "Win32Picture.h"
#include "Win32Surface.h"
#include "Win32WindowClass.h"

namespace platform::win32 {

class Win32PictureBox : public Win32Control<PictureBox>, private MessageTarget {
  public:
    Win32PictureBox(Win32Form& form, const ControlSpec& design, HWND container);
    void SetAutoRedraw(bool on) override;
    DeviceContext Hdc() override;
    HBRUSH BackgroundBrush() const override { return background_.Get(); }

  private:
    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    COLORREF Background() const;
    void Paint();

    Win32Picture picture_;
    ScopedBrush background_;
    Win32Surface surface_;
    bool autoRedraw_ = false;
};

}  // namespace platform::win32

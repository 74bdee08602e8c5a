// A label: a static text with a transparent background that can size itself
// to its text and switch to bold.
#pragma once

#include "Win32Control.h"

namespace platform::win32 {

class Win32Label : public Win32Control<Label> {
  public:
    Win32Label(Win32Form& form, const ControlSpec& design, HWND container);
    std::string Caption() const override { return caption_; }
    void SetCaption(const std::string& caption) override;
    bool Bold() const override { return font_.bold; }
    void SetBold(bool bold) override;
    HBRUSH OnColour(HDC dc) override;

  private:
    void ApplyFont();
    void FitToText();

    std::string caption_;
    Font font_;
    bool autoSize_;
};

}  // namespace platform::win32

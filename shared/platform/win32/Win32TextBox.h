// A text box on an EDIT control, with the selection rules of the interface.
#pragma once

#include "ScopedHandle.h"
#include "Win32Control.h"

namespace platform::win32 {

class Win32TextBox : public Win32Control<TextBox> {
  public:
    Win32TextBox(Win32Form& form, const ControlSpec& design, HWND container);
    std::string Text() const override;
    void SetText(const std::string& text) override;
    int SelStart() const override;
    void SetSelStart(int start) override;
    int SelLength() const override;
    void SetSelLength(int length) override;
    std::string SelText() const override;
    void OnCommand(int notification) override;
    HBRUSH OnColour(HDC dc) override;

  private:
    std::pair<int, int> Selection() const;

    ScopedBrush background_;
};

}  // namespace platform::win32

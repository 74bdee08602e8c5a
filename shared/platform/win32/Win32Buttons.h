// Command buttons and check boxes. A check box (0 clear, 1 checked, 2 grayed)
// raises its click whenever its value changes, by the user or by the program,
// and only then.
#pragma once

#include "Win32Control.h"

namespace platform::win32 {

class Win32CommandButton : public Win32Control<CommandButton> {
  public:
    Win32CommandButton(Win32Form& form, const ControlSpec& design, HWND container);
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    void OnCommand(int notification) override;
};

class Win32CheckBox : public Win32Control<CheckBox> {
  public:
    Win32CheckBox(Win32Form& form, const ControlSpec& design, HWND container);
    int Value() const override { return value_; }
    void SetValue(int value) override;
    void OnCommand(int notification) override;
    HBRUSH OnColour(HDC dc) override;

  private:
    int value_;
};

}  // namespace platform::win32

// Command buttons and check boxes.
#include "Win32Buttons.h"

#include <vector>

#include "PlatformError.h"
#include "Win32Form.h"

namespace platform::win32 {

Win32CommandButton::Win32CommandButton(Win32Form& form, const ControlSpec& design, HWND container)
    : Win32Control(form, design, container) {
    CreateChild("BUTTON", design.caption, BS_PUSHBUTTON);
}

std::string Win32CommandButton::Caption() const {
    std::vector<char> text(::GetWindowTextLengthA(window_) + 1);
    ::GetWindowTextA(window_, text.data(), static_cast<int>(text.size()));
    return text.data();
}

void Win32CommandButton::SetCaption(const std::string& caption) {
    ::SetWindowTextA(window_, caption.c_str());
}

void Win32CommandButton::OnCommand(int notification) {
    if (notification == BN_CLICKED) form_.RaiseClick(design_.name, design_.index);
}

// Not an automatic check box: the click handler below moves the value, so a
// click by the user and a change by the program take the same path. Three
// states, so that the grayed value shows as such.
Win32CheckBox::Win32CheckBox(Win32Form& form, const ControlSpec& design, HWND container)
    : Win32Control(form, design, container), value_(design.value) {
    CreateChild("BUTTON", design.caption, BS_3STATE);
    ::SendMessageA(window_, BM_SETCHECK, value_, 0);
}

void Win32CheckBox::SetValue(int value) {
    if (value < 0 || value > 2) {
        throw PlatformError(ErrorKind::Invalid, "a check box value is 0, 1 or 2");
    }
    if (value == value_) return;
    value_ = value;
    ::SendMessageA(window_, BM_SETCHECK, value_, 0);
    form_.RaiseClick(design_.name, design_.index);
}

// As Windows moves an automatic two-state box: a checked box clears, a clear
// or grayed one becomes checked.
void Win32CheckBox::OnCommand(int notification) {
    if (notification == BN_CLICKED) SetValue(value_ == 1 ? 0 : 1);
}

// The container's own brush: a themed box first draws its parent's background
// and then fills with this, so any other colour would show as a box around it.
HBRUSH Win32CheckBox::OnColour(HDC dc) {
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    ::SetBkMode(dc, TRANSPARENT);
    return ContainerBrush();
}

}  // namespace platform::win32

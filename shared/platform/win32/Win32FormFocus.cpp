// Where the keyboard focus of a form goes.
#include "Win32Form.h"

namespace platform::win32 {

namespace {

bool IsDescendant(HWND ancestor, HWND window) {
    return window != nullptr && (window == ancestor || ::IsChild(ancestor, window));
}

// A control of the form that the keyboard can reach.
bool CanHoldFocus(HWND form, HWND control) {
    return control != form && IsDescendant(form, control) && ::IsWindowVisible(control) &&
           ::IsWindowEnabled(control);
}

}  // namespace

// A handler that hides or disables the focused control would leave the
// keyboard nowhere; the focus moves on to the next control that can take it.
void Win32Form::KeepFocus() const {
    HWND window = window_.Get();
    if (window == nullptr || ::GetActiveWindow() != window) return;
    if (CanHoldFocus(window, ::GetFocus())) return;
    HWND next = ::GetNextDlgTabItem(window, nullptr, FALSE);
    if (next != nullptr) ::SetFocus(next);
}

// The dialog manager asks the window to move the focus on Tab: to the given
// control, or to the next (previous) one that takes the focus.
void Win32Form::MoveFocus(WPARAM wParam, LPARAM lParam) const {
    HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                               : ::GetNextDlgTabItem(window_.Get(), ::GetFocus(), wParam != 0);
    if (next != nullptr) ::SetFocus(next);
}

// As a dialog does: the control that had the focus when another window
// (another program, a message box) took over gets it back on return.
void Win32Form::SaveFocus() {
    HWND focus = ::GetFocus();
    savedFocus_ = CanHoldFocus(window_.Get(), focus) ? focus : nullptr;
}

void Win32Form::RestoreFocus() {
    if (CanHoldFocus(window_.Get(), savedFocus_)) {
        ::SetFocus(savedFocus_);
    } else {
        KeepFocus();
    }
}

}  // namespace platform::win32

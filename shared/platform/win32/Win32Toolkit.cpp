// The GUI toolkit on real windows.
#include "Win32Toolkit.h"

#include <windows.h>

#include <commctrl.h>

#include "Win32Form.h"

namespace platform::win32 {

namespace {

Dpi ScreenDpi() {
    Dpi dpi;
    HDC screen = ::GetDC(nullptr);
    if (screen != nullptr) {
        dpi.x = ::GetDeviceCaps(screen, LOGPIXELSX);
        dpi.y = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
    }
    return dpi;
}

// Registers the themed (version 6) window classes the manifest asks for. The
// manifest also binds comctl32 to the system's side-by-side copy, so no DLL of
// that name beside the program is loaded instead.
void InitControls() {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&classes);
}

}  // namespace

Win32Toolkit::Win32Toolkit() : Win32Toolkit(ScreenDpi()) {}

Win32Toolkit::Win32Toolkit(Dpi dpi) : dpi_(dpi), fonts_(dpi_.y) {
    InitControls();
}

std::unique_ptr<Form> Win32Toolkit::CreateForm(const FormSpec& design) {
    return std::make_unique<Win32Form>(*this, design);
}

int Win32Toolkit::ScreenWidthTwips() const {
    return dpi_.TwipsX(::GetSystemMetrics(SM_CXSCREEN));
}

int Win32Toolkit::ScreenHeightTwips() const {
    return dpi_.TwipsY(::GetSystemMetrics(SM_CYSCREEN));
}

double Win32Toolkit::TwipsPerPixelX() const {
    return double(kTwipsPerInch) / dpi_.x;
}

double Win32Toolkit::TwipsPerPixelY() const {
    return double(kTwipsPerInch) / dpi_.y;
}

bool Win32Toolkit::RunIdleHook(Form& form) {
    if (!idleHook_) return false;
    // A copy, so a hook that replaces itself does not destroy the running one.
    auto hook = idleHook_;
    hook(form);
    return true;
}

}  // namespace platform::win32

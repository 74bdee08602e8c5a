// The GUI toolkit on real windows.
#include "Win32Toolkit.h"

#include <windows.h>

#include <commctrl.h>

#include "Win32Form.h"

namespace platform::win32 {

namespace {

// Registers the themed (version 6) window classes the manifest asks for. The
// manifest binds comctl32 to the system's side-by-side copy. It is loaded here,
// after the DLL search was restricted, not imported: a static import is
// resolved at start-up, when its own dependencies (uxtheme) could still come
// from the program's folder. It stays loaded while its classes are in use,
// that is for the life of the program.
void InitControls() {
    const HMODULE controls = ::LoadLibraryA("comctl32.dll");
    if (controls == nullptr) return;
    using InitFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    const auto init = reinterpret_cast<InitFn>(
        reinterpret_cast<void (*)()>(::GetProcAddress(controls, "InitCommonControlsEx")));
    if (init == nullptr) return;
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX),
                                       ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    init(&classes);
}

}  // namespace

Win32Toolkit::Win32Toolkit(Dpi dpi) : Win32BareToolkit(dpi), fonts_(dpi.y) {
    InitControls();
}

std::unique_ptr<Form> Win32Toolkit::CreateForm(const FormSpec& design) {
    return std::make_unique<Win32Form>(*this, design);
}

bool Win32Toolkit::RunIdleHook([[maybe_unused]] Form& form) {
#ifdef STRUMBOLT_TEST_HOOKS
    if (!idleHook_) return false;
    // A copy, so a hook that replaces itself does not destroy the running one.
    auto hook = idleHook_;
    hook(form);
    return true;
#else
    return false;
#endif
}

void Win32Toolkit::RecordCaught([[maybe_unused]] const std::string& what) {
#ifdef STRUMBOLT_TEST_HOOKS
    caught_.push_back(what);
#endif
}

}  // namespace platform::win32

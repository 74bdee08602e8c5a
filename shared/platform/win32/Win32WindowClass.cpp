// The toolkit's window classes and their one guarded window procedure.
#include "Win32WindowClass.h"

namespace platform::win32 {

namespace {

// A property rather than the user data, which standard controls leave to anyone.
constexpr char kTargetProperty[] = "Win32ToolkitTarget";

LRESULT CALLBACK TargetWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* target = static_cast<MessageTarget*>(::GetPropA(window, kTargetProperty));
    if (message == WM_NCDESTROY) ::RemovePropA(window, kTargetProperty);
    if (target == nullptr) return ::DefWindowProcA(window, message, wParam, lParam);
    try {
        return target->OnMessage(window, message, wParam, lParam);
    } catch (...) {
        // Event handlers are already guarded; this keeps anything else out of user32 too.
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

void RegisterWindowClass(const char* name, UINT style, int background) {
    const HINSTANCE module = ::GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (::GetClassInfoExA(module, name, &windowClass)) return;
    windowClass.style = style;
    windowClass.lpfnWndProc = &TargetWindowProc;
    windowClass.hInstance = module;
    windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background < 0 ? nullptr : reinterpret_cast<HBRUSH>(background + 1);
    windowClass.lpszClassName = name;
    ::RegisterClassExA(&windowClass);
}

void AttachTarget(HWND window, MessageTarget* target) {
    if (target != nullptr) {
        ::SetPropA(window, kTargetProperty, target);
    } else {
        ::RemovePropA(window, kTargetProperty);
    }
}

}  // namespace platform::win32

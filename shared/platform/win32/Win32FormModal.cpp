// A form's events and its modal show: the loop that waits while it is shown.
#include <exception>

#include "PlatformError.h"
#include "Win32Form.h"
#include "Win32Toolkit.h"

namespace platform::win32 {

// Runs the form's event handlers behind an exception barrier and shows the form modally in a
// nested message loop. ShowModal disables the owner, raises load, pumps messages until the form is
// closed, hidden or destroyed, then enables the owner again. Close does not end the loop itself:
// it sets closed_ and hides the window, and the loop stops at its next Waiting check. Handlers run
// through Dispatch, which records and shows what they throw and then repairs the focus.
void Win32Form::Dispatch(const std::function<void()>& handler) {
    if (!handler) return;
    try {
        handler();
    } catch (const std::exception& error) {
        ShowError(error.what());
    } catch (...) {
        ShowError("unknown error escaped an event handler");
    }
    KeepFocus();
}

void Win32Form::ShowError(const char* text) {
    toolkit_.RecordCaught(text);
    ::MessageBoxA(::GetActiveWindow(), text, events_.errorTitle, MB_OK | MB_ICONERROR);
}

void Win32Form::RaiseClick(const std::string& name, int index) {
    Dispatch([&] {
        if (events_.click) events_.click(name, index);
    });
}

void Win32Form::RaiseChange(const std::string& name, int index) {
    Dispatch([&] {
        if (events_.change) events_.change(name, index);
    });
}

void Win32Form::ShowModal(Form* owner) {
    // A second show would raise load again and end with the first one's loop.
    if (modal_)
        throw PlatformError(ErrorKind::Invalid, "Form already displayed; can't show modally");
    HWND window = window_.Get();
    owner_ = owner != nullptr ? reinterpret_cast<HWND>(owner->Handle()) : nullptr;
    ::SetWindowLongPtrA(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner_));
    modal_ = true;
    // Cleared before load is raised, so that a Close from the load handler counts and one left
    // from an earlier show does not.
    closed_ = false;
    if (owner_ != nullptr) ::EnableWindow(owner_, FALSE);
    Dispatch([&] {
        if (events_.load) events_.load();
    });
    // The load handler may already have closed the form or destroyed its window; the loop is then
    // skipped, but the owner is still enabled below.
    if (!closed_ && window_) {
        ::ShowWindow(window, SW_SHOW);
        ::SetForegroundWindow(window);
        KeepFocus();
        RunModalLoop();
    }
    modal_ = false;
    if (owner_ != nullptr) {
        ::EnableWindow(owner_, TRUE);
        // Only a form that is still active hands activation on, so a switch to another program is
        // not undone.
        if (window_ && ::GetActiveWindow() == window) ::SetActiveWindow(owner_);
    }
    if (window_) ::ShowWindow(window, SW_HIDE);
}

bool Win32Form::Waiting() const {
    return !closed_ && window_ && ::IsWindowVisible(window_.Get());
}

void Win32Form::RunModalLoop() {
    MSG message{};
    while (Waiting()) {
        // The idle hook runs only while the queue is empty. If it returns true the loop checks
        // Waiting again without blocking; otherwise GetMessageA sleeps until a message comes.
        if (!::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE) && toolkit_.RunIdleHook(*this)) {
            continue;
        }
        BOOL got = ::GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            // WM_QUIT belongs to the outermost loop; pass it on.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (got == -1) return;
        // Tab, arrow and other dialog keys are handled inside IsDialogMessageA; a message it has
        // processed must not be dispatched a second time.
        if (!::IsDialogMessageA(window_.Get(), &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
}

// Without an unload handler, or when it throws before setting cancel, the answer is true and the
// close may go ahead.
bool Win32Form::QueryClose() {
    bool cancel = false;
    Dispatch([&] {
        if (events_.unload) events_.unload(cancel);
    });
    return !cancel;
}

void Win32Form::Close() {
    closed_ = true;
    // The owner comes back first, so Windows activates it and not another program.
    if (modal_ && owner_ != nullptr) ::EnableWindow(owner_, TRUE);
    ::ShowWindow(window_.Get(), SW_HIDE);
}

}  // namespace platform::win32

// Message boxes through MessageBoxA and the input box as a modal dialog made
// from an in-memory template.
#include "Win32Dialogs.h"

#include <windows.h>

#include "InputBoxTemplate.h"
#include "PlatformError.h"
#include "Win32Error.h"

namespace platform::win32 {

namespace {

// Shows modal message and input boxes owned by the thread's active window. InputBox keeps this
// state on its stack and passes its address through the dialog's creation parameter; InputBoxProc
// stores it with the window and fills in the text on OK. That works because the modal call returns
// only after the dialog has ended.
struct InputBoxState {
    std::string text;
};

// No exception may leave a dialog procedure: a failure to read the text ends
// the box as if cancelled.
INT_PTR CALLBACK InputBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            ::SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
            ::SetFocus(::GetDlgItem(dialog, kInputBoxEditId));
            // FALSE tells the dialog manager that the focus is already set; TRUE would let it
            // choose the control.
            return FALSE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                auto* state =
                    reinterpret_cast<InputBoxState*>(::GetWindowLongPtrA(dialog, GWLP_USERDATA));
                try {
                    const HWND edit = ::GetDlgItem(dialog, kInputBoxEditId);
                    // One more for the terminating null: "abc" needs 4 characters, and the resize
                    // then cuts the string back to the 3 copied.
                    std::string text(::GetWindowTextLengthA(edit) + 1, '\0');
                    text.resize(::GetWindowTextA(edit, text.data(), static_cast<int>(text.size())));
                    state->text = std::move(text);
                    ::EndDialog(dialog, IDOK);
                } catch (...) {
                    ::EndDialog(dialog, IDCANCEL);
                }
                return TRUE;
            }
            // The dialog manager sends IDCANCEL for Escape and the close box as well.
            if (LOWORD(wParam) == IDCANCEL) {
                ::EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

int Win32Dialogs::MsgBox(const std::string& text, int style, const std::string& title) {
    const int answer =
        ::MessageBoxA(::GetActiveWindow(), text.c_str(), title.c_str(), static_cast<UINT>(style));
    if (answer == 0) ThrowLastError("Cannot show a message box", title);
    return answer;
}

std::string Win32Dialogs::InputBox(const std::string& prompt, const std::string& title) {
    const std::vector<WORD> words = BuildInputBoxTemplate(prompt, title);
    InputBoxState state;
    const INT_PTR answer = ::DialogBoxIndirectParamA(
        ::GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(words.data()),
        ::GetActiveWindow(), InputBoxProc, reinterpret_cast<LPARAM>(&state));
    if (answer == -1 || answer == 0) ThrowLastError("Cannot show an input box", title);
    // Cancelling and confirming an empty edit both give an empty string, so callers cannot tell
    // them apart.
    return answer == IDOK ? state.text : std::string();
}

}  // namespace platform::win32

// The windows the benchmark waits on and the buttons it presses, with a
// tighter poll than the UI driver's where the wait is being timed.
#pragma once

#include <windows.h>

#include <string>

inline constexpr const char* kWizard = "Strumbolt 3.6 Installation";
// A text only that page of the wizard shows.
inline constexpr const char* kWelcomePage = "Thank you for downloading Strumbolt 3.6.";
inline constexpr const char* kTermsPage = "By installing this program, you agree to";
inline constexpr const char* kOptionsPage = "Double click a folder to install the program into.";
inline constexpr const char* kCompletionPage = "Would you like to launch it now?";
inline constexpr const char* kConfirmation = "Confirmation Required";
inline constexpr const char* kUninstallDone = "Done";

// Polls every `intervalMs` until `find` gives a window or a minute passes.
template <class Find>
HWND PollEvery(DWORD intervalMs, Find find) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND found = find()) return found;
        if (GetTickCount() - start > 60000) return nullptr;
        Sleep(intervalMs);
    }
}

// The visible top-level window with that title, or null.
HWND VisibleWindow(const std::string& title);
// The window with that title once it shows a visible label holding `mark`.
HWND Showing(const std::string& title, const std::string& mark);
// The enabled, visible button with that caption in the window, or null.
HWND UsableButton(const std::string& title, const std::string& caption);
// Waits for the button and posts it a click; whether it was found.
bool Press(const std::string& title, const std::string& caption);

// The windows the benchmark waits on and the buttons it presses, with a
// tighter poll than the UI driver's where the wait is being timed.
#pragma once

#include <windows.h>

#include <string>

#include "WizardTexts.h"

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

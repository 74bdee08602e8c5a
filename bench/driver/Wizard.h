// The windows the benchmark waits on and the buttons it presses, with a
// tighter poll than the UI driver's where the wait is being timed.
#pragma once

#include <windows.h>

#include <string>

#include "PollUntil.h"
#include "WizardTexts.h"

inline constexpr const char* kUninstallDone = "Done";

// Timed waits poll this often; untimed ones use the UI driver's 50 ms.
inline constexpr std::chrono::milliseconds kTimedPoll(1);

// Polls every `interval` until `find` gives a window or a minute passes.
template <class Find>
HWND PollEvery(std::chrono::milliseconds interval, Find find) {
    return PollUntil(find, interval, std::chrono::minutes(1));
}

// The visible top-level window with that title, or null.
HWND VisibleWindow(const std::string& title);
// The window with that title once it shows a visible label holding `mark`.
HWND Showing(const std::string& title, const std::string& mark);
// The label holding `mark` in the visible window with that title, shown or
// not yet, or null: found once, so that a timed wait can poll the label alone
// instead of searching every window and loading the server the program needs.
HWND LabelIn(const std::string& title, const std::string& mark);
// The enabled, visible button with that caption in the window, or null.
HWND UsableButton(const std::string& title, const std::string& caption);
// Waits for the button and posts it a click; whether it was found.
bool Press(const std::string& title, const std::string& caption);

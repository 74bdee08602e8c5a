// Finding the windows the UI driver acts on: top-level windows by title and
// their visible child controls, polled until they appear.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "PollUntil.h"

std::string WindowText(HWND window);
bool IsClass(HWND window, const char* name);
// The polling time: STRUMBOLT_UI_TIMEOUT_MS, 20000 ms by default.
DWORD TimeoutMs();

// Tries `find` every 50 ms until it gives a window or the timeout passes.
template <class Find>
HWND Poll(Find find) {
    return PollUntil(find, std::chrono::milliseconds(50), std::chrono::milliseconds(TimeoutMs()));
}

using Filter = std::function<bool(HWND)>;

// Every descendant of the window, shown or hidden.
std::vector<HWND> Children(HWND window);
std::vector<HWND> VisibleChildren(HWND window);
// The topmost visible window with that title whose children include one that
// `wanted` accepts (any window when `wanted` is empty); that child in `child`.
HWND FindNow(const std::string& title, const Filter& wanted, HWND* child);
// Whether a dialog box (a message box or an input box) with that title shows.
bool DialogShown(const std::string& title);
// The same, polled.
HWND FindWindowWith(const std::string& title, const Filter& wanted, HWND* child = nullptr);

// A button or check box with that caption, its accelerator marks aside.
Filter Button(const std::string& caption);
Filter OfClass(const char* name);

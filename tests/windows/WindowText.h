// A window's text, as the tests read captions and box texts.
#pragma once

#include <windows.h>

#include <string>

inline std::string TextOf(HWND window) {
    char text[512] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

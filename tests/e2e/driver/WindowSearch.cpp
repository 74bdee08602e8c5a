// Finding the windows the UI driver acts on.
#include "WindowSearch.h"

#include <cstdlib>

namespace {

std::string StripAccelerator(const std::string& caption) {
    std::string plain;
    for (char c : caption)
        if (c != '&') plain += c;
    return plain;
}

BOOL CALLBACK Collect(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

// Top-level windows in z-order, topmost first.
std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND FindChild(HWND window, const Filter& wanted) {
    for (HWND child : VisibleChildren(window))
        if (wanted(child)) return child;
    return nullptr;
}

}  // namespace

std::string WindowText(HWND window) {
    char buffer[4096] = {};
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

bool IsClass(HWND window, const char* name) {
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    return lstrcmpiA(className, name) == 0;
}

DWORD TimeoutMs() {
    const char* value = std::getenv("STRUMBOLT_UI_TIMEOUT_MS");
    return value ? static_cast<DWORD>(std::strtoul(value, nullptr, 10)) : 20000;
}

std::vector<HWND> Children(HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&children));
    return children;
}

std::vector<HWND> VisibleChildren(HWND window) {
    std::vector<HWND> visible;
    for (HWND child : Children(window))
        if (IsWindowVisible(child)) visible.push_back(child);
    return visible;
}

HWND FindNow(const std::string& title, const Filter& wanted, HWND* child) {
    for (HWND window : TopLevelWindows()) {
        if (!IsWindowVisible(window) || WindowText(window) != title) continue;
        HWND found = wanted ? FindChild(window, wanted) : window;
        if (!found) continue;
        if (child) *child = found;
        return window;
    }
    return nullptr;
}

bool DialogShown(const std::string& title) {
    for (HWND window : TopLevelWindows())
        if (IsWindowVisible(window) && IsClass(window, "#32770") && WindowText(window) == title)
            return true;
    return false;
}

HWND FindWindowWith(const std::string& title, const Filter& wanted, HWND* child) {
    return Poll([&] { return FindNow(title, wanted, child); });
}

Filter Button(const std::string& caption) {
    return [caption](HWND child) {
        return IsClass(child, "Button") &&
               StripAccelerator(WindowText(child)) == StripAccelerator(caption);
    };
}

Filter OfClass(const char* name) {
    return [name](HWND child) { return IsClass(child, name); };
}

// A small UI driver for the end-to-end tests: acts as the user on the real
// windows of a program running in the same Wine prefix.
//   uidriver wait <title>                 a top-level window with that title exists
//   uidriver click <title> <caption>      press the button with that caption
//   uidriver text <title>                 print the window's static texts, one a line
//   uidriver close <title>                ask the window to close (WM_CLOSE)
//   uidriver rect <title>                 print the window's left top right bottom (pixels)
//   uidriver move <title> <left> <top>    move the window, keeping its size
//   uidriver focus <title>                the window is in front and holds the keyboard focus
//   uidriver idle                         keep the prefix warm until killed
//   uidriver alive <file>                 write the file: a sign that programs run
// Windows are polled for up to STRUMBOLT_UI_TIMEOUT_MS (default 20000) ms.
// Exit codes: 0 done, 2 window or control not found, 1 bad usage.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string StripAccelerator(const std::string& caption) {
    std::string plain;
    for (char c : caption)
        if (c != '&') plain += c;
    return plain;
}

std::string WindowText(HWND window) {
    char buffer[1024] = {};
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

DWORD TimeoutMs() {
    const char* value = std::getenv("STRUMBOLT_UI_TIMEOUT_MS");
    return value ? static_cast<DWORD>(std::strtoul(value, nullptr, 10)) : 20000;
}

// Tries `find` every 50 ms until it gives a window or the timeout passes.
template <class Find>
HWND Poll(Find find) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND found = find()) return found;
        if (GetTickCount() - start > TimeoutMs()) return nullptr;
        Sleep(50);
    }
}

// A window sought by its text: a top-level window's title or a button's caption.
struct Search {
    std::string text;
    HWND found = nullptr;
};

BOOL CALLBACK MatchTopLevel(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    if (IsWindowVisible(window) && WindowText(window) == search->text) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForWindow(const std::string& title) {
    return Poll([&] {
        Search search{title};
        EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
        return search.found;
    });
}

BOOL CALLBACK MatchButton(HWND child, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    char className[64] = {};
    GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, "Button") == 0 && IsWindowVisible(child) &&
        StripAccelerator(WindowText(child)) == StripAccelerator(search->text)) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK PrintStatic(HWND child, LPARAM) {
    char className[64] = {};
    GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, "Static") == 0 && IsWindowVisible(child)) {
        const std::string text = WindowText(child);
        if (!text.empty()) std::printf("%s\n", text.c_str());
    }
    return TRUE;
}

int Click(HWND window, const std::string& caption) {
    const HWND button = Poll([&]() -> HWND {
        Search search{caption};
        EnumChildWindows(window, MatchButton, reinterpret_cast<LPARAM>(&search));
        return search.found && IsWindowEnabled(search.found) ? search.found : nullptr;
    });
    if (!button) return 2;
    // Posted, not sent: a click that opens a modal box must not block the driver.
    PostMessageA(button, BM_CLICK, 0, 0);
    return 0;
}

// In front, with the keyboard focus on it or on one of its controls.
bool HasFocus(HWND window) {
    if (GetForegroundWindow() != window) return false;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return false;
    return info.hwndFocus && GetAncestor(info.hwndFocus, GA_ROOT) == window;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 1;
    // Window places in the screen's real pixels, at any DPI.
    SetProcessDPIAware();
    const std::string command = argv[1];
    if (command == "idle") {
        for (;;) Sleep(60000);
    }
    if (argc < 3) return 1;
    if (command == "alive") {
        FILE* marker = std::fopen(argv[2], "w");
        if (!marker) return 1;
        std::fclose(marker);
        return 0;
    }
    HWND window = WaitForWindow(argv[2]);
    if (!window) {
        std::fprintf(stderr, "no window titled \"%s\"\n", argv[2]);
        return 2;
    }
    if (command == "wait") return 0;
    if (command == "text") {
        EnumChildWindows(window, PrintStatic, 0);
        return 0;
    }
    if (command == "close") {
        PostMessageA(window, WM_CLOSE, 0, 0);
        return 0;
    }
    if (command == "rect") {
        RECT rect{};
        GetWindowRect(window, &rect);
        std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
        return 0;
    }
    if (command == "move" && argc >= 5) {
        const BOOL moved = SetWindowPos(window, nullptr, std::atoi(argv[3]), std::atoi(argv[4]), 0,
                                        0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return moved ? 0 : 2;
    }
    if (command == "focus")
        return Poll([&] { return HasFocus(window) ? window : nullptr; }) ? 0 : 2;
    if (command == "click" && argc >= 4) return Click(window, argv[3]);
    return 1;
}

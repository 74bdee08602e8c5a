// A small UI driver for the end-to-end tests: acts as the user's hands on the
// real windows of a program running in the same Wine prefix.
//   uidriver wait <title>                 a top-level window with that title exists
//   uidriver gone <title>                 no message box or input box with that title is left
//   uidriver click <title> <caption>      press the button with that caption
//   uidriver tick <title> <caption>       check the check box with that caption
//   uidriver untick <title> <caption>     clear it
//   uidriver checked <title> <caption>    print the check box's state: 0, 1 or 2
//   uidriver enabled <title> <caption>    print 1 when the button takes clicks, else 0
//   uidriver type <title> <text>          type the text into the window's edit box
//   uidriver select <title> <item>        pick the item in the window's drop-down list
//   uidriver open <title> <item>          double-click the item in the window's list box
//   uidriver lists <title>                print the drop-down's and list box's current items
//   uidriver text <title>                 print the window's visible static texts, one a line
//   uidriver close <title>                ask the window to close (WM_CLOSE)
//   uidriver closebox <title>             the close box, system menu or Alt+F4 (SC_CLOSE)
//   uidriver endsession <title>           Windows asks whether it may shut down
//   uidriver state <title>                print "normal", "minimized" or "maximized"
//   uidriver rect <title>                 print the window's left top right bottom (pixels)
//   uidriver move <title> <left> <top>    move the window, keeping its size
//   uidriver painted <title>              the window and its children have no paint pending,
//                                         and its thread has gone back to its messages
//   uidriver focus <title>                the window is in front and holds the keyboard focus
//   uidriver focused <title>              print the control holding the window's keyboard focus:
//                                         its class, and a button's caption after it; "none"
//   uidriver activate <title>             bring the window to the front, as Alt+Tab does
//   uidriver idle                         keep the prefix warm until killed
//   uidriver serve                        run commands read from standard input, one a line
//                                         with its words separated by tabs; each is answered
//                                         with its output, then a line of "\x1e" and its exit code
//   uidriver alive <file>                 write the file: a sign that programs run
//   uidriver hold <file>                  keep the file open as a program using it does
//                                         (reading shared, no delete sharing) until
//                                         "release <file>" or the driver's end (served only)
// Several windows may share a title (a program's main window and its message
// boxes): each command takes the topmost one that has what it acts on.
// Windows are polled for up to STRUMBOLT_UI_TIMEOUT_MS (default 20000) ms.
// Exit codes: 0 done, 2 window or control not found, 1 bad usage.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "WindowSearch.h"

namespace {

// The item's index in a list box or drop-down, or a negative number. Wide
// text throughout: Wine hands list items to another process in UTF-16 even
// when they are asked for as ANSI.
LRESULT FindItem(HWND list, UINT findMessage, const std::string& item) {
    std::wstring wide(item.size() + 1, L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, item.c_str(), -1, wide.data(),
                                    static_cast<int>(wide.size())));
    return SendMessageW(list, findMessage, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(wide.c_str()));
}

Filter Holding(const char* name, UINT findMessage, const std::string& item) {
    return
        [=](HWND child) { return IsClass(child, name) && FindItem(child, findMessage, item) >= 0; };
}

// What the control tells its parent when the user acts on it.
void Notify(HWND control, WORD notification) {
    PostMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), notification),
                 reinterpret_cast<LPARAM>(control));
}

// Posted, not sent: an action that opens a modal box must not block the driver.
int Press(const std::string& title, const std::string& caption, int wantedCheck = -1) {
    HWND button = nullptr;
    const Filter usable = [&](HWND child) {
        return Button(caption)(child) && IsWindowEnabled(child);
    };
    if (!FindWindowWith(title, usable, &button)) return 2;
    if (wantedCheck < 0 || SendMessageA(button, BM_GETCHECK, 0, 0) != wantedCheck)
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

// The window's control that holds its thread's keyboard focus, or null.
HWND FocusedControl(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    if (!info.hwndFocus || info.hwndFocus == window || !IsChild(window, info.hwndFocus))
        return nullptr;
    return info.hwndFocus;
}

int PrintFocused(HWND window) {
    HWND control = FocusedControl(window);
    if (!control) {
        std::printf("none\n");
        return 0;
    }
    char className[64] = {};
    GetClassNameA(control, className, sizeof className);
    std::string line = className;
    if (IsClass(control, "Button")) {
        line += ' ';
        for (char c : WindowText(control))
            if (c != '&') line += c;
    }
    std::printf("%s\n", line.c_str());
    return 0;
}

std::string ItemText(HWND list, UINT lengthMessage, UINT textMessage, LRESULT index) {
    const LRESULT length = SendMessageW(list, lengthMessage, index, 0);
    if (length < 0) return "";
    std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list, textMessage, index, reinterpret_cast<LPARAM>(wide.data()));
    wide.resize(wcslen(wide.c_str()));
    std::string text(wide.size() * 4 + 1, '\0');
    text.resize(WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()),
                                    text.data(), static_cast<int>(text.size()), nullptr, nullptr));
    return text;
}

int PrintLists(HWND window) {
    for (HWND child : VisibleChildren(window)) {
        if (IsClass(child, "ComboBox")) {
            const LRESULT at = SendMessageA(child, CB_GETCURSEL, 0, 0);
            std::printf("drop-down: %s\n",
                        ItemText(child, CB_GETLBTEXTLEN, CB_GETLBTEXT, at).c_str());
        } else if (IsClass(child, "ListBox")) {
            const LRESULT at = SendMessageA(child, LB_GETCURSEL, 0, 0);
            std::printf("list: %s\n", ItemText(child, LB_GETTEXTLEN, LB_GETTEXT, at).c_str());
        }
    }
    return 0;
}

int PrintState(HWND window) {
    const char* state = IsIconic(window) ? "minimized" : IsZoomed(window) ? "maximized" : "normal";
    std::printf("%s\n", state);
    return 0;
}

// Selects the item in the window's list of that class and tells its owner
// what a user's pick does: a selection change, or a double click.
int Pick(const std::string& title, const char* listClass, UINT find, UINT select, WORD notification,
         const std::string& item) {
    HWND list = nullptr;
    if (!FindWindowWith(title, Holding(listClass, find, item), &list)) return 2;
    SendMessageA(list, select, FindItem(list, find, item), 0);
    Notify(list, notification);
    return 0;
}

int WriteMarker(const char* file) {
    FILE* marker = std::fopen(file, "w");
    if (!marker) return 1;
    std::fclose(marker);
    return 0;
}

// Files held open for the tests, by path; closed at "release" or at exit.
std::map<std::string, HANDLE>& HeldFiles() {
    static std::map<std::string, HANDLE> held;
    return held;
}

int Hold(const std::string& file) {
    const HANDLE handle = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return 2;
    HeldFiles()[file] = handle;
    return 0;
}

int Release(const std::string& file) {
    const auto held = HeldFiles().find(file);
    if (held == HeldFiles().end()) return 2;
    CloseHandle(held->second);
    HeldFiles().erase(held);
    return 0;
}

// One command on the window titled `title`; "alive", "hold" and "release"
// take a file's path there.
int Run(const std::string& command, const std::string& title,
        const std::vector<std::string>& arguments) {
    if (command == "alive") return WriteMarker(title.c_str());
    if (command == "hold") return Hold(title);
    if (command == "release") return Release(title);
    const std::string argument = arguments.empty() ? "" : arguments[0];
    if (command == "gone") {
        const DWORD start = GetTickCount();
        while (DialogShown(title)) {
            if (GetTickCount() - start > TimeoutMs()) return 2;
            Sleep(50);
        }
        return 0;
    }
    if (command == "click") return Press(title, argument);
    if (command == "tick") return Press(title, argument, BST_CHECKED);
    if (command == "untick") return Press(title, argument, BST_UNCHECKED);
    HWND child = nullptr;
    if (command == "checked") {
        if (!FindWindowWith(title, Button(argument), &child)) return 2;
        std::printf("%d\n", static_cast<int>(SendMessageA(child, BM_GETCHECK, 0, 0)));
        return 0;
    }
    if (command == "enabled") {
        if (!FindWindowWith(title, Button(argument), &child)) return 2;
        std::printf("%d\n", IsWindowEnabled(child) ? 1 : 0);
        return 0;
    }
    if (command == "type") {
        if (!FindWindowWith(title, OfClass("Edit"), &child)) return 2;
        SetWindowTextA(child, argument.c_str());
        return 0;
    }
    if (command == "select")
        return Pick(title, "ComboBox", CB_FINDSTRINGEXACT, CB_SETCURSEL, CBN_SELCHANGE, argument);
    if (command == "open")
        return Pick(title, "ListBox", LB_FINDSTRINGEXACT, LB_SETCURSEL, LBN_DBLCLK, argument);
    const Filter statics = [](HWND c) { return IsClass(c, "Static") && !WindowText(c).empty(); };
    HWND window = FindWindowWith(title, command == "text" ? statics : Filter{});
    if (!window) {
        std::fprintf(stderr, "no window titled \"%s\"\n", title.c_str());
        return 2;
    }
    if (command == "wait") return 0;
    if (command == "text") {
        for (HWND c : VisibleChildren(window))
            if (statics(c)) std::printf("%s\n", WindowText(c).c_str());
        return 0;
    }
    if (command == "lists") return PrintLists(window);
    if (command == "state") return PrintState(window);
    if (command == "close") return PostMessageA(window, WM_CLOSE, 0, 0) ? 0 : 2;
    if (command == "closebox") return PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 2;
    // Windows sends it; posted, the driver does not wait on the window's answer.
    if (command == "endsession") return PostMessageA(window, WM_QUERYENDSESSION, 0, 0) ? 0 : 2;
    if (command == "rect") {
        RECT rect{};
        GetWindowRect(window, &rect);
        std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
        return 0;
    }
    if (command == "move" && arguments.size() >= 2) {
        const BOOL moved = SetWindowPos(window, nullptr, std::atoi(arguments[0].c_str()),
                                        std::atoi(arguments[1].c_str()), 0, 0,
                                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return moved ? 0 : 2;
    }
    if (command == "painted") {
        // Pending paints are sent to the window's thread and done before this
        // returns; the message after them comes back once that thread is back
        // in its loop, where Wine puts what it drew on the screen.
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        DWORD_PTR ignored = 0;
        return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, TimeoutMs(), &ignored) ? 0
                                                                                             : 2;
    }
    if (command == "focus")
        return Poll([&] { return HasFocus(window) ? window : nullptr; }) ? 0 : 2;
    if (command == "focused") return PrintFocused(window);
    if (command == "activate") {
        // Asked again while another window is in front: the one activated just
        // before may still be taking the focus the X server gave it.
        const auto inFront = [&]() -> HWND {
            if (GetForegroundWindow() == window) return window;
            SetForegroundWindow(window);
            return nullptr;
        };
        return Poll(inFront) ? 0 : 2;
    }
    return 1;
}

// One Wine process answers a whole test's commands: starting one for each
// command took more of a test's time than anything the test did.
int Serve() {
    _setmode(_fileno(stdin), _O_BINARY);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::vector<std::string> words;
        std::istringstream split(line);
        for (std::string word; std::getline(split, word, '\t');) words.push_back(word);
        const int code =
            words.size() < 2 ? 1 : Run(words[0], words[1], {words.begin() + 2, words.end()});
        std::printf("\x1e%d\n", code);
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 1;
    // Window places in the screen's real pixels, at any DPI.
    SetProcessDPIAware();
    // Lines end in "\n" alone, as the tests on the host read them.
    _setmode(_fileno(stdout), _O_BINARY);
    const std::string command = argv[1];
    if (command == "idle") {
        for (;;) Sleep(60000);
    }
    if (command == "serve") return Serve();
    if (argc < 3) return 1;
    return Run(command, argv[2], std::vector<std::string>(argv + 3, argv + argc));
}

// The demo package's stand-in for the installed application: shows the document
// path and the working folder it was started with, and appends the path, one
// line per start, to "sb360-opened.txt" beside itself, so tests can prove
// launch and association.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr char kClassName[] = "Sb360StandIn";
constexpr char kLogName[] = "sb360-opened.txt";

// The shell passes a document as one argument, quoted when it holds blanks.
std::string DocumentPath(const char* commandLine) {
    std::string path = commandLine;
    while (!path.empty() && path.front() == ' ') path.erase(0, 1);
    while (!path.empty() && path.back() == ' ') path.pop_back();
    // Quotes come off only as a pair: "C:\My Songs\a.sb4" loses both, while a text that is one
    // lone quote stays, since the size check keeps that character from counting as both ends.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') {
        path = path.substr(1, path.size() - 2);
    }
    return path;
}

// Cuts the running program's own path at its last backslash. The log is placed by this and not by
// the working folder, which whoever starts the program chooses.
std::string OwnFolder() {
    char buffer[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    std::string path(buffer, length);
    return path.substr(0, path.find_last_of('\\'));
}

std::string WorkingFolder() {
    char buffer[MAX_PATH] = {};
    // When the path does not fit, the call returns the size it needs instead of a length, so a
    // value of MAX_PATH or more means the buffer holds no path, and the result is empty.
    const DWORD length = GetCurrentDirectoryA(MAX_PATH, buffer);
    return std::string(buffer, length < MAX_PATH ? length : 0);
}

void RecordStart(const std::string& document) {
    const std::string log = OwnFolder() + "\\" + kLogName;
    // Append mode keeps the lines of earlier starts, and binary mode keeps "\r\n" from becoming
    // "\r\r\n". A start without a document still adds an empty line; a log that cannot be opened
    // is passed over.
    if (FILE* file = std::fopen(log.c_str(), "ab")) {
        std::fprintf(file, "%s\r\n", document.c_str());
        std::fclose(file);
    }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
    const std::string document = DocumentPath(commandLine);
    // Recorded before the window is made, so the start is logged even when the window cannot be
    // created.
    RecordStart(document);

    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassA(&windowClass)) return 1;

    HWND window = CreateWindowA(kClassName, "Strumbolt 3.6", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 560, 160, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    const std::string text =
        (document.empty() ? "Started without a document." : "Document: " + document) +
        "\nWorking folder: " + WorkingFolder();
    CreateWindowA("STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, 12, 12, 520, 80, window,
                  nullptr, instance, nullptr);
    ShowWindow(window, showCommand);
    UpdateWindow(window);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

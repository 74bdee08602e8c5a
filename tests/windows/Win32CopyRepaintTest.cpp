// A long copy lets the program's windows repaint but leaves their input
// queued: the wizard must not freeze, nor act on a click in mid-install.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>

#include "platform/win32/Win32FileSystem.h"

namespace {

// Counts the paint messages a window receives while a 64 MiB file is copied on the window's own
// thread. The test dispatches no messages itself once the copy is prepared, so a counted paint
// must come from within Copy, and the click posted beforehand must still be queued afterwards.
int paints = 0;

LRESULT CALLBACK CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        ++paints;
        // BeginPaint marks the window as up to date; without it Windows would keep producing
        // WM_PAINT.
        PAINTSTRUCT paint;
        ::BeginPaint(window, &paint);
        ::EndPaint(window, &paint);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

std::string TemporaryPath(const char* name) {
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

TEST(Win32FileSystem, ALongCopyRepaintsWindowsAndLeavesTheirInputQueued) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = CountingProcedure;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "CopyRepaintTest";
    ::RegisterClassA(&windowClass);
    HWND window = ::CreateWindowA("CopyRepaintTest", "busy", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  200, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);

    const std::string source = TemporaryPath("repaint-source.bin");
    const std::string target = TemporaryPath("repaint-target.bin");
    {
        // The block closes the stream, so the whole file is written before Copy reads it.
        std::ofstream out(source, std::ios::binary);
        const std::string block(1 << 20, 'x');
        for (int i = 0; i < 64; ++i) out << block;
    }
    // Drops the paints counted while the window was first shown.
    paints = 0;
    ::InvalidateRect(window, nullptr, TRUE);
    ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    ::Sleep(150);  // past the repaint interval of any earlier copy

    platform::win32::Win32FileSystem files;
    files.Copy(source, target);

    EXPECT_GE(paints, 1);
    // Looks for the click without removing it; finding it proves that the copy did not dispatch
    // it.
    EXPECT_TRUE(::PeekMessageA(&message, window, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE));
    ::DestroyWindow(window);
    ::DeleteFileA(source.c_str());
    ::DeleteFileA(target.c_str());
}

}  // namespace

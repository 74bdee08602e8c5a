// The shell's "open" verb, the desktop's user and the process end on the real
// layer.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/ScopedHandle.h"
#include "platform/win32/Win32Program.h"
#include "platform/win32/Win32Shell.h"

namespace {

TEST(Win32Shell, OpenStartsAnExistingProgramAndReportsAMissingOne) {
    platform::win32::Win32Shell shell;
    char system[MAX_PATH] = {};
    ::GetSystemDirectoryA(system, MAX_PATH);
    const std::string cmd = std::string(system) + "\\cmd.exe";

    EXPECT_GT(shell.ShellExecuteA(0, "open", cmd, "/c exit", "", platform::kSwHide), 32);
    EXPECT_LE(
        shell.ShellExecuteA(0, "open", "C:\\absent\\sb360.exe", "", "", platform::kSwShowNormal),
        32);
}

// Another user at the elevation prompt is modelled on the simulated machine:
// here every process runs as the desktop's user. Wine has no shell window,
// which reads as another user; this process then becomes the shell.
TEST(Win32Program, RunsAsTheUserOfTheDesktopsShellWindow) {
    platform::win32::Win32Program program;
    platform::win32::ScopedWindow shell;
    if (!::GetShellWindow()) {
        EXPECT_FALSE(program.RunsAsDesktopUser());
        shell.Put() = ::CreateWindowExA(0, "STATIC", "shell", 0, 0, 0, 0, 0, nullptr, nullptr,
                                        nullptr, nullptr);
        using SetShellWindowFn = BOOL(WINAPI*)(HWND);
        const auto setShellWindow = reinterpret_cast<SetShellWindowFn>(reinterpret_cast<void (*)()>(
            ::GetProcAddress(::GetModuleHandleA("user32.dll"), "SetShellWindow")));
        ASSERT_NE(setShellWindow, nullptr);
        ASSERT_TRUE(setShellWindow(shell.Get()));
    }
    EXPECT_TRUE(program.RunsAsDesktopUser());
}

TEST(Win32ProgramDeathTest, EndProgramEndsTheProcessAtOnce) {
    platform::win32::Win32Program program;
    EXPECT_EXIT(
        {
            program.EndProgram();
            std::fputs("still running", stderr);
        },
        ::testing::ExitedWithCode(0), "^$");
}

}  // namespace

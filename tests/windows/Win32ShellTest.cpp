// The shell's "open" verb and the process end on the real layer.
#include <windows.h>

#include <gtest/gtest.h>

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

// Entry point of the uninstaller: the uninstall run on the real Windows services
// it uses, and nothing more.
#include <windows.h>

#include "RunUninstall.h"
#include "win32/ComInit.h"
#include "win32/SafeDllSearch.h"
#include "win32/Win32BareToolkit.h"
#include "win32/Win32Dialogs.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32Program.h"
#include "win32/Win32Shell.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace platform::win32;
    RestrictDllSearch();
    ComInit com;  // for the shell's folder lookups
    Win32FileSystem files;
    Win32Dialogs dialogs;
    Win32Shell shell;
    Win32Program program;
    Win32BareToolkit toolkit;  // for the hidden Form1
    UninstallMachine machine{files, dialogs, shell, program, toolkit};
    RunUninstall(machine);
    return 0;
}

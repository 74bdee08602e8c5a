// Entry point of the uninstaller: the uninstall run on the real Windows services.
#include <windows.h>

#include "RunUninstall.h"
#include "win32/SafeDllSearch.h"
#include "win32/Win32Machine.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    platform::win32::RestrictDllSearch();
    platform::win32::Win32Machine machine;
    RunUninstall(machine.Machine());
    return 0;
}

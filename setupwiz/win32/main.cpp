// Entry point of the setup program: the wizard on the real Windows services.
#include <windows.h>

#include "frmMain.h"
#include "platform/win32/SafeDllSearch.h"
#include "platform/win32/Win32Machine.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    platform::win32::RestrictDllSearch();
    platform::win32::Win32Machine machine;
    frmMain wizard(machine.Machine());
    wizard.Form().ShowModal(nullptr);
    return 0;
}

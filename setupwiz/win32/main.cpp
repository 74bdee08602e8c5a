// Entry point of the setup program: the backdrop is the startup form and shows
// the wizard over itself; every way out of the wizard ends the process.
#include <windows.h>

#include "OwnSigner.h"
#include "frmGradient.h"
#include "platform/win32/SafeDllSearch.h"
#include "platform/win32/Win32Machine.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    platform::win32::RestrictDllSearch();
    platform::win32::Win32Machine machine;
    frmGradient backdrop(machine.Machine(), {kBuiltPackageDigests, OwnSigner()});
    backdrop.Form().ShowModal(nullptr);
    return 0;
}

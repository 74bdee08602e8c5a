// DLL search restricted to the system folder.
#include "SafeDllSearch.h"

#include <windows.h>

namespace platform::win32 {

namespace {

// Not declared for the Windows 7 headers we build against; present from
// Windows 8 on and on Windows 7 with its security update.
constexpr DWORD kSearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32
using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);

}  // namespace

void RestrictDllSearch() {
    const FARPROC found =
        ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "SetDefaultDllDirectories");
    const auto setDefault =
        reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void (*)()>(found));
    if (setDefault != nullptr && setDefault(kSearchSystem32)) return;
    // Older systems: at least the current folder leaves the search.
    ::SetDllDirectoryA("");
}

}  // namespace platform::win32

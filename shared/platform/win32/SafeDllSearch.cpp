// DLL search restricted to the system folder.
#include "SafeDllSearch.h"

#include <windows.h>

namespace platform::win32 {

namespace {

// Not declared for the Windows 7 headers we build against; present from
// Windows 8 on and on Windows 7 with its security update.
constexpr DWORD kSearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32
using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);

// Wine's common controls and theme code delay-load these, and its delay loads
// ignore the restriction and search the program's folder. Loaded first from
// the system folder, they are found already loaded.
constexpr const char* kDelayLoadedBySystem[] = {"msimg32.dll"};

void LoadFromSystemFolder(const char* name) {
    char path[MAX_PATH];
    const UINT length = ::GetSystemDirectoryA(path, MAX_PATH);
    if (length == 0 || length + 1 + ::lstrlenA(name) >= MAX_PATH) return;
    ::lstrcatA(path, "\\");
    ::lstrcatA(path, name);
    // Kept loaded for the life of the process, as the delay load would keep it.
    ::LoadLibraryA(path);
}

}  // namespace

void RestrictDllSearch() {
    const FARPROC found =
        ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "SetDefaultDllDirectories");
    const auto setDefault =
        reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void (*)()>(found));
    // Older systems: at least the current folder leaves the search.
    if (setDefault == nullptr || !setDefault(kSearchSystem32)) ::SetDllDirectoryA("");
    for (const char* name : kDelayLoadedBySystem) LoadFromSystemFolder(name);
}

}  // namespace platform::win32

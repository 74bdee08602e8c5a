// DLL search restricted to the system folder.
#include "SafeDllSearch.h"

#include <windows.h>

namespace platform::win32 {

namespace {

// Not declared for the Windows 7 headers we build against.
constexpr DWORD kSearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32

}  // namespace

void RestrictDllSearch() {
    const SetDefaultDllDirectoriesFn setDefault = FindSetDefaultDllDirectories();
    if (setDefault != nullptr && setDefault(kSearchSystem32)) {
        // Wine's common controls and theme code delay-load it, and its delay
        // loads ignore the restriction and search the program's folder.
        LoadFromSystemFolder({"msimg32.dll"});
        return;
    }
    // Older systems: the current folder leaves the search, but the program's
    // own folder stays first in it, so what would be loaded by name from
    // there is loaded now from the system folder.
    ::SetDllDirectoryA("");
    LoadFromSystemFolder({"dwmapi.dll", "cryptbase.dll", "propsys.dll", "msimg32.dll",
                          "uxtheme.dll", "comctl32.dll"});
}

}  // namespace platform::win32

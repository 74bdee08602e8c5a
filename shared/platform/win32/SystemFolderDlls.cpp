// Loads DLLs by their full path in the system folder.
#include <windows.h>

#include "SafeDllSearch.h"

namespace platform::win32 {

void LoadFromSystemFolder(std::initializer_list<const char*> names) {
    char folder[MAX_PATH];
    const UINT length = ::GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    for (const char* name : names) {
        char path[MAX_PATH];
        if (length + 1 + ::lstrlenA(name) >= MAX_PATH) continue;
        ::lstrcpyA(path, folder);
        ::lstrcatA(path, "\\");
        ::lstrcatA(path, name);
        // One missing from the system folder (Wine has no cryptbase) is left out.
        ::LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
}

}  // namespace platform::win32

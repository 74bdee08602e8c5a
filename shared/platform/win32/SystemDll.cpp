// Loads a DLL by its full path in the system folder. A file of its own, apart
// from the start-up loads a test build leaves out.
#include "SystemDll.h"

namespace platform::win32 {

HMODULE LoadSystemDll(const char* name) {
    char path[MAX_PATH];
    const UINT length = ::GetSystemDirectoryA(path, MAX_PATH);
    if (length == 0 || length + 1 + ::lstrlenA(name) >= MAX_PATH) return nullptr;
    ::lstrcatA(path, "\\");
    ::lstrcatA(path, name);
    return ::LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace platform::win32

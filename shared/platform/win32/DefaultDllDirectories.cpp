// Finds SetDefaultDllDirectories, present from Windows 8 on and on Windows 7
// with its update.
#include <windows.h>

#include "SafeDllSearch.h"

namespace platform::win32 {

SetDefaultDllDirectoriesFn FindSetDefaultDllDirectories() {
    const FARPROC found =
        ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "SetDefaultDllDirectories");
    return reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void (*)()>(found));
}

}  // namespace platform::win32

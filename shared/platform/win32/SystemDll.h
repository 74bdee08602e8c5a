// One DLL loaded on demand from the system folder, the only place the
// programs take code from.
#pragma once

#include <windows.h>

namespace platform::win32 {

// Loads `name` by its full path in the system folder, its own imports looked
// for there first; null when it cannot be loaded.
HMODULE LoadSystemDll(const char* name);

}  // namespace platform::win32

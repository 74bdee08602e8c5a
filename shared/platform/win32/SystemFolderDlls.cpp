// Loads DLLs by their full path in the system folder, for the life of the process.
#include "SafeDllSearch.h"
#include "SystemDll.h"

namespace platform::win32 {

void LoadFromSystemFolder(std::initializer_list<const char*> names) {
    // One missing from the system folder (Wine has no cryptbase) is left out.
    for (const char* name : names) LoadSystemDll(name);
}

}  // namespace platform::win32

// Stands in for a system without SetDefaultDllDirectories (Windows 7 without its
// update) in a test build of the programs.
#include "platform/win32/SafeDllSearch.h"

namespace platform::win32 {

SetDefaultDllDirectoriesFn FindSetDefaultDllDirectories() {
    return nullptr;
}

}  // namespace platform::win32

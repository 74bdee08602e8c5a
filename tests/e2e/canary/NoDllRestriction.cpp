// Stands in for the DLL search restriction in a test build of the uninstaller,
// which shows that the planting test catches a program without it.
#include "platform/win32/SafeDllSearch.h"

namespace platform::win32 {

void RestrictDllSearch() {}

}  // namespace platform::win32

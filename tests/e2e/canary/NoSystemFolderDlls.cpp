// Leaves out the loading from the system folder in a test build of the
// programs, which shows that the planting test catches a program without it.
#include "platform/win32/SafeDllSearch.h"

namespace platform::win32 {

void LoadFromSystemFolder(std::initializer_list<const char*>) {}

}  // namespace platform::win32

// Ends the process through ExitProcess, so no close or unload handler runs.
#include "Win32Program.h"

#include <windows.h>

namespace platform::win32 {

void Win32Program::EndProgram() {
    ::ExitProcess(0);
}

}  // namespace platform::win32

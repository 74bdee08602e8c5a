// The process token's elevation; the end through ExitProcess, so no close or
// unload handler runs.
#include "Win32Program.h"

#include <windows.h>

#include "ScopedHandle.h"

namespace platform::win32 {

// Systems before the elevation prompt know no TokenElevation: the query fails
// there, and the answer is no.
bool Win32Program::RunsElevated() {
    ScopedKernelHandle token;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token.Put())) return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    return ::GetTokenInformation(token.Get(), TokenElevation, &elevation, sizeof elevation,
                                 &size) &&
           elevation.TokenIsElevated != 0;
}

void Win32Program::EndProgram() {
    ::ExitProcess(0);
}

}  // namespace platform::win32

// Starting a program through the desktop's own shell rather than this process.
#pragma once

#include <string>

namespace platform::win32 {

// ShellExecute carried out by the shell that owns the desktop (Explorer's
// dispatch object), so the program runs at that shell's level: an elevated
// setup program starts the installed program as the user, not as
// administrator. An HRESULT: S_OK once the shell took the request; a failure
// when there is no desktop shell window or a step of the way refuses.
long DesktopShellExecute(const std::string& verb, const std::string& file,
                         const std::string& parameters, const std::string& directory,
                         int showCommand);

}  // namespace platform::win32

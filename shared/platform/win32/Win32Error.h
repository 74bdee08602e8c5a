// Turns Windows error codes into the platform layer's error kinds and exceptions.
#pragma once

#include <windows.h>

#include <string>

#include "PlatformError.h"

namespace platform::win32 {

ErrorKind KindOfError(DWORD code);
// The system's own text for the code, without the trailing line break.
std::string ErrorText(DWORD code);
[[noreturn]] void ThrowError(DWORD code, const std::string& operation, const std::string& path);
[[noreturn]] void ThrowLastError(const std::string& operation, const std::string& path);

}  // namespace platform::win32

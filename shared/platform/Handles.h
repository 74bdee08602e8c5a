// Opaque handle values that cross the platform interfaces; the win32 layer
// maps them to HWND, HKEY, HDC and item-ID lists, the simulation to its own ids.
#pragma once

#include <cstdint>

namespace platform {

using WindowHandle = std::uintptr_t;
using RegKey = std::uintptr_t;
using ItemIdList = std::uintptr_t;
using DeviceContext = std::uintptr_t;

}  // namespace platform

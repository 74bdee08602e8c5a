// Keeps every DLL that the program loads by name to the system folder: a
// setup program runs from a downloads folder, beside files named like system
// components, and neither that folder nor the current one may supply code.
#pragma once

namespace platform::win32 {

// Call first thing in WinMain, before any DLL is loaded on demand. Also loads,
// from the system folder, the DLLs that Wine's own libraries delay-load.
void RestrictDllSearch();

}  // namespace platform::win32

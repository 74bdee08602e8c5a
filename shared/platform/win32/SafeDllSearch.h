// Keeps every DLL that the program loads by name to the system folder: a
// setup program runs from a downloads folder, beside files named like system
// components, and neither that folder nor the current one may supply code.
#pragma once

#include <initializer_list>

namespace platform::win32 {

// Call first thing in WinMain, before any DLL is loaded on demand. Also loads,
// from the system folder, the DLLs that Wine's own libraries delay-load, and,
// where the system cannot restrict the search to its folder, every DLL that
// Windows and the common controls load later by name.
void RestrictDllSearch();

// The two steps below live in files of their own, so that a test build can
// stand in a system without the call, or leave the loading out.

// SetDefaultDllDirectories, or nullptr where the system lacks it (Windows 7
// without its 2011 update).
using SetDefaultDllDirectoriesFn = int(__stdcall*)(unsigned long);
SetDefaultDllDirectoriesFn FindSetDefaultDllDirectories();
// Loads each DLL by its full path in the system folder, with its own imports
// looked for there first, and keeps it for the life of the process: a later
// load by name then finds it loaded instead of searching.
void LoadFromSystemFolder(std::initializer_list<const char*> names);

}  // namespace platform::win32

// The shortcut routines of the setup program: the program's shortcut and the
// uninstaller's, saved through the script host's shell object.
#pragma once

#include <string>

#include "platform/ScriptHost.h"

// Saves folder + "\Strumbolt 3.6.lnk" pointing at the installed program
// `target`, started in the target's own folder. Throws PlatformError on any
// failure, and (NotFound) when `folder` is empty (a special folder that was
// not found), rather than writing at a drive root.
void CreateProgramShortcut(platform::ScriptHost& scriptHost, const std::string& folder,
                           const std::string& target);
// Saves folder + "\Uninstall Strumbolt.lnk" pointing at the uninstaller
// `target`; fails as CreateProgramShortcut does.
void CreateUninstallShortcut(platform::ScriptHost& scriptHost, const std::string& folder,
                             const std::string& target);

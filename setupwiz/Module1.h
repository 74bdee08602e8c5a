// The shortcut routines of the setup program: the program's shortcut and the
// uninstaller's, saved through the script host's shell object.
#pragma once

#include <string>

class frmMain;

// Saves folder + "\Strumbolt 3.6.lnk" pointing at the installed program.
// Throws PlatformError on any failure, and (NotFound) when `folder` is empty
// (a special folder that was not found), rather than writing at a drive root.
void CreateProgramShortcut(frmMain& form, const std::string& folder);
// Saves folder + "\Uninstall Strumbolt.lnk" pointing at the uninstaller beside
// the installation folder; fails as CreateProgramShortcut does.
void CreateUninstallShortcut(frmMain& form, const std::string& folder);

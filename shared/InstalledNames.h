// The names both programs know the installation by: what the setup program
// creates and links, and what the uninstaller finds and removes again.
#pragma once

#include "ProductNames.h"

namespace installed {

// Appended to the folder the user chose; the uninstaller appends it to its own.
inline constexpr const char* kInstallFolderTail = "\\" STRUMBOLT_INSTALL_FOLDER;
// Placed beside the installation folder.
inline constexpr const char* kUninstaller = STRUMBOLT_UNINSTALLER_NAME ".exe";
// Appended to the desktop and Start-menu folders.
inline constexpr const char* kProgramShortcutTail = "\\Strumbolt 3.6.lnk";
inline constexpr const char* kUninstallShortcutTail = "\\Uninstall Strumbolt.lnk";

}  // namespace installed

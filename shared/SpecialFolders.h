// The special-folder lookup both programs use to find the desktop and the
// Start menu.
#pragma once

#include <string>

#include "platform/Shell.h"

// The folder's path as the shell gives it, or "" on any failure.
std::string GetSpecialFolderPath(platform::Shell& shell, platform::WindowHandle owner,
                                 int folderId);

// The uninstaller's shell module: where the installation's shortcuts are,
// found through the special-folder lookup both programs share.
#pragma once

#include <string>
#include <vector>

#include "UninstallMachine.h"

// The shortcuts whose folder the shell can name, in removal order; the hidden
// Form1 owns the lookups. Without a folder the bare name would point at the
// current drive's root, which holds nothing of ours, so that shortcut is left out.
std::vector<std::string> ShortcutPaths(UninstallMachine& machine);

// The uninstaller's shell module: where the installation's shortcuts are,
// found through the special-folder lookup both programs share.
#pragma once

#include <string>
#include <vector>

#include "RemovalSet.h"
#include "UninstallMachine.h"

struct FoundShortcut {
    const ShortcutName* name;
    // "" when the shell cannot name its folder: the bare name would point at
    // the current drive's root, which holds nothing of ours, so it is not used.
    std::string path;
};

// Every shortcut of the removal set, in removal order; the hidden Form1 owns
// the lookups. A lookup that fails finds no folder.
std::vector<FoundShortcut> FindShortcuts(UninstallMachine& machine);

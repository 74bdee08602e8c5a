// The uninstaller's shell module.
#include "Module3.h"

#include "Form1.h"
#include "RemovalSet.h"
#include "SpecialFolders.h"

std::vector<std::string> ShortcutPaths(platform::Machine& machine) {
    Form1 form1(machine.toolkit);
    std::vector<std::string> paths;
    for (const auto& shortcut : kShortcuts) {
        const std::string folder =
            GetSpecialFolderPath(machine.shell, form1.Handle(), shortcut.folderId);
        if (!folder.empty()) paths.push_back(folder + std::string(shortcut.tail));
    }
    return paths;
}

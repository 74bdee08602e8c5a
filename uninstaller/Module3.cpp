// The uninstaller's shell module.
#include "Module3.h"

#include <memory>
#include "Form1.h"

#include "RemovalSet.h"
#include "SkipOnError.h"
#include "SpecialFolders.h"

std::vector<std::string> ShortcutPaths(UninstallMachine& machine) {
    // Without its window the lookups go on with no owner: a shortcut is never
    // kept just because a hidden form could not be made.
    std::unique_ptr<Form1> form1;
    SkipOnError([&] { form1 = std::make_unique<Form1>(machine.toolkit); });
    const platform::WindowHandle owner = form1 ? form1->Handle() : 0;
    std::vector<std::string> paths;
    for (const auto& shortcut : kShortcuts) {
        const std::string folder = GetSpecialFolderPath(machine.shell, owner, shortcut.folderId);
        if (!folder.empty()) paths.push_back(folder + std::string(shortcut.tail));
    }
    return paths;
}

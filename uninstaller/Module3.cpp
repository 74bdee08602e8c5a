// The uninstaller's shell module.
#include "Module3.h"

#include <memory>

#include "Form1.h"
#include "SkipOnError.h"
#include "SpecialFolders.h"

std::vector<FoundShortcut> FindShortcuts(UninstallMachine& machine) {
    // Without its window the lookups go on with no owner: a shortcut is never
    // kept just because a hidden form could not be made.
    std::unique_ptr<Form1> form1;
    SkipOnError([&] { form1 = std::make_unique<Form1>(machine.toolkit); });
    const platform::WindowHandle owner = form1 ? form1->Handle() : 0;
    std::vector<FoundShortcut> shortcuts;
    for (const auto& shortcut : kShortcuts) {
        std::string folder;
        SkipOnError(
            [&] { folder = GetSpecialFolderPath(machine.shell, owner, shortcut.folderId); });
        shortcuts.push_back({&shortcut, folder.empty() ? "" : folder + std::string(shortcut.tail)});
    }
    return shortcuts;
}

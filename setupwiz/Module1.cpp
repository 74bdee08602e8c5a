// The shortcut routines.
#include "Module1.h"

#include "PackageLayout.h"
#include "frmMain.h"
#include "platform/PlatformError.h"

namespace {

constexpr std::int16_t kWindowStyleNormal = 1;

void RequireFolder(const std::string& folder) {
    if (folder.empty())
        throw platform::PlatformError(platform::ErrorKind::NotFound,
                                      "the folder for the shortcut was not found");
}

// Starts the target in a normal window with the target's own folder as the
// working folder.
void SaveShortcut(platform::ScriptHost& scriptHost, const std::string& path,
                  const std::string& targetFolder, const std::string& target) {
    const auto shell = scriptHost.CreateObject("WScript.Shell");
    const auto shortcut = shell->CreateShortcut(path);
    shortcut->SetDescription("");
    shortcut->SetIconLocation(target);
    shortcut->SetTargetPath(target);
    shortcut->SetWindowStyle(kWindowStyleNormal);
    shortcut->SetWorkingDirectory(targetFolder);
    shortcut->Save();
}

}  // namespace

void CreateProgramShortcut(frmMain& form, const std::string& folder) {
    RequireFolder(folder);
    const std::string targetFolder = form.InstallDir;
    SaveShortcut(form.Machine().scriptHost, folder + installed::kProgramShortcutTail, targetFolder,
                 targetFolder + "\\" + layout::kProgram);
}

void CreateUninstallShortcut(frmMain& form, const std::string& folder) {
    RequireFolder(folder);
    const std::string targetFolder = form.HackdestinationDirectory();
    SaveShortcut(form.Machine().scriptHost, folder + installed::kUninstallShortcutTail,
                 targetFolder, targetFolder + "\\" + layout::kUninstaller);
}

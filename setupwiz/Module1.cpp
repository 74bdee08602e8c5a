// The shortcut routines.
#include "Module1.h"

#include "InstalledNames.h"
#include "platform/PlatformError.h"

namespace {

constexpr std::int16_t kWindowStyleNormal = 1;

// Runs before the shell object is created, so an empty folder fails with no link opened.
void RequireFolder(const std::string& folder) {
    if (folder.empty())
        throw platform::PlatformError(platform::ErrorKind::NotFound,
                                      "the folder for the shortcut was not found");
}

// Starts the target in a normal window with the target's own folder as the
// working folder.
void SaveShortcut(platform::ScriptHost& scriptHost, const std::string& path,
                  const std::string& target) {
    const auto shell = scriptHost.CreateObject("WScript.Shell");
    const auto shortcut = shell->CreateShortcut(path);
    // CreateShortcut opens a link that already exists at that path, so the description is set even
    // though it is empty, to clear an older one.
    shortcut->SetDescription("");
    shortcut->SetIconLocation(target);
    shortcut->SetTargetPath(target);
    shortcut->SetWindowStyle(kWindowStyleNormal);
    // Cuts before the last backslash: "C:\Music\sb360.exe" gives "C:\Music". Without a backslash,
    // find_last_of returns npos and the whole target is used.
    shortcut->SetWorkingDirectory(target.substr(0, target.find_last_of('\\')));
    // Until this call the settings live only in the object, so a throw above leaves the disk
    // unchanged.
    shortcut->Save();
}

}  // namespace

void CreateProgramShortcut(platform::ScriptHost& scriptHost, const std::string& folder,
                           const std::string& target) {
    RequireFolder(folder);
    SaveShortcut(scriptHost, folder + installed::kProgramShortcutTail, target);
}

void CreateUninstallShortcut(platform::ScriptHost& scriptHost, const std::string& folder,
                             const std::string& target) {
    RequireFolder(folder);
    SaveShortcut(scriptHost, folder + installed::kUninstallShortcutTail, target);
}

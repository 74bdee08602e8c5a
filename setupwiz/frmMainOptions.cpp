// The options page: the default folder read at load, the drive change and
// the "Register Dependencies" option, which asks for the system folder.
#include <array>
#include <cctype>
#include <cstdint>
#include <string>

#include "SetupTitle.h"
#include "SkipOnError.h"
#include "frmMain.h"
#include "platform/PlatformError.h"

namespace {

constexpr const char* kCurrentVersionKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
// A value longer than this, its NUL included, leaves the default unset.
constexpr std::uint32_t kFolderBufferBytes = 255;
constexpr int kSystemInstall = 3;

// A path that names its folder on its own, whatever the current folder: a
// drive letter and a backslash, and more than a drive's root, which is never
// the system folder. Network paths are not taken either.
bool IsFullFolderBelowARoot(const std::string& path) {
    return path.size() > 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
           (path[2] == '\\' || path[2] == '/') &&
           path.find_first_not_of("\\/", 3) != std::string::npos;
}

}  // namespace

void frmMain::Form_Load() {
    auto& registry = machine_.registry;
    platform::ScopedRegKey key(registry);
    if (registry.RegOpenKeyExA(platform::kHkeyLocalMachine, kCurrentVersionKey, 0,
                               platform::kKeyRead, key.Put()) != platform::kErrorSuccess)
        return;
    std::array<std::uint8_t, kFolderBufferBytes> buffer{};
    std::uint32_t length = kFolderBufferBytes;
    const long result =
        registry.RegQueryValueExA(key.Get(), "ProgramFilesDir", nullptr, buffer.data(), &length);
    if (result != platform::kErrorSuccess || length == 0) return;
    // Whatever bytes the value holds are taken as text, less their last one.
    const std::string folder(reinterpret_cast<const char*>(buffer.data()), length - 1);
    // Two statements: InstallDir is set even when the list rejects the folder.
    SkipOnError([&] { controls_.Dir2.SetPath(folder); });
    InstallDir = folder;
}

void frmMain::Drive2_Change() {
    auto& next = controls_.cmdNext[2];
    try {
        controls_.Dir2.SetPath(controls_.Drive2.Drive());
        next.SetEnabled(true);
    } catch (const platform::PlatformError&) {
        machine_.dialogs.MsgBox("The device is not ready.", platform::kMbOk + platform::kMbCritical,
                                kSetupTitle);
        next.SetEnabled(false);
    }
}

void frmMain::chkOption_Click(int index) {
    if (index != kSystemInstall) return;
    auto& option = controls_.chkOption[kSystemInstall];
    if (option.Value() == 1) {
        try {
            SystemFolder = AskSystemFolder();
        } catch (...) {
            // A prompt or message box that fails accepts no folder: as after
            // Cancel, or the run would use the root of the current drive.
            SystemFolder.clear();
            option.SetValue(0);
            throw;
        }
    }
    // Clearing the box raises this click again, which then finds it clear.
    if (SystemFolder.empty()) option.SetValue(0);
}

std::string frmMain::AskSystemFolder() {
    const std::string answer = machine_.dialogs.InputBox(
        "Please type the path of your Windows System Folder, usually C:\\Windows\\System or "
        "C:\\Windows\\System32 :",
        kSetupTitle);
    if (answer.empty()) return answer;
    const platform::PathInfo found = machine_.files.Inspect(answer);
    const bool isFolder = found.exists && found.isFolder;
    if (IsFullFolderBelowARoot(answer) && isFolder) return answer;
    const std::string why =
        isFolder ? " cannot be used: it is not the full path of a folder below the root of a "
                   "local drive."
                 : " was not found.";
    machine_.dialogs.MsgBox("The folder \"" + answer + "\"" + why,
                            platform::kMbOk + platform::kMbExclamation, kSetupTitle);
    return "";
}

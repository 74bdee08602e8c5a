// The uninstall run, written once against the platform layer.
#include "RunUninstall.h"

#include <vector>

#include "LeftBehind.h"
#include "Module3.h"
#include "RemovalSet.h"
#include "RemoveInstallation.h"
#include "SkipOnError.h"

namespace {

// Runs the uninstall from question to final message. The removal steps report no result of their
// own: failures are skipped, and a later look at the disk decides what the message says. That look
// must therefore come after both the installation folder and the shortcuts have been dealt with.
constexpr const char* kQuestion = "Are you sure you want to uninstall Strumbolt 3.6?";
constexpr const char* kQuestionTitle = "Confirmation Required";
constexpr const char* kComplete = "Uninstall Complete.";
constexpr const char* kDoneTitle = "Done";

// Only a clear Yes counts; a question that could not be shown is taken as No, so nothing is
// deleted unasked.
bool UserConfirms(platform::Dialogs& dialogs) {
    try {
        return dialogs.MsgBox(kQuestion, platform::kMbYesNo + platform::kMbQuestion,
                              kQuestionTitle) == platform::kIdYes;
    } catch (const platform::PlatformError&) {
        return false;
    }
}

}  // namespace

void RunUninstall(UninstallMachine& machine) {
    // Nothing else stops the run after a No, so this relies on EndProgram not returning.
    if (!UserConfirms(machine.dialogs)) machine.program.EndProgram();

    platform::FileSystem& files = machine.files;
    // Without its own folder the uninstaller cannot find the installation; it
    // still removes the shortcuts and names the installation as left.
    std::string installFolder;
    // If OwnFolder throws, installFolder stays empty, which the steps below take as not found.
    SkipOnError([&] { installFolder = files.OwnFolder() + std::string(kInstallFolderTail); });
    if (!installFolder.empty()) RemoveInstallation(files, installFolder);

    std::vector<FoundShortcut> shortcuts;
    SkipOnError([&] { shortcuts = FindShortcuts(machine); });
    for (const auto& shortcut : shortcuts) {
        if (!shortcut.path.empty()) SkipOnError([&] { files.DeleteFiles(shortcut.path); });
    }

    // The bare folder name stands in for the unknown path; substr(1) drops the tail's leading
    // character.
    std::vector<LeftItem> left =
        installFolder.empty()
            ? std::vector<LeftItem>{{std::string(kInstallFolderTail.substr(1)), ""}}
            : FindLeftInInstallation(files, installFolder);
    for (const auto& shortcut : shortcuts) {
        if (shortcut.path.empty()) {
            // Whether it is still there cannot be known, so it is never
            // reported as removed.
            left.push_back({std::string(shortcut.name->tail.substr(1)),
                            std::string(shortcut.name->folderName) + " folder not found"});
            continue;
        }
        const platform::PathInfo info = files.Inspect(shortcut.path);
        if (info.exists && !info.isFolder) left.push_back({shortcut.path, ""});
    }

    SkipOnError([&] {
        if (left.empty()) {
            machine.dialogs.MsgBox(kComplete, platform::kMbOk + platform::kMbInformation,
                                   kDoneTitle);
        } else {
            // One item not marked kept, such as a leftover shortcut, is enough for the exclamation
            // icon.
            const int icon = OnlyKept(left) ? platform::kMbInformation : platform::kMbExclamation;
            machine.dialogs.MsgBox(DescribeLeft(left), platform::kMbOk + icon, kDoneTitle);
        }
    });
    // Reached even when the message could not be shown.
    machine.program.EndProgram();
}

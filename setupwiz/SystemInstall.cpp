// The system install of the runtime components: each file found in the system
// folder is backed up before it is replaced, and never replaced while its
// original is neither backed up nor the component itself.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "PackageLayout.h"
#include "StepRunner.h"
#include "frmMain.h"
#include "platform/CaseInsensitive.h"
#include "platform/Dialogs.h"

namespace {

constexpr const char* kTitle = "Backup";

std::string BackupMessage(const std::string& installDir, const std::string& systemFolder,
                          bool systemFolderFound, const std::vector<std::string>& notBackedUp) {
    if (!systemFolderFound)
        return "The system folder " + systemFolder +
               " was not found, so no system files were backed up or replaced. Installation "
               "will now continue.";
    std::string text = "These system files could not be backed up to " + installDir +
                       layout::kBackupFolder + " and were left unchanged:\n";
    for (const auto& file : notBackedUp) text += "\n" + file;
    return text + "\n\nInstallation will now continue.";
}

// A folder path as Windows reads it: one separator between names, "." and
// ".." taken out, no trailing backslash.
std::string Canonical(const std::string& path) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find_first_of("\\/", start), path.size());
        const std::string name = path.substr(start, end - start);
        if (name == "..") {
            if (!names.empty()) names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    std::string canonical;
    for (const auto& name : names) canonical += (canonical.empty() ? "" : "\\") + name;
    return canonical;
}

}  // namespace

void frmMain::InstallComponentsIntoSystem(StepRunner& run, const std::string& packageDir) {
    auto& files = machine_.files;
    const std::string backupFolder = InstallDir + layout::kBackupFolder;
    const platform::PathInfo system = files.Inspect(SystemFolder);
    const bool systemFolderFound = system.exists && system.isFolder;
    // A backup folder that is the system folder, or a link that may lead to
    // it, would hold each system file as its own backup: nothing is replaced.
    // Long forms are compared, so an 8.3 alias is no way round; when they
    // cannot be read the folders count as one.
    bool backupIsApart = false;
    const bool compared = run.Run([&] {
        backupIsApart = !platform::SameName(files.LongPath(Canonical(SystemFolder)),
                                            files.LongPath(Canonical(backupFolder))) &&
                        !files.Inspect(backupFolder).isLink;
    });

    Status(run, 34, "Backing up System Files");
    run.Run([&] { files.MakeDirectory(backupFolder); });

    // A system file is replaced only when nothing of it can be lost: it is
    // missing, it already is the component, or its original is in the backup
    // folder (backed up now, or found there byte for byte). A backup already
    // there that differs is never overwritten: it may be the only original.
    const auto same = [&](const std::string& first, const std::string& second) {
        bool equal = false;
        run.Run([&] { equal = files.SameContent(first, second); });
        return equal;
    };
    std::array<bool, layout::kComponents.size()> mayReplace{};
    std::vector<std::string> notBackedUp;
    std::int16_t step = 32;
    for (std::size_t c = 0; c < layout::kComponents.size(); ++c) {
        const std::string systemFile = SystemFolder + "\\" + layout::kComponents[c].source;
        const std::string component = packageDir + "\\" + layout::kComponents[c].source;
        const std::string backup = backupFolder + "\\" + layout::kComponents[c].target;
        if (!systemFolderFound) {
            mayReplace[c] = false;
        } else if (!backupIsApart) {
            run.Record(FailureKind::Backup, systemFile,
                       "the backup folder " + backupFolder +
                           (compared ? " is not" : " cannot be told") +
                           " apart from the system folder");
        } else if (!files.Inspect(systemFile).exists || same(systemFile, component)) {
            mayReplace[c] = true;
        } else if (!files.Inspect(backup).exists) {
            // On the disk itself before the original is replaced: after a
            // power cut it may be the only copy.
            mayReplace[c] = run.Run(FailureKind::Backup, systemFile,
                                    [&] { files.CopyFlushed(systemFile, backup); });
        } else {
            mayReplace[c] = same(backup, systemFile);
            if (!mayReplace[c])
                run.Record(FailureKind::Backup, systemFile,
                           "a different file is already kept as " + backup);
        }
        if (systemFolderFound && !mayReplace[c]) notBackedUp.push_back(systemFile);
        Status(run, ++step, "Registering Dependencies");
    }

    Status(run, 36, "Installing New System Files");
    if (!systemFolderFound)
        run.Record(FailureKind::Component, SystemFolder,
                   "the system folder was not found; no component was installed");
    step = 32;
    for (std::size_t c = 0; c < layout::kComponents.size(); ++c) {
        if (mayReplace[c]) {
            const std::string target = SystemFolder + "\\" + layout::kComponents[c].target;
            run.Run(FailureKind::Component, target,
                    [&] { files.Copy(packageDir + "\\" + layout::kComponents[c].source, target); });
        }
        Status(run, ++step, "Registering Dependencies");
    }

    if (systemFolderFound && notBackedUp.empty()) {
        run.Run([&] {
            machine_.dialogs.MsgBox(
                "System files have been backed up to " + InstallDir +
                    "\\Backed Up System Files. If you recieve program errors, copy these files "
                    "back to your system folder and choose 'yes' when asked to overwrite. "
                    "Installation will now continue.",
                platform::kMbOk + platform::kMbInformation, kTitle);
        });
    } else {
        run.Run([&] {
            machine_.dialogs.MsgBox(
                BackupMessage(InstallDir, SystemFolder, systemFolderFound, notBackedUp),
                platform::kMbOk + platform::kMbExclamation, kTitle);
        });
    }
}

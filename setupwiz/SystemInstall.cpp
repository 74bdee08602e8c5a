// The system install of the runtime components: what is known of each file
// in the system folder is gathered, the replacement rule decides, and the
// file operations carry out its answer.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "InstallRun.h"
#include "PackageLayout.h"
#include "SystemFileRule.h"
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

void InstallRun::InstallComponentsIntoSystem(const std::string& packageDir) {
    auto& files = machine_.files;
    const std::string& installDir = request_.installDir;
    const std::string& systemFolder = request_.systemFolder;
    const std::string backupFolder = installDir + layout::kBackupFolder;
    const platform::PathInfo system = files.Inspect(systemFolder);
    const bool systemFolderFound = system.exists && system.isFolder;
    // A backup folder that is the system folder, or a link that may lead to
    // it, would hold each system file as its own backup. Long forms are
    // compared, so an 8.3 alias is no way round.
    bool apart = false;
    const bool compared = run_.Run([&] {
        apart = !platform::SameName(files.LongPath(Canonical(systemFolder)),
                                    files.LongPath(Canonical(backupFolder))) &&
                !files.Inspect(backupFolder).isLink;
    });
    const BackupFolder backupFolderState = !compared ? BackupFolder::CannotTell
                                           : apart   ? BackupFolder::Apart
                                                     : BackupFolder::NotApart;

    Status(34, "Backing up System Files");
    run_.Run([&] { files.MakeDirectory(backupFolder); });

    // A comparison that cannot be made counts as a difference: nothing is
    // replaced on a guess.
    const auto compare = [&](const std::string& file, const std::string& with) {
        if (!files.Inspect(file).exists) return Compared::Missing;
        bool equal = false;
        run_.Run([&] { equal = files.SameContent(file, with); });
        return equal ? Compared::Same : Compared::Different;
    };
    std::array<bool, layout::kComponents.size()> mayReplace{};
    std::vector<std::string> notBackedUp;
    std::int16_t step = 32;
    for (std::size_t c = 0; c < layout::kComponents.size(); ++c) {
        const std::string systemFile = systemFolder + "\\" + layout::kComponents[c].source;
        const std::string component = packageDir + "\\" + layout::kComponents[c].source;
        const std::string backup = backupFolder + "\\" + layout::kComponents[c].target;
        SystemFileFacts facts{.systemFolderFound = systemFolderFound,
                              .backupFolder = backupFolderState,
                              .systemFile = Compared::Missing,
                              .backup = Compared::Missing,
                              .backupFolderPath = backupFolder,
                              .backupPath = backup};
        // Only what the rule reads is looked at.
        if (systemFolderFound && backupFolderState == BackupFolder::Apart) {
            facts.systemFile = compare(systemFile, component);
            if (facts.systemFile == Compared::Different) facts.backup = compare(backup, systemFile);
        }
        const SystemFileDecision decision = DecideSystemFile(facts);
        switch (decision.action) {
            case SystemFileAction::Replace:
                mayReplace[c] = true;
                break;
            case SystemFileAction::BackUpThenReplace:
                // On the disk itself before the original is replaced: after a
                // power cut it may be the only copy.
                mayReplace[c] = run_.Run(FailureKind::Backup, systemFile,
                                         [&] { files.CopyFlushed(systemFile, backup); });
                break;
            case SystemFileAction::Keep:
                if (!decision.reason.empty())
                    run_.Record(FailureKind::Backup, systemFile, decision.reason);
                break;
        }
        if (systemFolderFound && !mayReplace[c]) notBackedUp.push_back(systemFile);
        Status(++step, "Registering Dependencies");
    }

    Status(36, "Installing New System Files");
    if (!systemFolderFound)
        run_.Record(FailureKind::Component, systemFolder,
                    "the system folder was not found; no component was installed");
    step = 32;
    for (std::size_t c = 0; c < layout::kComponents.size(); ++c) {
        if (mayReplace[c]) {
            const std::string target = systemFolder + "\\" + layout::kComponents[c].target;
            run_.Run(FailureKind::Component, target, [&] {
                files.Copy(packageDir + "\\" + layout::kComponents[c].source, target);
            });
        }
        Status(++step, "Registering Dependencies");
    }

    if (systemFolderFound && notBackedUp.empty()) {
        run_.Run([&] {
            machine_.dialogs.MsgBox(
                "System files have been backed up to " + installDir +
                    "\\Backed Up System Files. If you recieve program errors, copy these files "
                    "back to your system folder and choose 'yes' when asked to overwrite. "
                    "Installation will now continue.",
                platform::kMbOk + platform::kMbInformation, kTitle);
        });
    } else {
        run_.Run([&] {
            machine_.dialogs.MsgBox(
                BackupMessage(installDir, systemFolder, systemFolderFound, notBackedUp),
                platform::kMbOk + platform::kMbExclamation, kTitle);
        });
    }
}

// The system install of the runtime components in three steps: what is known
// of each file in the system folder is gathered and the replacement rule
// decides; its answers are carried out; the user is told.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "InstallRun.h"
#include "PackageLayout.h"
#include "platform/CaseInsensitive.h"
#include "platform/Dialogs.h"

namespace {

constexpr const char* kTitle = "Backup";
constexpr const char* kRegistering = "Registering Dependencies";

// Statuses 33 to 38, one after each component.
std::int16_t StepAfter(std::size_t component) {
    return static_cast<std::int16_t>(33 + component);
}

std::string SystemFilePath(const std::string& systemFolder, std::size_t c) {
    return systemFolder + "\\" + layout::kComponents[c].source;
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

std::string ProblemMessage(const std::string& backupFolder, const std::string& systemFolder,
                           bool systemFolderFound, const std::vector<std::string>& notBackedUp) {
    if (!systemFolderFound)
        return "The system folder " + systemFolder +
               " was not found, so no system files were backed up or replaced. Installation "
               "will now continue.";
    std::string text = "These system files could not be backed up to " + backupFolder +
                       " and were left unchanged:\n";
    for (const auto& file : notBackedUp) text += "\n" + file;
    return text + "\n\nInstallation will now continue.";
}

}  // namespace

void InstallRun::InstallComponentsIntoSystem(const std::string& packageDir) {
    const SystemFolders folders = LookAtSystemFolders();
    Status(34, "Backing up System Files");
    run_.Run([&] { machine_.files.MakeDirectory(folders.backup); });
    const std::vector<SystemFileDecision> decisions = DecideSystemFiles(packageDir, folders);
    ReportBackup(folders, decisions, CarryOut(packageDir, folders, decisions));
}

// A backup folder that is the system folder, or a link that may lead to it,
// would hold each system file as its own backup. Long forms are compared, so
// an 8.3 alias is no way round.
InstallRun::SystemFolders InstallRun::LookAtSystemFolders() {
    auto& files = machine_.files;
    SystemFolders folders{request_.systemFolder, request_.installDir + layout::kBackupFolder, false,
                          BackupFolder::CannotTell};
    const platform::PathInfo system = files.Inspect(folders.system);
    folders.systemFound = system.exists && system.isFolder;
    bool apart = false;
    if (run_.Run([&] {
            apart = !platform::SameName(files.LongPath(Canonical(folders.system)),
                                        files.LongPath(Canonical(folders.backup))) &&
                    !files.Inspect(folders.backup).isLink;
        }))
        folders.backupState = apart ? BackupFolder::Apart : BackupFolder::NotApart;
    return folders;
}

// What Windows' rules say of a system file: protected, or newer by its
// version record. A system file whose version cannot be read counts as newer,
// as nothing is replaced on a guess; a component that cannot be read is tried,
// so that its copy fails and is listed.
SystemFileStanding InstallRun::StandingOf(const std::string& systemFile,
                                          const std::string& component) {
    auto& files = machine_.files;
    if (files.IsProtected(systemFile)) return SystemFileStanding::Protected;
    std::optional<platform::FileVersion> found;
    if (!run_.Run([&] { found = files.VersionOf(systemFile); })) return SystemFileStanding::Newer;
    std::optional<platform::FileVersion> ours;
    if (!run_.Run([&] { ours = files.VersionOf(component); }))
        return SystemFileStanding::Replaceable;
    return SystemFileWins(found, ours) ? SystemFileStanding::Newer
                                       : SystemFileStanding::Replaceable;
}

// A comparison that cannot be made counts as a difference: nothing is
// replaced on a guess.
std::vector<SystemFileDecision> InstallRun::DecideSystemFiles(const std::string& packageDir,
                                                              const SystemFolders& folders) {
    auto& files = machine_.files;
    const auto compare = [&](const std::string& file, const std::string& with) {
        if (!files.Inspect(file).exists) return Compared::Missing;
        bool equal = false;
        run_.Run([&] { equal = files.SameContent(file, with); });
        return equal ? Compared::Same : Compared::Different;
    };
    std::vector<SystemFileDecision> decisions;
    for (std::size_t c = 0; c < layout::kComponents.size(); ++c) {
        const std::string systemFile = SystemFilePath(folders.system, c);
        const std::string component = packageDir + "\\" + layout::kComponents[c].source;
        const std::string backup = folders.backup + "\\" + layout::kComponents[c].target;
        SystemFileFacts facts{.systemFolderFound = folders.systemFound,
                              .backupFolder = folders.backupState,
                              .systemFile = Compared::Missing,
                              .backup = Compared::Missing,
                              .backupFolderPath = folders.backup,
                              .backupPath = backup};
        const bool systemFileThere = folders.systemFound && files.Inspect(systemFile).exists;
        if (systemFileThere) facts.standing = StandingOf(systemFile, component);
        if (systemFileThere && folders.backupState == BackupFolder::Apart) {
            facts.systemFile = compare(systemFile, component);
            facts.backup = compare(backup, systemFile);
        }
        decisions.push_back(DecideSystemFile(facts));
    }
    return decisions;
}

// Backups and components alike are on the disk itself before the run goes
// on: after a power cut a backup may be the only original left, and a system
// file must never be left without its bytes.
std::vector<bool> InstallRun::CarryOut(const std::string& packageDir, const SystemFolders& folders,
                                       const std::vector<SystemFileDecision>& decisions) {
    auto& files = machine_.files;
    std::vector<bool> replaceable(decisions.size(), false);
    for (std::size_t c = 0; c < decisions.size(); ++c) {
        const std::string systemFile = SystemFilePath(folders.system, c);
        switch (decisions[c].action) {
            case SystemFileAction::Replace:
                replaceable[c] = true;
                break;
            case SystemFileAction::BackUpThenReplace: {
                const std::string backup = folders.backup + "\\" + layout::kComponents[c].target;
                replaceable[c] = run_.Run(FailureKind::Backup, systemFile,
                                          [&] { files.CopyFlushed(systemFile, backup); });
                break;
            }
            case SystemFileAction::Keep:
                if (!decisions[c].reason.empty())
                    run_.Record(FailureKind::Backup, systemFile, decisions[c].reason);
                break;
            case SystemFileAction::Leave:
                break;
        }
        Status(StepAfter(c), kRegistering);
    }

    Status(36, "Installing New System Files");
    if (!folders.systemFound)
        run_.Record(FailureKind::Component, folders.system,
                    "the system folder was not found; no component was installed");
    for (std::size_t c = 0; c < decisions.size(); ++c) {
        if (replaceable[c]) {
            const std::string target = folders.system + "\\" + layout::kComponents[c].target;
            run_.Run(FailureKind::Component, target, [&] {
                CopyFromPackage(packageDir, layout::kComponents[c].source, target, true);
            });
        }
        Status(StepAfter(c), kRegistering);
    }
    return replaceable;
}

// A file left as Windows' rules want it needs no backup, and is not named.
void InstallRun::ReportBackup(const SystemFolders& folders,
                              const std::vector<SystemFileDecision>& decisions,
                              const std::vector<bool>& replaceable) {
    std::vector<std::string> notBackedUp;
    for (std::size_t c = 0; c < replaceable.size(); ++c)
        if (!replaceable[c] && decisions[c].action != SystemFileAction::Leave)
            notBackedUp.push_back(SystemFilePath(folders.system, c));
    const bool allKept = folders.systemFound && notBackedUp.empty();
    const std::string text =
        allKept ? "System files have been backed up to " + request_.installDir +
                      "\\Backed Up System Files. If you recieve program errors, copy these files "
                      "back to your system folder and choose 'yes' when asked to overwrite. "
                      "Installation will now continue."
                : ProblemMessage(folders.backup, folders.system, folders.systemFound, notBackedUp);
    run_.Run([&] {
        machine_.dialogs.MsgBox(
            text, platform::kMbOk + (allKept ? platform::kMbInformation : platform::kMbExclamation),
            kTitle);
    });
}

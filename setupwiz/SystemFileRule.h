// The one rule that can lose a user's file: may a file in the system folder
// be replaced by a runtime component? Decided from what is known alone, so
// that every case can be read, and tested, in one table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

// A file against the one it is compared with.
enum class Compared { Missing, Same, Different };
// Whether the backup folder is known to be another folder than the system folder.
enum class BackupFolder { Apart, NotApart, CannotTell };

// What Windows' rules for shared files say of a system file that is there.
enum class SystemFileStanding {
    Replaceable,
    Protected,  // by Windows: only its own installer may replace it
    Newer,      // by Windows Installer's default versioning rules
};

// Windows Installer's default file versioning: the higher version wins, a
// versioned file wins over an unversioned one, and of two unversioned files,
// or two of one version, the component is installed.
bool SystemFileWins(std::optional<platform::FileVersion> systemFile,
                    std::optional<platform::FileVersion> component);

struct SystemFileFacts {
    bool systemFolderFound;
    BackupFolder backupFolder;
    Compared systemFile;  // the system file against the component
    Compared backup;      // the backup slot against the system file
    std::string_view backupFolderPath;
    std::string_view backupPath;
    SystemFileStanding standing = SystemFileStanding::Replaceable;
};

enum class SystemFileAction {
    Replace,
    BackUpThenReplace,
    Keep,   // not replaced, for a reason the user must know of where there is one
    Leave,  // left as Windows' rules want it: no failure, and no backup needed
};

struct SystemFileDecision {
    SystemFileAction action;
    // Why the file is kept, as the failure list prints it; empty where no
    // failure is listed (no system folder: the run lists that once).
    std::string reason;

    bool operator==(const SystemFileDecision&) const = default;
};

// Every system file found is kept in the backup slot before it is replaced,
// even one that already is the component: the user is told the backup folder
// holds the originals, and a second install into another folder must not
// show an empty one. A file is replaced only when nothing of it can be lost:
// it is missing, its bytes are in the backup slot (copied there now, or found
// there), or it already is the component. A backup that differs is never
// overwritten: it may be the only original left. A file that Windows protects,
// or that is newer than the component, is left as it is, untouched.
SystemFileDecision DecideSystemFile(const SystemFileFacts& facts);

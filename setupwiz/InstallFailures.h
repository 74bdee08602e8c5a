// What the install run could not do and the user must be told of; the
// completion page shows it, so success is never claimed over a failure.
#pragma once

#include <string>
#include <vector>

enum class FailureKind {
    Copy,         // a file of the installed layout
    Uninstaller,  // the uninstaller beside the installation folder
    Component,    // a runtime component, privately or into the system folder
    Backup,       // a system file that could not be backed up and was left unchanged
    Association,  // the file association
    Shortcut,
};

struct InstallFailure {
    FailureKind kind;
    std::string item;    // the target path, or what the item is where there is no path
    std::string reason;  // the error as the platform reported it
};

using InstallFailures = std::vector<InstallFailure>;

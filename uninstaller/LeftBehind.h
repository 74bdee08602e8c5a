// What is left of the removal set after the uninstall run, read from the disk,
// so no failure is reported as success.
#pragma once

#include <string>
#include <vector>

#include "platform/FileSystem.h"

struct LeftItem {
    // A shortcut whose special folder was not found: its file name alone.
    std::string path;
    // What the user needs to know beyond its name, if anything: a folder kept
    // because it holds what the uninstaller does not remove, a folder whose
    // content could not be read, or the folder that was not found.
    std::string note;
    // Left on purpose, not for a failure.
    bool kept = false;
};

// Whether nothing was left but what is kept on purpose.
bool OnlyKept(const std::vector<LeftItem>& left);

// The installation folder's files, known sub-folders and the folder itself that
// still exist, sub-folders first, in removal order. A folder counts as kept
// only when it was read and all it still holds is kept.
std::vector<LeftItem> FindLeftInInstallation(platform::FileSystem& files,
                                             const std::string& folder);

// The final message's text for what is left; empty when nothing is.
std::string DescribeLeft(const std::vector<LeftItem>& left);

// What the uninstaller removes: the installation folder beside the program, its
// known sub-folders with the pattern of files deleted in each, and the shortcuts.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "InstalledNames.h"
#include "platform/Shell.h"

constexpr std::string_view kInstallFolderTail = installed::kInstallFolderTail;

struct SubFolder {
    std::string_view name;
    std::string_view pattern;
    // Its files are never deleted: they are the only copies of the system
    // files a system install replaced. Removed only when empty.
    bool holdsOriginals = false;
};

// Removed in this order; the "My ..." folders are the application's own, not
// the setup program's, and go too.
constexpr std::array<SubFolder, 9> kSubFolders = {{
    {STRUMBOLT_SAMPLE_MUSIC_FOLDER, "*"},
    {STRUMBOLT_SAMPLE_DRUMBEATS_FOLDER, "*.*"},
    {STRUMBOLT_BACKUP_FOLDER, "*.*", true},
    {"My Chord Types", "*.*"},
    {"My Gigs", "*.*"},
    {STRUMBOLT_LESSONS_FOLDER, "*.*"},
    {"My Scale Types", "*.*"},
    {"My Tunings", "*.*"},
    {"My Websites", "*.*"},
}};

inline std::string SubFolderPath(const std::string& installFolder, const SubFolder& sub) {
    return installFolder + "\\" + std::string(sub.name);
}

struct ShortcutName {
    int folderId;
    std::string_view folderName;  // as the user knows the special folder
    std::string_view tail;
};

constexpr std::array<ShortcutName, 3> kShortcuts = {{
    {platform::kCsidlDesktop, "desktop", installed::kProgramShortcutTail},
    {platform::kCsidlStartMenu, "Start menu", installed::kProgramShortcutTail},
    {platform::kCsidlStartMenu, "Start menu", installed::kUninstallShortcutTail},
}};

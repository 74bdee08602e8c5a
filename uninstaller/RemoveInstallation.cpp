// Removal of the installation folder: every known sub-folder's files (but the
// backed-up originals), then the sub-folders, then the folder's own files and
// the folder.
#include "RemoveInstallation.h"

#include <array>
#include <memory>

#include "RemovalSet.h"
#include "SkipOnError.h"

namespace {

// Everything is deleted through the held installation folder and sub-folders
// opened through it, never by path: a sub-folder swapped for a junction after
// it was looked at is then refused, not followed.
void RemoveContent(platform::FileSystem& files, platform::FolderHandle& installation,
                   const std::string& folder) {
    std::array<platform::PathInfo, kSubFolders.size()> found;
    for (std::size_t i = 0; i < kSubFolders.size(); ++i) {
        const SubFolder& sub = kSubFolders[i];
        found[i] = files.Inspect(SubFolderPath(folder, sub));
        // Deleting by pattern inside a link would delete another folder's files.
        if (found[i].isFolder && !found[i].isLink && !sub.holdsOriginals) {
            SkipOnError([&] {
                installation.OpenFolder(std::string(sub.name))
                    ->DeleteFiles(std::string(sub.pattern));
            });
        }
    }
    for (std::size_t i = 0; i < kSubFolders.size(); ++i) {
        if (found[i].isFolder || found[i].isLink) {
            SkipOnError([&] { installation.RemoveFolder(std::string(kSubFolders[i].name)); });
        }
    }
    SkipOnError([&] { installation.DeleteFiles("*.*"); });
}

}  // namespace

void RemoveInstallation(platform::FileSystem& files, const std::string& folder) {
    const platform::PathInfo top = files.Inspect(folder);
    if (top.isLink) {
        SkipOnError([&] { files.RemoveFolder(folder); });
        return;
    }
    if (!top.exists || !top.isFolder) return;

    {
        std::unique_ptr<platform::FolderHandle> installation;
        SkipOnError([&] { installation = files.OpenFolder(folder); });
        if (installation) RemoveContent(files, *installation, folder);
    }
    // Removed by its path once released: a held folder cannot be removed, and
    // a link that took its place meanwhile goes as the link itself.
    SkipOnError([&] { files.RemoveFolder(folder); });
}

// Removal of the installation folder: every known sub-folder's files (but the
// backed-up originals), then the sub-folders, then the folder's own files and
// the folder.
#include "RemoveInstallation.h"

#include "RemovalSet.h"
#include "SkipOnError.h"

void RemoveInstallation(platform::FileSystem& files, const std::string& folder) {
    const platform::PathInfo top = files.Inspect(folder);
    if (top.isLink) {
        SkipOnError([&] { files.RemoveFolder(folder); });
        return;
    }
    if (!top.exists || !top.isFolder) return;

    std::array<platform::PathInfo, kSubFolders.size()> found;
    for (std::size_t i = 0; i < kSubFolders.size(); ++i) {
        const std::string path = SubFolderPath(folder, kSubFolders[i]);
        found[i] = files.Inspect(path);
        // Deleting by pattern inside a link would delete another folder's files.
        if (found[i].isFolder && !found[i].isLink && !kSubFolders[i].holdsOriginals) {
            SkipOnError(
                [&] { files.DeleteFiles(path + "\\" + std::string(kSubFolders[i].pattern)); });
        }
    }
    for (std::size_t i = 0; i < kSubFolders.size(); ++i) {
        if (found[i].isFolder || found[i].isLink) {
            SkipOnError([&] { files.RemoveFolder(SubFolderPath(folder, kSubFolders[i])); });
        }
    }
    SkipOnError([&] { files.DeleteFiles(folder + "\\*.*"); });
    SkipOnError([&] { files.RemoveFolder(folder); });
}

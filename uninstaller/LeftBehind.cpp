// Finds and describes what the uninstall run could not remove.
#include "LeftBehind.h"

#include <algorithm>

#include "RemovalSet.h"
#include "platform/CaseInsensitive.h"
#include "platform/PlatformError.h"

namespace {

// A folder whose names could not be listed may hold anything: it is never
// counted as kept.
constexpr const char* kUnread = "its content could not be read";

bool IsKnownSubFolder(const std::string& name) {
    return std::any_of(kSubFolders.begin(), kSubFolders.end(),
                       [&](const SubFolder& sub) { return platform::SameName(sub.name, name); });
}

// Names the files still in a folder (every pattern matches all files) and then
// the folder. The known sub-folders of the installation folder are named on
// their own, so they do not count as other content.
void NameLeftInFolder(platform::FileSystem& files, const std::string& folder, bool isInstallFolder,
                      std::vector<LeftItem>& left) {
    std::vector<std::string> names;
    try {
        names = files.ListFolder(folder);
    } catch (const platform::PlatformError&) {
        left.push_back({folder, kUnread});
        return;
    }
    std::sort(names.begin(), names.end());
    bool holdsOther = false;
    for (const auto& name : names) {
        const std::string path = folder + "\\" + name;
        if (!files.Inspect(path).isFolder) {
            left.push_back({path, ""});
        } else if (!(isInstallFolder && IsKnownSubFolder(name))) {
            holdsOther = true;
        }
    }
    left.push_back({folder, holdsOther ? "holds other files" : ""});
}

// The backup folder is named once, with what it holds, rather than file by file.
void NameKeptOriginals(platform::FileSystem& files, const std::string& folder,
                       std::vector<LeftItem>& left) {
    std::vector<std::string> names;
    try {
        names = files.ListFolder(folder);
    } catch (const platform::PlatformError&) {
        left.push_back({folder, kUnread});
        return;
    }
    const bool holdsFiles = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        return !files.Inspect(folder + "\\" + name).isFolder;
    });
    if (holdsFiles) {
        left.push_back(
            {folder, "kept: it holds the original system files replaced at setup", true});
    } else {
        left.push_back({folder, ""});
    }
}

// A drive root's installation folder is reached as C:\\Strumbolt 3.6; the user
// reads it with one separator. A network path keeps its leading pair.
std::string ForDisplay(std::string path) {
    for (auto pos = path.find("\\\\", 1); pos != std::string::npos; pos = path.find("\\\\", pos)) {
        path.erase(pos, 1);
    }
    return path;
}

}  // namespace

std::vector<LeftItem> FindLeftInInstallation(platform::FileSystem& files,
                                             const std::string& folder) {
    std::vector<LeftItem> left;
    const platform::PathInfo top = files.Inspect(folder);
    if (top.isLink) return {{folder, ""}};
    if (!top.exists || !top.isFolder) return left;
    for (const auto& sub : kSubFolders) {
        const std::string path = SubFolderPath(folder, sub);
        const platform::PathInfo info = files.Inspect(path);
        if (info.isLink) {
            left.push_back({path, ""});
        } else if (info.isFolder && sub.holdsOriginals) {
            NameKeptOriginals(files, path, left);
        } else if (info.isFolder) {
            NameLeftInFolder(files, path, false, left);
        }
    }
    const bool subFoldersKept = OnlyKept(left);
    NameLeftInFolder(files, folder, true, left);
    LeftItem& installFolder = left.back();
    installFolder.kept = subFoldersKept && left.size() > 1 && installFolder.path == folder &&
                         installFolder.note.empty();
    return left;
}

bool OnlyKept(const std::vector<LeftItem>& left) {
    return std::all_of(left.begin(), left.end(), [](const LeftItem& item) { return item.kept; });
}

std::string DescribeLeft(const std::vector<LeftItem>& left) {
    if (left.empty()) return "";
    std::string text = "Uninstall finished, but some items were not removed:\n";
    for (const auto& item : left) {
        text += "\n" + ForDisplay(item.path);
        if (!item.note.empty()) text += " (" + item.note + ")";
    }
    return text;
}

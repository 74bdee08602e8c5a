// Finds and describes what the uninstall run could not remove.
#include "LeftBehind.h"

#include <algorithm>

#include "RemovalSet.h"
#include "platform/CaseInsensitive.h"
#include "platform/PlatformError.h"

namespace {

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
        left.push_back({folder, ""});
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
        } else if (info.isFolder) {
            NameLeftInFolder(files, path, false, left);
        }
    }
    NameLeftInFolder(files, folder, true, left);
    return left;
}

std::string DescribeLeft(const std::vector<LeftItem>& left) {
    if (left.empty()) return "";
    std::string text = "Uninstall finished, but some items could not be removed:\n";
    for (const auto& item : left) {
        text += "\n" + ForDisplay(item.path);
        if (!item.note.empty()) text += " (" + item.note + ")";
    }
    return text;
}

// The special-folder lookup both programs use.
#include "SpecialFolders.h"

#include "platform/ScopedHandle.h"

namespace {

struct ItemIdListFreer {
    ItemIdListFreer(platform::Shell& owner) : shell(&owner) {}
    static platform::ItemIdList Empty() { return 0; }
    void Free(platform::ItemIdList list) const { shell->CoTaskMemFree(list); }
    platform::Shell* shell;
};
// Frees the item-ID list on every path out of the lookup.
using ScopedItemIdList = platform::ScopedHandle<platform::ItemIdList, ItemIdListFreer>;

}  // namespace

std::string GetSpecialFolderPath(platform::Shell& shell, platform::WindowHandle owner,
                                 int folderId) {
    ScopedItemIdList list(shell);
    if (shell.SHGetSpecialFolderLocation(owner, folderId, list.Put()) != 0) return "";

    // Blank-filled, so a shell that writes no NUL yields no path at all.
    std::string buffer(platform::kMaxPath, ' ');
    if (shell.SHGetPathFromIDListA(list.Get(), buffer.data()) == 0) return "";

    const auto nul = buffer.find('\0');
    return nul == std::string::npos ? std::string() : buffer.substr(0, nul);
}

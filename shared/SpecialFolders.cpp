// The special-folder lookup both programs use.
#include "SpecialFolders.h"

namespace {

// Frees the item-ID list on every path out of the lookup; freeing 0 is harmless.
class ScopedItemIdList {
  public:
    explicit ScopedItemIdList(platform::Shell& shell) : shell_(shell) {}
    ScopedItemIdList(const ScopedItemIdList&) = delete;
    ScopedItemIdList& operator=(const ScopedItemIdList&) = delete;
    ~ScopedItemIdList() { shell_.CoTaskMemFree(list_); }
    platform::ItemIdList Get() const { return list_; }
    platform::ItemIdList& Put() { return list_; }

  private:
    platform::Shell& shell_;
    platform::ItemIdList list_ = 0;
};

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

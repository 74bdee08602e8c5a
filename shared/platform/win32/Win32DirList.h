// A directory list: the open folder with its ancestors above it and its
// sub-folders below. A double click opens a folder; highlighting does not.
#pragma once

#include <vector>

#include "Win32Control.h"
#include "Win32Picture.h"

namespace platform::win32 {

class Win32DirList : public Win32Control<DirList> {
  public:
    Win32DirList(Win32Form& form, const ControlSpec& design, HWND container);
    std::string Path() const override { return path_; }
    void SetPath(const std::string& path) override;
    void OnCommand(int notification) override;
    void OnDrawItem(const DRAWITEMSTRUCT& draw) override;
    // The list position of a folder shown in the list, or -1.
    int IndexOf(const std::string& folder) const;

  private:
    void Fill();
    // The shell's icons are fetched when the list first draws: the first
    // lookup builds the shell's icon cache, which would hold up the wizard's
    // first appearance for a list that only a later page shows.
    void FetchIcons();

    std::string path_;
    // One per list entry: the full path, and its depth (the root is 0).
    std::vector<std::string> folders_;
    std::vector<int> levels_;
    int openEntry_ = 0;
    ScopedIcon driveIcon_;
    ScopedIcon openIcon_;
    ScopedIcon closedIcon_;
    bool folderIconsFetched_ = false;
    bool driveIconFetched_ = false;  // for the drive of path_
};

}  // namespace platform::win32

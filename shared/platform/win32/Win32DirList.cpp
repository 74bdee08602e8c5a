// A directory list on a list box.
#include "Win32DirList.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>

#include "PlatformError.h"
#include "ScopedHandle.h"
#include "Win32Drives.h"
#include "Win32Form.h"

namespace platform::win32 {

namespace {

// Shows one open folder as an indented tree in an owner-drawn list box. A path reaches the list
// from the constructor, a caller or a double click; it is made absolute and checked, stored in
// path_, and then the whole list is rebuilt from it. The rebuild writes folders_ and levels_ in
// step with the list box rows, so one index serves all three, and openEntry_ marks the last row of
// the open branch. Drawing and lookup rely on that match. Icons are fetched at the first draw, and
// the form hears of a change only after the list shows the new folder.
bool SameFolder(const std::string& a, const std::string& b) {
    return ::lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

// A folder without its trailing backslash, except a drive's root, which keeps it.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
}

// Gives bare names, not paths, sorted without regard to case. A folder that cannot be searched
// gives an empty list rather than an error, so the tree then simply ends at the open folder.
std::vector<std::string> SubFolders(const std::string& path) {
    std::vector<std::string> names;
    // A drive's root already ends in a backslash: "C:\" becomes "C:\*", while "C:\Foo" becomes
    // "C:\Foo\*".
    std::string pattern = path + (path.back() == '\\' ? "*" : "\\*");
    WIN32_FIND_DATAA found{};
    ScopedFind find(::FindFirstFileA(pattern.c_str(), &found));
    if (!find) return names;
    do {
        std::string name = found.cFileName;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..") {
            names.push_back(name);
        }
    } while (::FindNextFileA(find.Get(), &found));
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return ::lstrcmpiA(a.c_str(), b.c_str()) < 0;
    });
    return names;
}

constexpr int kIconSize = 16;
constexpr int kIndentPixels = 8;

// The caller owns the icon returned and must destroy it; FetchIcons hands it to a ScopedIcon. Null
// means the shell gave none.
HICON SmallShellIcon(const char* path, DWORD attributes, UINT flags) {
    SHFILEINFOA info{};
    if (!::SHGetFileInfoA(path, attributes, &info, sizeof info,
                          SHGFI_ICON | SHGFI_SMALLICON | flags)) {
        return nullptr;
    }
    return info.hIcon;
}

}  // namespace

Win32DirList::Win32DirList(Win32Form& form, const ControlSpec& design, HWND container)
    : Win32Control(form, design, container) {
    CreateChild(
        "LISTBOX", "",
        LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL,
        WS_EX_CLIENTEDGE);
    // The row height must hold both the text and the icon, plus 2 pixels: a 13-pixel font gives
    // 18, a 20-pixel font gives 22.
    TEXTMETRICA metrics{};
    {
        ScopedWindowDc dc(window_);
        ScopedSelect font(dc.Get(),
                          reinterpret_cast<HFONT>(::SendMessageA(window_, WM_GETFONT, 0, 0)));
        ::GetTextMetricsA(dc.Get(), &metrics);
    }
    ::SendMessageA(window_, LB_SETITEMHEIGHT, 0, std::max<LONG>(metrics.tmHeight, kIconSize) + 2);
    char current[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, current);
    // The list starts at the process's current folder, and no change event is raised for it.
    path_ = WithoutTrailingSlash(current);
    Fill();
}

// Every check comes before path_ is touched, so a path that is refused leaves the list as it was.
// Setting the folder already open still refills the list, which picks up new sub-folders, but
// raises no event.
void Win32DirList::SetPath(const std::string& path) {
    if (path.empty()) throw PlatformError(ErrorKind::Invalid, "empty folder path");
    char full[MAX_PATH] = {};
    DWORD length = ::GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    // When the buffer is too small the call returns the size it needs, so a length of MAX_PATH or
    // more is a failure too.
    if (length == 0 || length >= MAX_PATH) {
        throw PlatformError(ErrorKind::Invalid, "bad folder path " + path);
    }
    // Asked before the folder itself, so that an empty drive is reported as Unavailable and not as
    // a missing folder.
    if (!DriveReady(full)) throw PlatformError(ErrorKind::Unavailable, "drive not ready: " + path);
    DWORD attributes = ::GetFileAttributesA(full);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        throw PlatformError(ErrorKind::NotFound, "no folder " + path);
    }
    std::string opened = WithoutTrailingSlash(full);
    // Must be worked out before path_ is overwritten on the next line.
    bool changed = !SameFolder(opened, path_);
    path_ = opened;
    // The path argument may be an element of folders_, as it is after a double click, and Fill
    // clears that vector: do not read the argument from here on.
    Fill();
    if (changed) form_.RaiseChange(design_.name, design_.index);
}

void Win32DirList::Fill() {
    folders_.clear();
    levels_.clear();
    ::SendMessageA(window_, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(window_, LB_RESETCONTENT, 0, 0);
    // The new path may be on another drive. The two folder icons do not depend on the path and are
    // kept.
    driveIconFetched_ = false;
    // The list box has no sorting style, so each string lands at the same index as the entries
    // just pushed. Adding to one without the others would break drawing and double clicks.
    auto add = [&](const std::string& folder, const std::string& name, int level) {
        folders_.push_back(WithoutTrailingSlash(folder));
        levels_.push_back(level);
        ::SendMessageA(window_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    };
    int level = 0;
    std::size_t start = 0;
    // Each turn adds one part of the path. "C:\Foo\Bar" gives "C:\" at level 0, "Foo" at level 1
    // and "Bar" at level 2; its sub-folders then go in at level 3. For "C:\" alone the loop ends
    // after the root.
    while (start < path_.size()) {
        std::size_t slash = path_.find('\\', start);
        std::size_t end = slash == std::string::npos ? path_.size() : slash;
        if (start == 0) {
            add(path_.substr(0, end + 1), path_.substr(0, end + 1), level++);
        } else {
            add(path_.substr(0, end), path_.substr(start, end - start), level++);
        }
        start = end + 1;
    }
    // Taken before the sub-folders are added, while the last entry is still the open folder: 2 for
    // "C:\Foo\Bar".
    openEntry_ = static_cast<int>(folders_.size()) - 1;
    for (const std::string& name : SubFolders(path_)) {
        add(path_ + (path_.back() == '\\' ? "" : "\\") + name, name, level);
    }
    ::SendMessageA(window_, LB_SETCURSEL, openEntry_, 0);
    ::SendMessageA(window_, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(window_, nullptr, TRUE);
}

// Folders show as a tree: a drive, open folders down to the path, then its sub-folders.
void Win32DirList::FetchIcons() {
    if (!folderIconsFetched_) {
        // With SHGFI_USEFILEATTRIBUTES the shell goes by the attributes passed and does not look
        // on the disk, so no item called "folder" has to exist.
        openIcon_.Reset(SmallShellIcon("folder", FILE_ATTRIBUTE_DIRECTORY,
                                       SHGFI_USEFILEATTRIBUTES | SHGFI_OPENICON));
        closedIcon_.Reset(
            SmallShellIcon("folder", FILE_ATTRIBUTE_DIRECTORY, SHGFI_USEFILEATTRIBUTES));
        // Set even when the shell gave no icon, so a failed lookup is not repeated at every draw.
        folderIconsFetched_ = true;
    }
    if (!driveIconFetched_) {
        // This lookup uses the real root, such as "C:\", so the icon fits that drive.
        driveIcon_.Reset(SmallShellIcon(path_.substr(0, 3).c_str(), 0, 0));
        driveIconFetched_ = true;
    }
}

void Win32DirList::OnDrawItem(const DRAWITEMSTRUCT& draw) {
    // Windows sends item -1 when an empty list has the focus; the range check protects the index
    // into levels_.
    if (draw.itemID == static_cast<UINT>(-1) || draw.itemID >= folders_.size()) return;
    FetchIcons();
    const int entry = static_cast<int>(draw.itemID);
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    ::FillRect(draw.hDC, &draw.rcItem,
               ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int height = draw.rcItem.bottom - draw.rcItem.top;
    // A level 2 entry starts 2 + 2 * 8 = 18 pixels from the row's left edge.
    const int left = draw.rcItem.left + 2 + levels_[entry] * kIndentPixels;
    // Entry 0 is the drive, entries up to openEntry_ are the open branch, and those after it are
    // closed sub-folders.
    HICON icon = entry == 0            ? driveIcon_.Get()
                 : entry <= openEntry_ ? openIcon_.Get()
                                       : closedIcon_.Get();
    if (icon != nullptr) {
        ::DrawIconEx(draw.hDC, left, draw.rcItem.top + (height - kIconSize) / 2, icon, kIconSize,
                     kIconSize, 0, nullptr, DI_NORMAL);
    }
    char name[MAX_PATH] = {};
    // LB_GETTEXT takes no buffer size, so a longer name is left out rather than written past the
    // end.
    if (::SendMessageA(window_, LB_GETTEXTLEN, entry, 0) < MAX_PATH) {
        ::SendMessageA(window_, LB_GETTEXT, entry, reinterpret_cast<LPARAM>(name));
    }
    RECT text = draw.rcItem;
    text.left = left + kIconSize + 4;
    ::SetBkMode(draw.hDC, TRANSPARENT);
    ::SetTextColor(draw.hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    ::DrawTextA(draw.hDC, name, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // Drawn last, because the focus rectangle is XORed onto what is already there.
    if (draw.itemState & ODS_FOCUS) ::DrawFocusRect(draw.hDC, &draw.rcItem);
}

int Win32DirList::IndexOf(const std::string& folder) const {
    std::string wanted = WithoutTrailingSlash(folder);
    for (std::size_t i = 0; i < folders_.size(); ++i) {
        if (SameFolder(folders_[i], wanted)) return static_cast<int>(i);
    }
    return -1;
}

void Win32DirList::OnCommand(int notification) {
    if (notification != LBN_DBLCLK) return;
    LRESULT index = ::SendMessageA(window_, LB_GETCURSEL, 0, 0);
    // Without a selection the index is LB_ERR, which is negative.
    if (index < 0 || index >= static_cast<LRESULT>(folders_.size())) return;
    try {
        SetPath(folders_[index]);
    } catch (const PlatformError&) {
        // The folder went away since the list was filled: show what is there now.
        Fill();
    }
}

}  // namespace platform::win32

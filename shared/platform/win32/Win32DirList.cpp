// A directory list on a list box.
#include "Win32DirList.h"

#include <windows.h>

#include <algorithm>

#include "PlatformError.h"
#include "ScopedHandle.h"
#include "Win32Drives.h"
#include "Win32Form.h"

namespace platform::win32 {

namespace {

bool SameFolder(const std::string& a, const std::string& b) {
    return ::lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

// A folder without its trailing backslash, except a drive's root, which keeps it.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
}

std::vector<std::string> SubFolders(const std::string& path) {
    std::vector<std::string> names;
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

}  // namespace

Win32DirList::Win32DirList(Win32Form& form, const ControlSpec& spec, HWND container)
    : Win32Control(form, spec, container) {
    CreateChild("LISTBOX", "", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, WS_EX_CLIENTEDGE);
    char current[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, current);
    path_ = WithoutTrailingSlash(current);
    Fill();
}

void Win32DirList::SetPath(const std::string& path) {
    if (path.empty()) throw PlatformError(ErrorKind::Invalid, "empty folder path");
    char full[MAX_PATH] = {};
    DWORD length = ::GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) {
        throw PlatformError(ErrorKind::Invalid, "bad folder path " + path);
    }
    if (!DriveReady(full)) throw PlatformError(ErrorKind::Unavailable, "drive not ready: " + path);
    DWORD attributes = ::GetFileAttributesA(full);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        throw PlatformError(ErrorKind::NotFound, "no folder " + path);
    }
    std::string opened = WithoutTrailingSlash(full);
    bool changed = !SameFolder(opened, path_);
    path_ = opened;
    Fill();
    if (changed) form_.RaiseChange(spec_.name, spec_.index);
}

void Win32DirList::Fill() {
    folders_.clear();
    ::SendMessageA(window_, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(window_, LB_RESETCONTENT, 0, 0);
    // The open folder's ancestors, each indented one step more, then its sub-folders.
    std::string indent;
    std::size_t start = 0;
    while (start < path_.size()) {
        std::size_t slash = path_.find('\\', start);
        std::size_t end = slash == std::string::npos ? path_.size() : slash;
        std::string folder = path_.substr(0, start == 0 ? end + 1 : end);
        std::string name = start == 0 ? folder : path_.substr(start, end - start);
        folders_.push_back(WithoutTrailingSlash(folder));
        ::SendMessageA(window_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((indent + name).c_str()));
        indent += "  ";
        start = end + 1;
    }
    int open = static_cast<int>(folders_.size()) - 1;
    for (const std::string& name : SubFolders(path_)) {
        folders_.push_back(path_ + (path_.back() == '\\' ? "" : "\\") + name);
        ::SendMessageA(window_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((indent + name).c_str()));
    }
    ::SendMessageA(window_, LB_SETCURSEL, open, 0);
    ::SendMessageA(window_, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(window_, nullptr, TRUE);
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
    if (index < 0 || index >= static_cast<LRESULT>(folders_.size())) return;
    try {
        SetPath(folders_[index]);
    } catch (const PlatformError&) {
        // The folder went away since the list was filled: show what is there now.
        Fill();
    }
}

}  // namespace platform::win32

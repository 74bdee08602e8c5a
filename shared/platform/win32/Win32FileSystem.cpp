// File-system operations on the ANSI Windows API.
#include "Win32FileSystem.h"

#include <windows.h>

#include <optional>

#include "ScopedHandle.h"
#include "Win32Error.h"

namespace platform::win32 {

namespace {

// The folder part of a pattern, with its separator, so that found names can be
// joined to it; "" for a bare name in the current folder.
std::string FolderOf(const std::string& pattern) {
    const auto slash = pattern.find_last_of("\\/:");
    return slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
}

bool IsDots(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

}  // namespace

std::string FolderOfFile(const std::string& path) {
    std::string folder = path.substr(0, path.find_last_of('\\'));
    if (folder.size() == 2 && folder[1] == ':') folder += '\\';
    return folder;
}

void Win32FileSystem::Copy(const std::string& source, const std::string& target) {
    // Windows refuses to replace a read-only or hidden target; a file system
    // that lets an administrator write anyway (Wine running as root) does not.
    const DWORD existing = ::GetFileAttributesA(target.c_str());
    if (existing != INVALID_FILE_ATTRIBUTES &&
        (existing & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN)) != 0 &&
        (existing & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        ThrowError(ERROR_ACCESS_DENIED, "Cannot copy \"" + source + "\" to", target);
    }
    if (!::CopyFileA(source.c_str(), target.c_str(), FALSE)) {
        ThrowLastError("Cannot copy \"" + source + "\" to", target);
    }
}

void Win32FileSystem::MakeDirectory(const std::string& path) {
    if (!::CreateDirectoryA(path.c_str(), nullptr)) ThrowLastError("Cannot make folder", path);
}

void Win32FileSystem::DeleteFiles(const std::string& pattern) {
    WIN32_FIND_DATAA found;
    ScopedFind find(::FindFirstFileA(pattern.c_str(), &found));
    if (!find) ThrowLastError("Cannot find files", pattern);

    const std::string folder = FolderOf(pattern);
    bool matched = false;
    std::optional<DWORD> firstFailure;
    std::string failedPath;
    do {
        // Links are deleted as links; a link to a folder is a folder here.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        matched = true;
        const std::string path = folder + found.cFileName;
        if (!::DeleteFileA(path.c_str()) && !firstFailure) {
            firstFailure = ::GetLastError();
            failedPath = path;
        }
    } while (::FindNextFileA(find.Get(), &found));

    if (!matched) ThrowError(ERROR_FILE_NOT_FOUND, "Cannot find files", pattern);
    if (firstFailure) ThrowError(*firstFailure, "Cannot delete file", failedPath);
}

void Win32FileSystem::RemoveFolder(const std::string& path) {
    if (!::RemoveDirectoryA(path.c_str())) ThrowLastError("Cannot remove folder", path);
}

std::string Win32FileSystem::OwnFolder() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) ThrowLastError("Cannot find the program's own file", "");
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return FolderOfFile(path);
}

PathInfo Win32FileSystem::Inspect(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return {};
    PathInfo info;
    info.exists = true;
    info.isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    info.isLink = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    info.readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    return info;
}

std::vector<std::string> Win32FileSystem::ListFolder(const std::string& path) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    ScopedFind find(::FindFirstFileA((path + "\\*").c_str(), &found));
    if (!find) {
        // Only a drive root can be empty of even "." and "..".
        if (::GetLastError() == ERROR_FILE_NOT_FOUND) return names;
        ThrowLastError("Cannot list folder", path);
    }
    do {
        if (!IsDots(found.cFileName)) names.emplace_back(found.cFileName);
    } while (::FindNextFileA(find.Get(), &found));
    return names;
}

}  // namespace platform::win32

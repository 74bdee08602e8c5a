// File-system operations on the ANSI Windows API.
#include "Win32FileSystem.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "PaintWhileBusy.h"
#include "ScopedHandle.h"
#include "Win32Error.h"
#include "Win32FolderHandle.h"

namespace platform::win32 {

namespace {

// The folder part of a pattern, with its separator, so that found names can be
// joined to it; "" for a bare name in the current folder.
std::string FolderOf(const std::string& pattern) {
    const auto slash = pattern.find_last_of("\\/:");
    return slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
}

// Removes a copy's temporary, read-only or not; a temporary that is not there
// is the usual case. One that a scanner holds is deleted when Windows starts
// next, before any program can load it, so that bytes refused never stay
// beside the target (the setup program runs as administrator, which that
// takes).
void DiscardTemporary(const std::string& temporary) {
    const DWORD attributes = ::GetFileAttributesA(temporary.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return;
    ::SetFileAttributesA(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!::DeleteFileA(temporary.c_str()))
        ::MoveFileExA(temporary.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

// Writes the held source's bytes to a new file with its last-write time and
// attributes, as CopyFile does, letting the windows repaint between chunks: a
// copy of hundreds of megabytes must not freeze the wizard. With `flush` the
// bytes are on the disk before the handle closes; `check` sees each chunk as
// it is written. Fails with the last error set.
bool WriteCopy(HANDLE source, const std::string& temporary, bool flush, CopyCheck* check) {
    // Not GetFileInformationByHandle: it also asks for the volume's serial
    // number, which Wine fetches from its mount manager, another process,
    // for every file copied.
    FILE_BASIC_INFO basic;
    FILE_STANDARD_INFO standard;
    if (!::GetFileInformationByHandleEx(source, FileBasicInfo, &basic, sizeof basic) ||
        !::GetFileInformationByHandleEx(source, FileStandardInfo, &standard, sizeof standard))
        return false;
    {
        ScopedFile written(::CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr,
                                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!written) return false;
        // No larger than the file, and not zeroed: a fresh megabyte for each
        // small file cost more than copying it.
        constexpr ULONGLONG kLargestChunk = 1 << 20;
        const auto size = static_cast<ULONGLONG>(standard.EndOfFile.QuadPart);
        const auto chunkSize = static_cast<DWORD>(std::clamp<ULONGLONG>(size, 1, kLargestChunk));
        const auto chunk = std::make_unique_for_overwrite<char[]>(chunkSize);
        for (;;) {
            DWORD read = 0, done = 0;
            if (!::ReadFile(source, chunk.get(), chunkSize, &read, nullptr)) return false;
            if (read == 0) break;
            if (!::WriteFile(written.Get(), chunk.get(), read, &done, nullptr)) return false;
            if (done != read) {
                ::SetLastError(ERROR_DISK_FULL);
                return false;
            }
            if (check) check->Add(chunk.get(), read);
            PaintWhileBusy();
        }
        FILETIME lastWrite;
        lastWrite.dwLowDateTime = basic.LastWriteTime.LowPart;
        lastWrite.dwHighDateTime = static_cast<DWORD>(basic.LastWriteTime.HighPart);
        if (!::SetFileTime(written.Get(), nullptr, nullptr, &lastWrite)) return false;
        if (flush && !::FlushFileBuffers(written.Get())) return false;
    }
    constexpr DWORD kCopied = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                              FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    const DWORD attributes = basic.FileAttributes & kCopied;
    return ::SetFileAttributesA(temporary.c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
}

// GetLongPathName for a path that exists; nullopt with the last error set
// when it fails.
std::optional<std::string> LongFormOfExisting(const std::string& path) {
    std::string buffer(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            ::GetLongPathNameA(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return std::nullopt;
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(length);
    }
}

// Whether a rename failed because a program holds the file: one that opened
// it without delete sharing, or runs it (its image cannot be written). Windows
// reports both as a sharing violation or as access denied, and so does Wine
// for any open file; an open for writing and deleting tells them from a file
// this user may not replace.
bool HeldOpen(DWORD renameError, const std::string& path) {
    if (renameError == ERROR_SHARING_VIOLATION || renameError == ERROR_LOCK_VIOLATION) return true;
    if (renameError != ERROR_ACCESS_DENIED) return false;
    ScopedFile probe(::CreateFileA(path.c_str(), GENERIC_WRITE | DELETE, kShareAll, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return !probe && ::GetLastError() == ERROR_SHARING_VIOLATION;
}

// Gives the temporary the target's name, trying again while either is held
// open; the last error is set when it fails.
bool RenameOver(const std::string& temporary, const std::string& target, bool& inUse) {
    for (int tried = 1;; ++tried) {
        if (::MoveFileExA(temporary.c_str(), target.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = ::GetLastError();
        inUse = HeldOpen(error, target) || HeldOpen(error, temporary);
        if (!inUse || tried == kRenameTries) {
            ::SetLastError(error);
            return false;
        }
        ::Sleep(100);
        PaintWhileBusy();
    }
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

void Win32FileSystem::Copy(const std::string& source, const std::string& target, CopyCheck* check) {
    CopyVia(source, target, false, check);
}

void Win32FileSystem::CopyFlushed(const std::string& source, const std::string& target,
                                  CopyCheck* check) {
    CopyVia(source, target, true, check);
}

void Win32FileSystem::CopyVia(const std::string& source, const std::string& target, bool flush,
                              CopyCheck* check) {
    // Windows refuses to replace a read-only or hidden target; a file system
    // that lets an administrator write anyway (Wine running as root) does not.
    const DWORD existing = ::GetFileAttributesA(target.c_str());
    if (existing != INVALID_FILE_ATTRIBUTES &&
        (existing & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY)) !=
            0) {
        ThrowError(ERROR_ACCESS_DENIED, "Cannot copy \"" + source + "\" to", target);
    }
    // Read without delete sharing for the whole copy, so that the rename fails
    // on a source copied onto itself, as a plain copy does.
    ScopedFile held(::CreateFileA(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!held) ThrowLastError("Cannot copy \"" + source + "\" to", target);

    const std::string temporary = CopyTemporaryFor(target);
    DiscardTemporary(temporary);
    const auto fail = [&](DWORD error) {
        DiscardTemporary(temporary);
        ThrowError(error, "Cannot copy \"" + source + "\" to", target);
    };
    if (!WriteCopy(held.Get(), temporary, flush, check)) fail(::GetLastError());
    if (check && !check->Accepts()) {
        DiscardTemporary(temporary);
        throw PlatformError(ErrorKind::NotAsExpected, "Cannot copy \"" + source + "\" to \"" +
                                                          target +
                                                          "\": the copy's bytes are not the "
                                                          "ones expected");
    }
    bool inUse = false;
    if (!RenameOver(temporary, target, inUse)) {
        const DWORD error = ::GetLastError();
        if (!inUse) fail(error);
        DiscardTemporary(temporary);
        throw PlatformError(ErrorKind::InUse, "Cannot copy \"" + source + "\" to \"" + target +
                                                  "\": " + ErrorText(error));
    }
}

bool Win32FileSystem::SameContent(const std::string& first, const std::string& second) {
    // Files in use (a loaded component) can still be read with every sharing allowed.
    ScopedFile a(::CreateFileA(first.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!a) ThrowLastError("Cannot read", first);
    ScopedFile b(::CreateFileA(second.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!b) ThrowLastError("Cannot read", second);

    LARGE_INTEGER sizeA{}, sizeB{};
    if (!::GetFileSizeEx(a.Get(), &sizeA)) ThrowLastError("Cannot read", first);
    if (!::GetFileSizeEx(b.Get(), &sizeB)) ThrowLastError("Cannot read", second);
    if (sizeA.QuadPart != sizeB.QuadPart) return false;

    std::vector<char> chunkA(64 * 1024), chunkB(64 * 1024);
    for (;;) {
        DWORD readA = 0, readB = 0;
        if (!::ReadFile(a.Get(), chunkA.data(), static_cast<DWORD>(chunkA.size()), &readA, nullptr))
            ThrowLastError("Cannot read", first);
        if (!::ReadFile(b.Get(), chunkB.data(), static_cast<DWORD>(chunkB.size()), &readB, nullptr))
            ThrowLastError("Cannot read", second);
        if (readA != readB || std::memcmp(chunkA.data(), chunkB.data(), readA) != 0) return false;
        if (readA == 0) return true;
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
        // Hidden and system files are not ordinary files and stay.
        if (found.dwFileAttributes &
            (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
            continue;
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

std::unique_ptr<FolderHandle> Win32FileSystem::OpenFolder(const std::string& path) {
    return Win32FolderHandle::Open(path);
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

std::string Win32FileSystem::LongPath(const std::string& path) {
    // GetLongPathName reads only what exists: the names from the first one
    // missing on are taken off, and put back as given.
    std::string head = path;
    std::string tail;
    for (;;) {
        if (auto found = LongFormOfExisting(head)) return *found + tail;
        const DWORD error = ::GetLastError();
        const auto slash = head.find_last_of("\\/");
        // A drive's root keeps its separator: "C:" alone is a current folder.
        const std::size_t cut = slash == 2 && head[1] == ':' ? 3 : slash;
        if ((error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) ||
            slash == std::string::npos || cut >= head.size())
            ThrowError(error, "Cannot read the long form of", path);
        tail = head.substr(cut) + tail;
        head.erase(cut);
    }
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

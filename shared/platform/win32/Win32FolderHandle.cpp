// Handle-relative opens and delete dispositions.
#include "Win32FolderHandle.h"

#include <winternl.h>

#include <optional>
#include <utility>
#include <vector>

#include "Win32Error.h"

namespace platform::win32 {

namespace {

using NtOpenFileFn = NTSTATUS(NTAPI*)(PHANDLE, ACCESS_MASK, POBJECT_ATTRIBUTES, PIO_STATUS_BLOCK,
                                      ULONG, ULONG);
using StatusToErrorFn = ULONG(NTAPI*)(NTSTATUS);

// ntdll is in every process before its first instruction, so asking it by
// name loads nothing; the programs' imports stay the KnownDLLs they are.
template <class Fn>
Fn FromNtdll(const char* name) {
    const FARPROC found = ::GetProcAddress(::GetModuleHandleA("ntdll.dll"), name);
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(found));
}

// A folder's entries: its own name, "." or "..", are not in it.
bool IsSelfOrParent(const std::wstring& name) {
    return name == L"." || name == L"..";
}

std::wstring Wide(const std::string& text) {
    const int length =
        ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                          length);
    return wide;
}

// A name of one entry: no folder part, which would let the open leave the
// folder it is relative to.
void RequireSingleName(const std::string& name, const std::string& path) {
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of("\\/:") != std::string::npos)
        ThrowError(ERROR_INVALID_NAME, "Not a name in the folder", path);
}

// Opens `name` in the folder `root` without following a link at it; the
// Windows error code when it fails.
std::optional<DWORD> OpenInFolder(HANDLE root, const std::wstring& name, ACCESS_MASK access,
                                  ULONG share, ULONG options, ScopedFile& opened) {
    const auto open = FromNtdll<NtOpenFileFn>("NtOpenFile");
    const auto toError = FromNtdll<StatusToErrorFn>("RtlNtStatusToDosError");
    if (open == nullptr || toError == nullptr) return ERROR_CALL_NOT_IMPLEMENTED;
    UNICODE_STRING unicodeName;
    unicodeName.Buffer = const_cast<PWSTR>(name.c_str());
    unicodeName.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    unicodeName.MaximumLength = unicodeName.Length;
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &unicodeName, OBJ_CASE_INSENSITIVE, root, nullptr);
    IO_STATUS_BLOCK status;
    HANDLE handle = nullptr;
    const NTSTATUS result = open(&handle, access | SYNCHRONIZE, &attributes, &status, share,
                                 options | FILE_OPEN_REPARSE_POINT | FILE_OPEN_FOR_BACKUP_INTENT |
                                     FILE_SYNCHRONOUS_IO_NONALERT);
    if (result < 0) return toError(result);
    opened = ScopedFile(handle);
    return std::nullopt;
}

// A folder that is itself a reparse point (a junction, a folder link) stands
// for another folder: nothing in it is ours to delete.
void RequirePlainFolder(HANDLE folder, const std::string& path) {
    FILE_BASIC_INFO basic;
    if (!::GetFileInformationByHandleEx(folder, FileBasicInfo, &basic, sizeof basic))
        ThrowLastError("Cannot read folder", path);
    if ((basic.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        throw PlatformError(ErrorKind::Invalid, "A link, not a folder: \"" + path + "\"");
    if ((basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        ThrowError(ERROR_DIRECTORY, "Not a folder", path);
}

// Asks for the entry's deletion when its last handle closes; a folder must
// be empty by then.
std::optional<DWORD> MarkForDeletion(HANDLE entry) {
    FILE_DISPOSITION_INFO disposition;
    disposition.DeleteFile = TRUE;
    if (::SetFileInformationByHandle(entry, FileDispositionInfo, &disposition, sizeof disposition))
        return std::nullopt;
    return ::GetLastError();
}

struct Entry {
    std::wstring name;
    DWORD attributes;
};

// Every entry of the folder behind the handle, read through the handle.
std::vector<Entry> ReadEntries(HANDLE folder, const std::string& path) {
    std::vector<Entry> entries;
    // 8-byte aligned, as the records' 64-bit fields need.
    std::vector<LONGLONG> buffer(8 * 1024);
    auto kind = FileIdBothDirectoryRestartInfo;
    for (;;) {
        if (!::GetFileInformationByHandleEx(folder, kind, buffer.data(),
                                            static_cast<DWORD>(buffer.size() * sizeof(LONGLONG)))) {
            if (::GetLastError() == ERROR_NO_MORE_FILES) return entries;
            ThrowLastError("Cannot list folder", path);
        }
        kind = FileIdBothDirectoryInfo;
        const char* record = reinterpret_cast<const char*>(buffer.data());
        for (;;) {
            const auto* info = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(record);
            entries.push_back({std::wstring(info->FileName, info->FileNameLength / sizeof(wchar_t)),
                               info->FileAttributes});
            if (info->NextEntryOffset == 0) break;
            record += info->NextEntryOffset;
        }
    }
}

bool MatchesPattern(const std::wstring& name, const std::wstring& pattern) {
    if (pattern == L"*" || pattern == L"*.*") return true;
    return ::CompareStringOrdinal(name.c_str(), static_cast<int>(name.size()), pattern.c_str(),
                                  static_cast<int>(pattern.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

Win32FolderHandle::Win32FolderHandle(ScopedFile handle, std::string path)
    : handle_(std::move(handle)), path_(std::move(path)) {}

std::unique_ptr<FolderHandle> Win32FolderHandle::Open(const std::string& path) {
    // Not sharing deletion: nobody renames the folder or swaps it while held.
    ScopedFile folder(::CreateFileA(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                    nullptr));
    if (!folder) ThrowLastError("Cannot open folder", path);
    RequirePlainFolder(folder.Get(), path);
    return std::unique_ptr<FolderHandle>(new Win32FolderHandle(std::move(folder), path));
}

std::unique_ptr<FolderHandle> Win32FolderHandle::OpenFolder(const std::string& name) {
    const std::string path = path_ + "\\" + name;
    RequireSingleName(name, path);
    ScopedFile folder;
    if (const auto error =
            OpenInFolder(handle_.Get(), Wide(name), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_DIRECTORY_FILE, folder))
        ThrowError(*error, "Cannot open folder", path);
    RequirePlainFolder(folder.Get(), path);
    return std::unique_ptr<FolderHandle>(new Win32FolderHandle(std::move(folder), path));
}

void Win32FolderHandle::DeleteFiles(const std::string& pattern) {
    const std::string path = path_ + "\\" + pattern;
    RequireSingleName(pattern, path);
    const std::wstring wanted = Wide(pattern);
    if (wanted != L"*" && wanted != L"*.*" && wanted.find_first_of(L"*?") != std::wstring::npos)
        ThrowError(ERROR_INVALID_NAME, "Cannot find files", path);

    bool matched = false;
    std::optional<DWORD> firstFailure;
    // Read whole before the first deletion, which would move the listing's place.
    for (const Entry& entry : ReadEntries(handle_.Get(), path_)) {
        // Links are deleted as links; a link to a folder is a folder here.
        // Hidden and system files are not ordinary files and stay.
        if (IsSelfOrParent(entry.name) || !MatchesPattern(entry.name, wanted) ||
            (entry.attributes &
             (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0)
            continue;
        matched = true;
        ScopedFile file;
        std::optional<DWORD> error = OpenInFolder(handle_.Get(), entry.name, DELETE, kShareAll,
                                                  FILE_NON_DIRECTORY_FILE, file);
        if (!error) error = MarkForDeletion(file.Get());
        if (error && !firstFailure) firstFailure = error;
    }
    if (!matched) ThrowError(ERROR_FILE_NOT_FOUND, "Cannot find files", path);
    if (firstFailure) ThrowError(*firstFailure, "Cannot delete files", path);
}

void Win32FolderHandle::RemoveFolder(const std::string& name) {
    const std::string path = path_ + "\\" + name;
    RequireSingleName(name, path);
    ScopedFile folder;
    std::optional<DWORD> error =
        OpenInFolder(handle_.Get(), Wide(name), DELETE, kShareAll, FILE_DIRECTORY_FILE, folder);
    if (!error) error = MarkForDeletion(folder.Get());
    if (error) ThrowError(*error, "Cannot remove folder", path);
}

}  // namespace platform::win32

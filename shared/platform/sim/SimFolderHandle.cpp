// Operations through a held folder, on the host folder it was opened as.
#include "SimFolderHandle.h"

#include <utility>

#include "SimFileSystem.h"

namespace platform::sim {

// Acts on entries of one held folder by single names. The constructor marks the host folder as
// held and the destructor takes that mark away, so the file system must outlive the handle. Each
// operation first has PathOf check the name and build the Windows path, then lets an injected
// fault throw, and only then passes the host path to the file system.
SimFolderHandle::SimFolderHandle(SimFileSystem& files, std::filesystem::path host, std::string path)
    : files_(files), host_(std::move(host)), path_(std::move(path)) {
    files_.MarkHeld(host_, true);
}

SimFolderHandle::~SimFolderHandle() {
    files_.MarkHeld(host_, false);
}

std::string SimFolderHandle::PathOf(const std::string& name, bool wildcards) const {
    const std::string path = path_ + "\\" + name;
    // Wildcards pass only when asked for, but separators and colons are refused either way, so
    // "..", "a\b" or "C:x" cannot lead out of the held folder.
    const bool single = !name.empty() && name != "." && name != ".." &&
                        name.find_first_of(wildcards ? "\\/:" : "\\/:*?") == std::string::npos;
    if (!single) throw PlatformError(ErrorKind::Invalid, "not a single name: " + path);
    return path;
}

std::unique_ptr<FolderHandle> SimFolderHandle::OpenFolder(const std::string& name) {
    const std::string path = PathOf(name, false);
    files_.faults_.ThrowIfFailing("OpenFolder", path);
    return files_.Hold(host_ / files_.EntryName(host_, name), path);
}

void SimFolderHandle::DeleteFiles(const std::string& pattern) {
    const std::string path = PathOf(pattern, true);
    // Through a handle there is no wildcard matching but "every name".
    if (pattern != "*" && pattern != "*.*" && pattern.find_first_of("*?") != std::string::npos)
        throw PlatformError(ErrorKind::Invalid, "not a name or every name: " + path);
    files_.faults_.ThrowIfFailing("DeleteFiles", path);
    files_.DeleteMatches(host_, pattern, path);
}

void SimFolderHandle::RemoveFolder(const std::string& name) {
    const std::string path = PathOf(name, false);
    files_.faults_.ThrowIfFailing("RemoveFolder", path);
    files_.RemoveEntry(host_ / files_.EntryName(host_, name), path);
}

}  // namespace platform::sim

// The simulated shell calls and their result codes.
#include "SimShell.h"

#include <cstring>

namespace platform::sim {
namespace {

// Answers the shell calls from tables in memory and the simulated file system.
// SHGetSpecialFolderLocation hands out a number that lists_ ties to a folder, SHGetPathFromIDListA
// turns it into that folder's path, and CoTaskMemFree removes it. What remains in lists_ has
// therefore not been freed, and a non-zero number not found there counts as misuse.
constexpr long kEFail = static_cast<std::int32_t>(0x80004005);
// Going through int32_t keeps both codes negative even where long has 64 bits, so a test of the
// sign sees a failure.
constexpr long kEInvalidArg = static_cast<std::int32_t>(0x80070057);
// ShellExecuteA reports success with a value above 32, so 2 reads as an error and 42 as done.
constexpr std::intptr_t kSeErrFileNotFound = 2;
constexpr std::intptr_t kShellExecuteDone = 42;

}  // namespace

SimShell::SimShell(SimFileSystem& files, Faults& faults) : files_(files), faults_(faults) {
    SetSpecialFolder(kCsidlDesktop, kDesktop);
    SetSpecialFolder(kCsidlStartMenu, kStartMenu);
}

long SimShell::SHGetSpecialFolderLocation(WindowHandle, int csidl, ItemIdList& list) {
    const auto folder = folders_.find(csidl);
    // An unknown folder has no path, so the fault check gets its number as text instead.
    const std::string path = folder == folders_.end() ? std::to_string(csidl) : folder->second;
    if (auto fault = faults_.Check("SHGetSpecialFolderLocation", path)) {
        return fault->CodeOr(kEFail);
    }
    if (folder == folders_.end()) return kEInvalidArg;
    if (locationFails_.count(csidl)) return kEFail;
    list = nextList_;
    // Numbers are not reused: the first lists are 0x5000 and 0x5008, even for the same folder. A
    // freed list is thus recognised later, and each one needs its own free.
    nextList_ += 8;
    lists_[list] = csidl;
    return 0;
}

int SimShell::SHGetPathFromIDListA(ItemIdList list, char* buffer) {
    // Like Windows, a failed call leaves an empty string behind.
    buffer[0] = '\0';
    const auto held = lists_.find(list);
    if (held == lists_.end()) {
        ++misused_;
        // The result is ignored because the call fails either way.
        faults_.Check("SHGetPathFromIDListA");
        return 0;
    }
    // The path is looked up now, so a folder moved after its list was handed out gives the new
    // path. The entry exists because lists are made only for known folders and SetSpecialFolder
    // removes none.
    const std::string& path = folders_.at(held->second);
    if (faults_.Check("SHGetPathFromIDListA", path)) return 0;
    // The NUL needs room too: a path of kMaxPath - 1 characters fits, one of kMaxPath fails.
    if (pathFails_.count(held->second) || path.size() >= static_cast<size_t>(kMaxPath)) return 0;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return 1;
}

void SimShell::CoTaskMemFree(ItemIdList list) {
    // Freeing a null list is allowed and is not misuse.
    if (list == 0) return;
    if (!lists_.erase(list)) ++misused_;
}

std::intptr_t SimShell::ShellExecuteA(WindowHandle owner, const std::string& verb,
                                      const std::string& file, const std::string& parameters,
                                      const std::string& directory, int showCommand) {
    // Recorded before the outcome is known, so failed attempts show as well;
    // ShellExecuteFromDesktop records only calls that succeed.
    executed_.push_back({owner, verb, file, parameters, directory, showCommand});
    if (auto fault = faults_.Check("ShellExecuteA", file)) {
        return fault->CodeOr(kSeErrFileNotFound);
    }
    return files_.Inspect(file).exists ? kShellExecuteDone : kSeErrFileNotFound;
}

long SimShell::ShellExecuteFromDesktop(const std::string& verb, const std::string& file,
                                       const std::string& parameters, const std::string& directory,
                                       int showCommand) {
    if (auto fault = faults_.Check("ShellExecuteFromDesktop", file)) return fault->CodeOr(kEFail);
    if (!desktopShell_) return kEFail;
    executed_.push_back({0, verb, file, parameters, directory, showCommand, true});
    return 0;
}

void SimShell::NotifyAssociationsChanged() {
    faults_.Check("NotifyAssociationsChanged");
    ++associationNotices_;
}

void SimShell::SetSpecialFolder(int csidl, const std::string& path) {
    folders_[csidl] = path;
    files_.MakeFolders(path);
}

std::string SimShell::SpecialFolder(int csidl) const {
    return folders_.at(csidl);
}

void SimShell::SetLocationFails(int csidl, bool fails) {
    if (fails) {
        locationFails_.insert(csidl);
    } else {
        locationFails_.erase(csidl);
    }
}

void SimShell::SetPathFails(int csidl, bool fails) {
    if (fails) {
        pathFails_.insert(csidl);
    } else {
        pathFails_.erase(csidl);
    }
}

}  // namespace platform::sim

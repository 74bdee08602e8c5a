// A Windows file system held in a host folder: each drive is a sub-folder
// (C: is <host>/C), names are looked up case-insensitively, and read-only,
// hidden and system files, files in use, version records, files Windows
// protects, 8.3 aliases and drives that are not ready behave as on Windows. What a copy writes
// stays in a cache until it is flushed, and a power cut loses it.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Faults.h"
#include "platform/FileSystem.h"

namespace platform::sim {

class SimFileSystem : public FileSystem {
  public:
    // Starts with one ready drive, C:, which is also the current drive.
    SimFileSystem(std::filesystem::path hostRoot, Faults& faults);
    // A power cut reaches this object through `faults`; it stays where it is made.
    SimFileSystem(const SimFileSystem&) = delete;
    SimFileSystem& operator=(const SimFileSystem&) = delete;

    void Copy(const std::string& source, const std::string& target,
              CopyCheck* check = nullptr) override;
    void CopyFlushed(const std::string& source, const std::string& target,
                     CopyCheck* check = nullptr) override;
    bool SameContent(const std::string& first, const std::string& second) override;
    std::optional<FileVersion> VersionOf(const std::string& path) override;
    bool IsProtected(const std::string& path) override;
    void MakeDirectory(const std::string& path) override;
    void DeleteFiles(const std::string& pattern) override;
    void RemoveFolder(const std::string& path) override;
    std::unique_ptr<FolderHandle> OpenFolder(const std::string& path) override;
    std::string OwnFolder() override { return ownFolder_; }
    std::string LongPath(const std::string& path) override;
    PathInfo Inspect(const std::string& path) override;
    std::vector<std::string> ListFolder(const std::string& path) override;

    // Controls for tests and for the other simulated services; none of them
    // is recorded or subject to fault injection. Drive letters are taken in
    // either case.
    void SetOwnFolder(const std::string& path) { ownFolder_ = path; }
    void AddDrive(char letter, bool ready = true);
    void SetDriveReady(char letter, bool ready);
    bool HasDrive(char letter) const;
    bool DriveReady(char letter) const;
    std::vector<char> Drives() const;  // upper-case letters, in order
    char CurrentDrive() const { return currentDrive_; }
    void SetCurrentDrive(char letter);
    // A locked file or folder is in use: it cannot be deleted, removed or overwritten.
    void Lock(const std::string& path);
    void Unlock(const std::string& path);
    // In use for the next `renameTries` tries of a copy to take its name (a
    // scanner looking at a fresh file), then let go; a temporary's path may
    // be held before the copy makes it.
    void LockBriefly(const std::string& path, int renameTries);
    // Gives an existing file a version record, or takes it away; a copy
    // carries it, a file written anew has none.
    void SetVersion(const std::string& path, std::optional<FileVersion> version);
    // Protected by Windows: nothing but its own installer may replace it.
    void SetProtected(const std::string& path, bool isProtected);
    void SetReadOnly(const std::string& path, bool readOnly);
    // Hidden and system files are not ordinary: "delete files" leaves them,
    // and a hidden file cannot be overwritten.
    void SetHidden(const std::string& path, bool hidden);
    void SetSystem(const std::string& path, bool system);
    // What a user allowed to change the folder's parent can do at any moment:
    // the folder at `path` and what it holds go, and a link to the folder
    // `target` takes its name. Throws (AccessDenied) while it, or a folder in
    // it, is held open.
    void SwapForLink(const std::string& path, const std::string& target);
    // Gives an existing file or folder an 8.3 alias by which paths may name it.
    void SetShortName(const std::string& path, const std::string& alias);
    // What a power cut does to the disk: each file a copy wrote and did not
    // flush keeps its size and reads as zeros. Faults calls it at a power cut.
    void LoseUnflushedData();
    // Where a Windows path lies in the host folder; existing names are matched
    // case-insensitively, missing ones keep the case given. Throws PlatformError
    // for a path that is not valid.
    std::filesystem::path HostPath(const std::string& windowsPath) const;
    const std::filesystem::path& HostRoot() const { return hostRoot_; }
    // Creates or replaces a file with the checks a copy's target gets.
    void WriteFile(const std::string& path, const std::string& bytes);
    // Throws PlatformError (NotFound) when there is no such file.
    std::string ReadFile(const std::string& path) const;
    // Creates every missing folder level; for setting up a machine.
    void MakeFolders(const std::string& path);
    Faults& GetFaults() { return faults_; }
    // The files to be deleted when Windows starts next, in the order given.
    const std::vector<std::string>& DeletesAtRestart() const { return deletesAtRestart_; }

  private:
    friend class SimFolderHandle;

    struct Resolved {
        char drive = 0;
        std::filesystem::path host;    // the whole path
        std::filesystem::path parent;  // the folder holding the last name
        std::string leaf;              // the last name as given; "" at a drive root
    };
    Resolved Resolve(const std::string& windowsPath, bool wildcardLeaf = false) const;
    // Throws (NotFound) for an unknown drive, (Unavailable) for one not ready.
    void RequireDrive(char letter, const std::string& path) const;
    // Throws (Invalid) for a path the ANSI file functions refuse as too long.
    static void RequireShortPath(const std::string& path);
    // A path the ANSI file functions take, resolved on a drive that is ready;
    // throws as the two checks above do.
    Resolved ResolveOnReadyDrive(const std::string& path) const;
    // Throws (AccessDenied) when the entry is read-only, hidden, protected or in use.
    void RequireWritable(const std::filesystem::path& host, const std::string& path) const;
    // RequireWritable but for use, which a copy's rename waits out.
    void RequireReplaceable(const std::filesystem::path& host, const std::string& path) const;
    // Tries a copy's rename kRenameTries times; whether the temporary and the
    // target were both free at one of them.
    bool FreeForRename(const std::filesystem::path& temp, const std::filesystem::path& target);
    bool IsLocked(const std::filesystem::path& host) const;
    bool IsHidden(const std::filesystem::path& host) const;
    bool IsSystem(const std::filesystem::path& host) const;
    // Held open through a FolderHandle, which shares no deletion.
    bool IsHeld(const std::filesystem::path& host) const;
    void MarkHeld(const std::filesystem::path& host, bool held);
    // The folder at `host` held, refused when it is a link or no folder.
    std::unique_ptr<FolderHandle> Hold(const std::filesystem::path& host, const std::string& path);
    // DeleteFiles in the existing host folder; `pattern` names the call.
    void DeleteMatches(const std::filesystem::path& folder, const std::string& leaf,
                       const std::string& pattern);
    // RemoveFolder for the host entry; `path` names the call.
    void RemoveEntry(const std::filesystem::path& host, const std::string& path);
    // Writes the source's bytes to the copy's temporary, shown to `check` as
    // they are written; a disk-full or kill rule cuts the write off.
    void WriteTemporary(const std::filesystem::path& from, const std::filesystem::path& temp,
                        const std::optional<FaultRule>& fault, const std::string& target,
                        CopyCheck* check);
    // Removes a copy's temporary; one in use is scheduled for deletion at the
    // next restart instead ("MoveFileEx", which an injected fault refuses).
    void DiscardTemporary(const std::filesystem::path& temp, const std::string& tempPath);
    // Both copies, recorded as "Copy"; a flushed one records "Flush" for its
    // temporary before the rename, where it can fail or be killed.
    void CopyAs(const std::string& source, const std::string& target, bool flush, CopyCheck* check);
    void CopyChecked(const std::string& source, const std::string& target,
                     const std::optional<FaultRule>& fault, bool flush, CopyCheck* check);
    // The host name of `name` in `folder`: an alias's long name, else the
    // entry whose name equals it ignoring case, else `name` itself.
    std::string EntryName(const std::filesystem::path& folder, const std::string& name) const;
    // Adds the path to a set of marked files, or takes it out.
    void Mark(std::set<std::string>& marked, const std::string& path, bool on);

    std::filesystem::path hostRoot_;
    Faults& faults_;
    std::map<char, bool> drives_;  // letter -> ready
    char currentDrive_ = 'C';
    std::string ownFolder_ = "C:\\";
    std::set<std::string> locked_;                 // lower-cased host paths
    std::set<std::string> hidden_;                 // likewise
    std::set<std::string> system_;                 // likewise
    std::multiset<std::string> held_;              // likewise
    std::set<std::string> protected_;              // likewise
    std::map<std::string, int> brieflyLocked_;     // likewise -> rename tries left in use
    std::map<std::string, FileVersion> versions_;  // likewise
    std::map<std::string, std::string> aliases_;   // lower-cased host path by alias -> long name
    std::map<std::string, std::filesystem::path> unflushed_;  // lower-cased host path -> path
    std::vector<std::string> deletesAtRestart_;
};

}  // namespace platform::sim

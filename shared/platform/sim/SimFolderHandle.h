// A folder of the simulated file system held open: it names its host folder
// for as long as it lives, since nobody can rename or remove a held folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/FileSystem.h"

namespace platform::sim {

class SimFileSystem;

class SimFolderHandle : public FolderHandle {
  public:
    // `path` is the Windows path it was opened by, which the call record shows.
    SimFolderHandle(SimFileSystem& files, std::filesystem::path host, std::string path);
    ~SimFolderHandle() override;
    SimFolderHandle(const SimFolderHandle&) = delete;
    SimFolderHandle& operator=(const SimFolderHandle&) = delete;

    std::unique_ptr<FolderHandle> OpenFolder(const std::string& name) override;
    void DeleteFiles(const std::string& pattern) override;
    void RemoveFolder(const std::string& name) override;

  private:
    // The Windows path of an entry, for the call record; throws (Invalid)
    // when `name` is not a single name.
    std::string PathOf(const std::string& name, bool wildcards) const;

    SimFileSystem& files_;
    std::filesystem::path host_;
    std::string path_;
};

}  // namespace platform::sim

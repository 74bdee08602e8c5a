// A folder opened without following a link, whose entries are opened through
// its handle (NtOpenFile with the folder as root) and deleted through their
// own handles, so no name is ever looked up again from a path.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "FileSystem.h"
#include "ScopedHandle.h"

namespace platform::win32 {

class Win32FolderHandle : public FolderHandle {
  public:
    // Opens the folder at `path`. Throws (Invalid) when it is a link or a file.
    static std::unique_ptr<FolderHandle> Open(const std::string& path);

    std::unique_ptr<FolderHandle> OpenFolder(const std::string& name) override;
    void DeleteFiles(const std::string& pattern) override;
    void RemoveFolder(const std::string& name) override;

  private:
    Win32FolderHandle(ScopedFile handle, std::string path);

    ScopedFile handle_;
    std::string path_;  // as opened, for messages only
};

}  // namespace platform::win32

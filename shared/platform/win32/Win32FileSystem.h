// The file-system operations on the Windows API, with GetLastError mapped to
// the platform layer's error kinds.
#pragma once

#include "FileSystem.h"

namespace platform::win32 {

// The folder of a full file path, without a trailing backslash except at a
// drive root ("C:\x.exe" -> "C:\").
std::string FolderOfFile(const std::string& path);

class Win32FileSystem : public FileSystem {
  public:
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
    std::string OwnFolder() override;
    std::string LongPath(const std::string& path) override;
    PathInfo Inspect(const std::string& path) override;
    std::vector<std::string> ListFolder(const std::string& path) override;

  private:
    void CopyVia(const std::string& source, const std::string& target, bool flush,
                 CopyCheck* check);
};

}  // namespace platform::win32

// A file system that hands every operation to another: a test derives from it
// and overrides only the operation it changes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace platform {

// Passes each file operation straight on to the wrapped file system, arguments and result
// unchanged, so a derived class can change one operation and leave the others as they were. Calls
// the wrapped object makes to its own methods do not come back through here, so an override sees
// only calls made on the wrapper itself. The wrapped object is held by reference and must outlive
// the wrapper.
class ForwardingFileSystem : public FileSystem {
  public:
    explicit ForwardingFileSystem(FileSystem& inner) : inner(inner) {}

    // The default is repeated because C++ takes default arguments from the type a call is made
    // through, not from the overridden method.
    void Copy(const std::string& source, const std::string& target,
              CopyCheck* check = nullptr) override {
        inner.Copy(source, target, check);
    }
    void CopyFlushed(const std::string& source, const std::string& target,
                     CopyCheck* check = nullptr) override {
        inner.CopyFlushed(source, target, check);
    }
    bool SameContent(const std::string& first, const std::string& second) override {
        return inner.SameContent(first, second);
    }
    std::optional<FileVersion> VersionOf(const std::string& path) override {
        return inner.VersionOf(path);
    }
    bool IsProtected(const std::string& path) override { return inner.IsProtected(path); }
    void MakeDirectory(const std::string& path) override { inner.MakeDirectory(path); }
    void DeleteFiles(const std::string& pattern) override { inner.DeleteFiles(pattern); }
    void RemoveFolder(const std::string& path) override { inner.RemoveFolder(path); }
    std::unique_ptr<FolderHandle> OpenFolder(const std::string& path) override {
        return inner.OpenFolder(path);
    }
    std::string OwnFolder() override { return inner.OwnFolder(); }
    std::string LongPath(const std::string& path) override { return inner.LongPath(path); }
    PathInfo Inspect(const std::string& path) override { return inner.Inspect(path); }
    std::vector<std::string> ListFolder(const std::string& path) override {
        return inner.ListFolder(path);
    }

  protected:
    FileSystem& inner;
};

}  // namespace platform

// File-system operations with the semantics the install and uninstall runs rely
// on. Paths are Windows paths; a doubled backslash counts as one separator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The temporary name a copy to `target` is written under: beside the target,
// so that renaming it over the target never crosses a volume.
std::string CopyTemporaryFor(const std::string& target);

// A file's version as its version record holds it, major first: 1.2.3.4 is
// 0x0001000200030004, so versions compare as numbers.
using FileVersion = std::uint64_t;

// How often a copy tries to give its temporary the target's name while the
// target is in use, about 100 ms apart: a virus scanner lets go of a file it
// looks at within a second.
inline constexpr int kRenameTries = 20;

// Sees a copy's bytes in order as they are written; the copy takes the
// target's name only if it accepts them. Kept apart from any digest, so that a
// program whose copies are not checked links none.
class CopyCheck {
  public:
    virtual ~CopyCheck() = default;
    virtual void Add(const char* data, std::size_t size) = 0;
    // Once, after the last bytes.
    virtual bool Accepts() = 0;
};

struct PathInfo {
    bool exists = false;
    bool isFolder = false;
    bool isLink = false;  // a symbolic link or junction; never followed by Inspect
    bool readOnly = false;
};

// A folder held open: what is done through it happens in the folder that was
// opened, whatever its path names meanwhile, and nobody can rename or remove
// it while it is held. Names are single names in the folder, never paths.
class FolderHandle {
  public:
    virtual ~FolderHandle() = default;
    // Its sub-folder `name`, opened through this one without following a link.
    // Throws (NotFound) when there is none, (Invalid) when it is a link or a file.
    virtual std::unique_ptr<FolderHandle> OpenFolder(const std::string& name) = 0;
    // FileSystem::DeleteFiles in this folder; `pattern` is a name, or "*" or
    // "*.*" for every name (any other wildcard is refused: Invalid).
    virtual void DeleteFiles(const std::string& pattern) = 0;
    // FileSystem::RemoveFolder for an entry of this folder: an empty folder,
    // or a link as the link itself.
    virtual void RemoveFolder(const std::string& name) = 0;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // Copies the whole file, replacing an existing target. Throws PlatformError
    // when the source or the target folder is missing or the target is not writable.
    // The copy is written under a temporary name in the target folder and renamed
    // over the target, so the target is always the old file or the whole new one;
    // the temporary is removed when the copy fails, and a leftover of a copy that
    // was cut off is replaced by the next copy to the same target.
    // With `check`, a copy whose bytes it does not accept fails (NotAsExpected)
    // before it takes the target's name: its temporary is removed and the
    // target stays as it was.
    // A target in use (held open by a program without delete sharing, or a
    // running program's image) is tried kRenameTries times; still in use, the
    // copy fails (InUse).
    virtual void Copy(const std::string& source, const std::string& target,
                      CopyCheck* check = nullptr) = 0;
    // Copy, with the new file's bytes on the disk itself before it takes the
    // target's name, so that after a power cut the target is the old file or
    // the whole new one. Slower: for a copy that may become the only one left.
    virtual void CopyFlushed(const std::string& source, const std::string& target,
                             CopyCheck* check = nullptr) = 0;
    // Whether two files hold the same bytes. Throws PlatformError when either
    // cannot be read.
    virtual bool SameContent(const std::string& first, const std::string& second) = 0;
    // The file version in the file's version record; nullopt for a file that
    // has none (not a program file, or one without the record). Throws
    // PlatformError when the file cannot be read.
    virtual std::optional<FileVersion> VersionOf(const std::string& path) = 0;
    // Whether Windows protects the file (Windows Resource Protection): only
    // its own installer may replace it. False where the system cannot say.
    // Never throws.
    virtual bool IsProtected(const std::string& path) = 0;
    // Creates one folder level. Throws (AlreadyExists) when it exists, (NotFound)
    // when its parent is missing.
    virtual void MakeDirectory(const std::string& path) = 0;
    // Deletes the ordinary files matching a name or a "*" / "*.*" pattern in one
    // folder, no recursion; hidden and system files are not ordinary and stay.
    // Throws (NotFound) when nothing matches; throws after trying every match
    // when one of them could not be deleted.
    virtual void DeleteFiles(const std::string& pattern) = 0;
    // Removes an empty folder, or a link to a folder as the link itself. Throws
    // when it is missing or not empty.
    virtual void RemoveFolder(const std::string& path) = 0;
    // The folder at `path`, held, its last name not followed if it is a link.
    // Throws (NotFound) when there is none, (Invalid) when it is a link or a file.
    virtual std::unique_ptr<FolderHandle> OpenFolder(const std::string& path) = 0;
    // The folder holding the running executable, without a trailing backslash
    // except at a drive root ("C:\").
    virtual std::string OwnFolder() = 0;

    // The path with each name that exists in its long form, so that an 8.3
    // alias (PROGRA~1) reads as the name it stands for; from the first name
    // that does not exist on, the names stay as given. Throws PlatformError
    // when the path cannot be read.
    virtual std::string LongPath(const std::string& path) = 0;
    // What is at the path, without following a final link. Never throws.
    virtual PathInfo Inspect(const std::string& path) = 0;
    // The names in a folder (no "." or ".."). Throws when it cannot be read.
    virtual std::vector<std::string> ListFolder(const std::string& path) = 0;
};

}  // namespace platform

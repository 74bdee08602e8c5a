// The one exception type that failing file-system, dialog, script-host and
// toolkit operations throw; registry, shell and GDI calls return codes instead.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// What went wrong, so callers can tell "already there" or "not there" from a
// real failure without parsing messages.
enum class ErrorKind {
    NotFound,       // source, folder or matching file missing
    AlreadyExists,  // make directory on an existing folder
    NotEmpty,       // remove directory on a folder with content
    AccessDenied,   // read-only, locked or not writable
    Invalid,        // a value the operation rejects (negative selection, bad path)
    Unavailable,    // a drive not ready, an object that cannot be created
    NotAsExpected,  // a copy whose bytes are not those it was expected to have
    Other,
};

class PlatformError : public std::runtime_error {
  public:
    PlatformError(ErrorKind kind, const std::string& what)
        : std::runtime_error(what), kind_(kind) {}
    ErrorKind Kind() const { return kind_; }

  private:
    ErrorKind kind_;
};

}  // namespace platform

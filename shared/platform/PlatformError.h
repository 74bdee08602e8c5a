// The one exception type that failing file-system, dialog, script-host and
// toolkit operations throw; registry, shell and GDI calls return codes instead.
#pragma once

#include <exception>
#include <string>
#include <utility>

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
    InUse,          // a copy's target held by another program after every try
    Other,
};

// The message is a std::string of its own: std::runtime_error keeps it in the
// library's old reference-counted string, whose code would then ship too.
class PlatformError : public std::exception {
  public:
    PlatformError(ErrorKind kind, std::string what) : kind_(kind), what_(std::move(what)) {}
    ErrorKind Kind() const { return kind_; }
    const char* what() const noexcept override { return what_.c_str(); }

  private:
    ErrorKind kind_;
    std::string what_;
};

}  // namespace platform

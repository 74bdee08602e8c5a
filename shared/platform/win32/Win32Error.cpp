// Maps Windows error codes to error kinds and builds the messages callers see.
#include "Win32Error.h"

namespace platform::win32 {

// Sorts Windows error codes into the few kinds that callers tell apart, and throws them as
// PlatformError with a readable message. ThrowLastError picks up the thread's last error and
// passes it to ThrowError, which joins the kind from the switch with the system's text. A code
// without a case becomes Other, but its text still reaches the message.
ErrorKind KindOfError(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_NO_MORE_FILES:
            return ErrorKind::NotFound;
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS:
            return ErrorKind::AlreadyExists;
        case ERROR_DIR_NOT_EMPTY:
            return ErrorKind::NotEmpty;
        case ERROR_ACCESS_DENIED:
        // A file held open by another program counts as AccessDenied here; CopyVia throws InUse
        // itself, without this mapping.
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return ErrorKind::AccessDenied;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_DIRECTORY:
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_INVALID_PARAMETER:
            return ErrorKind::Invalid;
        case ERROR_NOT_READY:
        case ERROR_INVALID_DRIVE:
            return ErrorKind::Unavailable;
        default:
            return ErrorKind::Other;
    }
}

std::string ErrorText(DWORD code) {
    char* text = nullptr;
    // With ALLOCATE_BUFFER the system stores a pointer to its own buffer in text, which has to go
    // back through LocalFree once copied. IGNORE_INSERTS is needed because no arguments are passed
    // for placeholders.
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    // A code the system has no text for, say 99999, gives "error 99999".
    std::string result = length != 0 ? std::string(text, length) : "error " + std::to_string(code);
    if (text != nullptr) ::LocalFree(text);
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r')) result.pop_back();
    return result;
}

void ThrowError(DWORD code, const std::string& operation, const std::string& path) {
    throw PlatformError(KindOfError(code), operation + " \"" + path + "\": " + ErrorText(code));
}

void ThrowLastError(const std::string& operation, const std::string& path) {
    ThrowError(::GetLastError(), operation, path);
}

}  // namespace platform::win32

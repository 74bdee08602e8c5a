// A file's version record, read from its resources as the version functions
// read it, without loading version.dll, which is no KnownDLL.
#include <windows.h>

#include <cstring>

#include "ScopedHandle.h"
#include "Win32Error.h"
#include "Win32FileSystem.h"

namespace platform::win32 {

namespace {

// VS_VERSIONINFO: three WORDs, the key L"VS_VERSION_INFO" with its null, then
// padding to a 32-bit boundary before the fixed part.
constexpr DWORD kFixedInfoOffset = 40;

}  // namespace

std::optional<FileVersion> Win32FileSystem::VersionOf(const std::string& path) {
    // Proves the file can be read, so that a failure to map it below can only
    // mean it is no program file.
    ScopedFile file(::CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) ThrowLastError("Cannot read the version of", path);

    // As data: no code of it runs and nothing it imports is loaded.
    ScopedModule image(::LoadLibraryExA(path.c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    if (!image) return std::nullopt;
    const HRSRC found = ::FindResourceA(image.Get(), MAKEINTRESOURCEA(VS_VERSION_INFO),
                                        MAKEINTRESOURCEA(16));  // RT_VERSION
    if (!found) return std::nullopt;
    const DWORD size = ::SizeofResource(image.Get(), found);
    const HGLOBAL loaded = ::LoadResource(image.Get(), found);
    const auto* record = static_cast<const BYTE*>(loaded ? ::LockResource(loaded) : nullptr);
    if (!record || size < kFixedInfoOffset + sizeof(VS_FIXEDFILEINFO)) return std::nullopt;
    WORD valueLength = 0;
    std::memcpy(&valueLength, record + sizeof(WORD), sizeof valueLength);
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, record + kFixedInfoOffset, sizeof fixed);
    if (valueLength < sizeof fixed || fixed.dwSignature != VS_FFI_SIGNATURE) return std::nullopt;
    return (FileVersion{fixed.dwFileVersionMS} << 32) | fixed.dwFileVersionLS;
}

}  // namespace platform::win32

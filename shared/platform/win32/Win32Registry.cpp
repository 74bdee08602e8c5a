// The registry functions on advapi32. The roots are the 32-bit constants
// 0x80000000.. on every build; a 64-bit HKEY holds them sign-extended.
#include "Win32Registry.h"

#include <windows.h>

namespace platform::win32 {

namespace {

// Forwards registry calls to advapi32, turning RegKey numbers into HKEYs on the way in and opened
// handles back into numbers on the way out. The three predefined roots are mapped to the Windows
// constants; any other number is taken as a handle value, such as one from an earlier open or
// create. Failures come back as Windows error codes, not exceptions.
HKEY ToHkey(RegKey key) {
    switch (key) {
        case kHkeyClassesRoot:
            return HKEY_CLASSES_ROOT;
        case kHkeyCurrentUser:
            return HKEY_CURRENT_USER;
        case kHkeyLocalMachine:
            return HKEY_LOCAL_MACHINE;
        default:
            return reinterpret_cast<HKEY>(key);
    }
}

RegKey FromHkey(HKEY key) {
    return reinterpret_cast<RegKey>(key);
}

}  // namespace

long Win32Registry::RegOpenKeyExA(RegKey key, const std::string& subKey, std::uint32_t options,
                                  std::uint32_t access, RegKey& result) {
    HKEY opened = nullptr;
    const LONG code = ::RegOpenKeyExA(ToHkey(key), subKey.c_str(), options, access, &opened);
    // On failure the caller gets 0, which RegCloseKey below answers with ERROR_INVALID_HANDLE
    // without calling Windows.
    result = code == ERROR_SUCCESS ? FromHkey(opened) : 0;
    return code;
}

long Win32Registry::RegQueryValueExA(RegKey key, const std::string& valueName, std::uint32_t* type,
                                     std::uint8_t* data, std::uint32_t* dataSize) {
    DWORD valueType = 0;
    // Carries the buffer's capacity in and the value's size in bytes out. With null data only the
    // size is asked for; on ERROR_MORE_DATA it is the size needed.
    DWORD size = dataSize != nullptr ? *dataSize : 0;
    const LONG code = ::RegQueryValueExA(ToHkey(key), valueName.c_str(), nullptr, &valueType, data,
                                         dataSize != nullptr ? &size : nullptr);
    if (type != nullptr) *type = valueType;
    if (dataSize != nullptr) *dataSize = size;
    return code;
}

long Win32Registry::RegCreateKeyExA(RegKey key, const std::string& subKey, std::uint32_t options,
                                    std::uint32_t access, RegKey& result) {
    HKEY created = nullptr;
    // An existing key is opened with its contents kept. The disposition is not requested, so
    // callers cannot tell a new key from an old one.
    const LONG code = ::RegCreateKeyExA(ToHkey(key), subKey.c_str(), 0, nullptr, options, access,
                                        nullptr, &created, nullptr);
    result = code == ERROR_SUCCESS ? FromHkey(created) : 0;
    return code;
}

long Win32Registry::RegSetValueExA(RegKey key, const std::string& valueName, std::uint32_t type,
                                   const std::uint8_t* data, std::uint32_t size) {
    // The size counts bytes, and for string types it includes the terminating null.
    return ::RegSetValueExA(ToHkey(key), valueName.c_str(), 0, type, data, size);
}

long Win32Registry::RegCloseKey(RegKey key) {
    if (key == 0) return ERROR_INVALID_HANDLE;
    return ::RegCloseKey(ToHkey(key));
}

}  // namespace platform::win32

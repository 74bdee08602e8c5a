// The five ANSI registry functions of advapi32, passed through with their
// result codes.
#pragma once

#include "Registry.h"

namespace platform::win32 {

// Implements the Registry interface on the live Windows registry. It keeps no record of the keys
// it hands out, so a caller that opens or creates one must pass it to RegCloseKey when done.
// Success is ERROR_SUCCESS; other results are Windows error codes.
class Win32Registry : public Registry {
  public:
    long RegOpenKeyExA(RegKey key, const std::string& subKey, std::uint32_t options,
                       std::uint32_t access, RegKey& result) override;
    long RegQueryValueExA(RegKey key, const std::string& valueName, std::uint32_t* type,
                          std::uint8_t* data, std::uint32_t* dataSize) override;
    long RegCreateKeyExA(RegKey key, const std::string& subKey, std::uint32_t options,
                         std::uint32_t access, RegKey& result) override;
    long RegSetValueExA(RegKey key, const std::string& valueName, std::uint32_t type,
                        const std::uint8_t* data, std::uint32_t size) override;
    long RegCloseKey(RegKey key) override;
};

}  // namespace platform::win32

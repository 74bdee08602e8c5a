// The ANSI registry functions the programs call, with their Windows result
// codes; nothing here throws.
#pragma once

#include <cstdint>
#include <string>

#include "Handles.h"
#include "ScopedHandle.h"

namespace platform {

constexpr RegKey kHkeyClassesRoot = 0x80000000;
constexpr RegKey kHkeyCurrentUser = 0x80000001;
constexpr RegKey kHkeyLocalMachine = 0x80000002;

constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegDword = 4;

constexpr std::uint32_t kKeyRead = 0x20019;
constexpr std::uint32_t kKeyAllButWriteDac =
    0x3F;  // query, set, create sub-key, enumerate, notify, link
constexpr std::uint32_t kRegOptionNonVolatile = 0;

constexpr long kErrorSuccess = 0;
constexpr long kErrorFileNotFound = 2;
constexpr long kErrorAccessDenied = 5;
constexpr long kErrorInvalidHandle = 6;
constexpr long kErrorMoreData = 234;

class Registry {
  public:
    virtual ~Registry() = default;

    // On failure `result` is set to 0.
    virtual long RegOpenKeyExA(RegKey key, const std::string& subKey, std::uint32_t options,
                               std::uint32_t access, RegKey& result) = 0;
    // `type` and `data` may be null; `dataSize` holds the buffer size on entry
    // and the value's size on return (also with kErrorMoreData).
    virtual long RegQueryValueExA(RegKey key, const std::string& valueName, std::uint32_t* type,
                                  std::uint8_t* data, std::uint32_t* dataSize) = 0;
    // Creates every missing level; opening an existing key is success.
    virtual long RegCreateKeyExA(RegKey key, const std::string& subKey, std::uint32_t options,
                                 std::uint32_t access, RegKey& result) = 0;
    virtual long RegSetValueExA(RegKey key, const std::string& valueName, std::uint32_t type,
                                const std::uint8_t* data, std::uint32_t size) = 0;
    // Closing 0 has no effect and returns kErrorInvalidHandle.
    virtual long RegCloseKey(RegKey key) = 0;
};

// Closes its key through the registry that opened it; a key of 0 is never closed.
struct RegKeyCloser {
    RegKeyCloser(Registry& owner) : registry(&owner) {}
    static RegKey Empty() { return 0; }
    void Free(RegKey key) const { registry->RegCloseKey(key); }
    Registry* registry;
};
using ScopedRegKey = ScopedHandle<RegKey, RegKeyCloser>;

}  // namespace platform

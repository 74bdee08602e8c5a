// An in-memory registry with Windows' result codes and byte counts. HKCR is a
// view of HKLM\Software\Classes, where Windows stores what is written to it
// for the machine.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CaseInsensitive.h"
#include "Faults.h"
#include "platform/Registry.h"

namespace platform::sim {

struct RegValue {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> bytes;  // as written, a string's NUL included
};

class SimRegistry : public Registry {
  public:
    explicit SimRegistry(Faults& faults) : faults_(faults) {}

    long RegOpenKeyExA(RegKey key, const std::string& subKey, std::uint32_t options,
                       std::uint32_t access, RegKey& result) override;
    long RegQueryValueExA(RegKey key, const std::string& valueName, std::uint32_t* type,
                          std::uint8_t* data, std::uint32_t* dataSize) override;
    long RegCreateKeyExA(RegKey key, const std::string& subKey, std::uint32_t options,
                         std::uint32_t access, RegKey& result) override;
    long RegSetValueExA(RegKey key, const std::string& valueName, std::uint32_t type,
                        const std::uint8_t* data, std::uint32_t size) override;
    long RegCloseKey(RegKey key) override;

    // Inspection and set-up for tests, beside the recorded, faultable calls.
    bool KeyExists(RegKey root, const std::string& path) const;
    std::optional<RegValue> Value(RegKey root, const std::string& path,
                                  const std::string& name) const;
    // A REG_SZ value's text up to its first NUL.
    std::optional<std::string> StringValue(RegKey root, const std::string& path,
                                           const std::string& name) const;
    // Creates the key as needed; a string is stored with its NUL. Throws
    // std::invalid_argument for a root that is not predefined.
    void SetValue(RegKey root, const std::string& path, const std::string& name, RegValue value);
    void SetStringValue(RegKey root, const std::string& path, const std::string& name,
                        const std::string& text);
    // Creating keys and setting values under a root that is not writable
    // returns kErrorAccessDenied, as for a user without the rights.
    void SetRootWritable(RegKey root, bool writable);
    // Every key and value under the stored roots, as "root\\path" for a key and
    // "root\\path\\:name" for a value with its type and bytes, to compare states.
    std::map<std::string, std::string> Snapshot() const;
    // Handles opened or created and not closed yet.
    int OpenHandleCount() const { return static_cast<int>(handles_.size()); }

  private:
    struct Key {
        std::map<std::string, Key, LessNoCase> subKeys;
        std::map<std::string, RegValue, LessNoCase> values;
    };
    struct Handle {
        RegKey via = 0;   // the predefined root the key was reached through
        RegKey root = 0;  // where it is stored: HKCU or HKLM
        std::vector<std::string> path;
        std::uint32_t access = 0;
    };

    // The handle for a predefined root or an open key; nullopt when invalid.
    std::optional<Handle> Lookup(RegKey key) const;
    // A predefined root, or a key below it; nullopt for any other key.
    static std::optional<Handle> RootHandle(RegKey root, const std::string& subKey = {});
    const Key* Find(const Handle& at) const;
    Key& Make(const Handle& at);
    bool Writable(const Handle& at) const;
    std::string Describe(const Handle& at) const;
    RegKey Open(Handle handle);

    Faults& faults_;
    std::map<RegKey, Key> roots_;
    std::map<RegKey, Handle> handles_;
    std::set<RegKey> readOnlyRoots_;
    RegKey next_ = 0x100;
};

}  // namespace platform::sim

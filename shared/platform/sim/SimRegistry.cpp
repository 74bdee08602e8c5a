// The simulated registry's functions, with the codes advapi32 returns.
#include "SimRegistry.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace platform::sim {
namespace {

// Answers the registry calls from a tree of keys in memory. Lookup turns a predefined root or an
// opened key into a Handle, which holds a root, a path of names and access rights rather than a
// pointer, so each call walks the tree again through Find or Make. The Reg functions consult the
// fault rules before they touch the tree, and then check access. KeyExists, Value, SetValue and
// Snapshot go straight to the tree, past faults, access rights and read-only roots.
constexpr std::uint32_t kKeyQueryValue = 0x1;
constexpr std::uint32_t kKeySetValue = 0x2;
constexpr std::uint32_t kKeyAllAccess = 0xF003F;
constexpr long kErrorInvalidParameter = 87;
constexpr long kErrorBadPathname = 161;
constexpr long kErrorNoAccess = 998;

// Adds the names of a sub-key path to `names`; empty names (doubled or
// leading backslashes) add nothing.
void AppendKeyPath(std::vector<std::string>& names, const std::string& path) {
    size_t start = 0;
    while (start <= path.size()) {
        // The last name has no backslash after it, so its end is the path's size. "\A\\B" gives
        // "A" and "B": the leading and the doubled backslash each yield an empty stretch that is
        // skipped.
        const size_t end = std::min(path.find('\\', start), path.size());
        if (end > start) names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

std::optional<SimRegistry::Handle> SimRegistry::RootHandle(RegKey root, const std::string& subKey) {
    std::optional<Handle> at;
    switch (root) {
        case kHkeyClassesRoot:
            // Classes live under the local machine's Software\Classes, so a key made through
            // either root is seen through both. The first field remembers which root the caller
            // used, for Writable.
            at = Handle{root, kHkeyLocalMachine, {"Software", "Classes"}, kKeyAllAccess};
            break;
        case kHkeyCurrentUser:
        case kHkeyLocalMachine:
            at = Handle{root, root, {}, kKeyAllAccess};
            break;
        default:
            return std::nullopt;
    }
    AppendKeyPath(at->path, subKey);
    return at;
}

std::optional<SimRegistry::Handle> SimRegistry::Lookup(RegKey key) const {
    if (auto root = RootHandle(key)) return root;
    const auto open = handles_.find(key);
    if (open == handles_.end()) return std::nullopt;
    return open->second;
}

const SimRegistry::Key* SimRegistry::Find(const Handle& at) const {
    const auto root = roots_.find(at.root);
    if (root == roots_.end()) return nullptr;
    const Key* key = &root->second;
    for (const auto& name : at.path) {
        const auto sub = key->subKeys.find(name);
        if (sub == key->subKeys.end()) return nullptr;
        key = &sub->second;
    }
    return key;
}

SimRegistry::Key& SimRegistry::Make(const Handle& at) {
    Key* key = &roots_[at.root];
    for (const auto& name : at.path) key = &key->subKeys[name];
    return *key;
}

bool SimRegistry::Writable(const Handle& at) const {
    // Making the local machine root read-only also stops writes through the classes root. Making
    // the classes root read-only stops only handles that came through it, not the same keys
    // reached from the local machine.
    return !readOnlyRoots_.count(at.via) && !readOnlyRoots_.count(at.root);
}

std::string SimRegistry::Describe(const Handle& at) const {
    // A classes key is described by where it is stored, as "HKLM\Software\Classes\...", and that
    // is the text a fault rule is checked against.
    std::string text = at.root == kHkeyCurrentUser ? "HKCU" : "HKLM";
    for (const auto& name : at.path) text += "\\" + name;
    return text;
}

RegKey SimRegistry::Open(Handle handle) {
    const RegKey key = next_;
    next_ += 4;
    handles_.emplace(key, std::move(handle));
    return key;
}

long SimRegistry::RegOpenKeyExA(RegKey key, const std::string& subKey, std::uint32_t,
                                std::uint32_t access, RegKey& result) {
    result = 0;
    auto at = Lookup(key);
    if (!at) {
        // The call still goes through Check, but its answer is dropped: an invalid handle outranks
        // an injected fault.
        faults_.Check("RegOpenKeyExA", subKey);
        return kErrorInvalidHandle;
    }
    AppendKeyPath(at->path, subKey);
    if (auto fault = faults_.Check("RegOpenKeyExA", Describe(*at))) {
        return fault->CodeOr(kErrorFileNotFound);
    }
    // This has to test the string as given, since AppendKeyPath has already dropped the leading
    // backslash from the path.
    if (subKey.starts_with('\\')) return kErrorBadPathname;
    if (!Find(*at)) return kErrorFileNotFound;
    // No sub-key on a predefined root hands back the root itself.
    if (subKey.empty() && RootHandle(key)) {
        result = key;
        return kErrorSuccess;
    }
    // The new handle gets the rights asked for here, not those of its parent; setting and querying
    // values test them later.
    at->access = access;
    result = Open(std::move(*at));
    return kErrorSuccess;
}

long SimRegistry::RegCreateKeyExA(RegKey key, const std::string& subKey, std::uint32_t,
                                  std::uint32_t access, RegKey& result) {
    result = 0;
    auto at = Lookup(key);
    if (!at) {
        faults_.Check("RegCreateKeyExA", subKey);
        return kErrorInvalidHandle;
    }
    AppendKeyPath(at->path, subKey);
    if (auto fault = faults_.Check("RegCreateKeyExA", Describe(*at))) {
        return fault->CodeOr(kErrorAccessDenied);
    }
    if (subKey.starts_with('\\')) return kErrorBadPathname;
    if (!Writable(*at)) return kErrorAccessDenied;
    // The parent handle's own access rights do not limit creating below it.
    if (!Find(*at)) Make(*at);
    at->access = access;
    result = Open(std::move(*at));
    return kErrorSuccess;
}

long SimRegistry::RegSetValueExA(RegKey key, const std::string& valueName, std::uint32_t type,
                                 const std::uint8_t* data, std::uint32_t size) {
    const auto at = Lookup(key);
    if (!at) {
        faults_.Check("RegSetValueExA", "", valueName);
        return kErrorInvalidHandle;
    }
    if (auto fault = faults_.Check("RegSetValueExA", Describe(*at), valueName)) {
        return fault->CodeOr(kErrorAccessDenied);
    }
    // Both must allow the write: the rights this handle was opened with and the root it belongs
    // to.
    if (!(at->access & kKeySetValue) || !Writable(*at)) return kErrorAccessDenied;
    // Null data with size 0 is accepted and stores an empty value.
    if (!data && size != 0) return kErrorNoAccess;
    RegValue value{type, std::vector<std::uint8_t>(data, data + size)};
    Make(*at).values[valueName] = std::move(value);
    return kErrorSuccess;
}

long SimRegistry::RegQueryValueExA(RegKey key, const std::string& valueName, std::uint32_t* type,
                                   std::uint8_t* data, std::uint32_t* dataSize) {
    const auto at = Lookup(key);
    if (!at) {
        faults_.Check("RegQueryValueExA", "", valueName);
        return kErrorInvalidHandle;
    }
    if (auto fault = faults_.Check("RegQueryValueExA", Describe(*at), valueName)) {
        return fault->CodeOr(kErrorFileNotFound);
    }
    if (!(at->access & kKeyQueryValue)) return kErrorAccessDenied;
    // A buffer without a size is refused, as there would be no telling how much fits.
    if (data && !dataSize) return kErrorInvalidParameter;
    const Key* found = Find(*at);
    if (!found) return kErrorFileNotFound;
    const auto value = found->values.find(valueName);
    if (value == found->values.end()) return kErrorFileNotFound;

    const auto needed = static_cast<std::uint32_t>(value->second.bytes.size());
    if (type) *type = value->second.type;
    if (!dataSize) return kErrorSuccess;
    // This must be worked out before the caller's size is overwritten. For a 3-byte value and a
    // 2-byte buffer the size becomes 3, nothing is copied and kErrorMoreData is returned; with no
    // buffer the same size comes back with success.
    const bool fits = *dataSize >= needed;
    *dataSize = needed;
    if (!data) return kErrorSuccess;
    if (!fits) return kErrorMoreData;
    if (needed) std::memcpy(data, value->second.bytes.data(), needed);
    return kErrorSuccess;
}

long SimRegistry::RegCloseKey(RegKey key) {
    faults_.Check("RegCloseKey");
    // Predefined roots are never in `handles_`, so closing one succeeds and changes nothing.
    if (RootHandle(key)) return kErrorSuccess;
    // Closing a key a second time finds no entry and reports an invalid handle.
    return handles_.erase(key) ? kErrorSuccess : kErrorInvalidHandle;
}

bool SimRegistry::KeyExists(RegKey root, const std::string& path) const {
    const auto at = RootHandle(root, path);
    return at && Find(*at) != nullptr;
}

std::optional<RegValue> SimRegistry::Value(RegKey root, const std::string& path,
                                           const std::string& name) const {
    const auto at = RootHandle(root, path);
    if (!at) return std::nullopt;
    const Key* key = Find(*at);
    if (!key) return std::nullopt;
    const auto value = key->values.find(name);
    if (value == key->values.end()) return std::nullopt;
    return value->second;
}

std::optional<std::string> SimRegistry::StringValue(RegKey root, const std::string& path,
                                                    const std::string& name) const {
    const auto value = Value(root, path, name);
    if (!value || value->type != kRegSz) return std::nullopt;
    const auto& bytes = value->bytes;
    // The text ends at the first zero byte, or at the end of the data when none is stored.
    return std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), 0));
}

void SimRegistry::SetValue(RegKey root, const std::string& path, const std::string& name,
                           RegValue value) {
    const auto at = RootHandle(root, path);
    if (!at) throw std::invalid_argument("not a predefined registry root");
    Make(*at).values[name] = std::move(value);
}

void SimRegistry::SetStringValue(RegKey root, const std::string& path, const std::string& name,
                                 const std::string& text) {
    RegValue value{kRegSz, std::vector<std::uint8_t>(text.begin(), text.end())};
    // The terminating zero is part of the stored data, so "ab" takes 3 bytes and a query reports
    // 3.
    value.bytes.push_back(0);
    SetValue(root, path, name, std::move(value));
}

std::map<std::string, std::string> SimRegistry::Snapshot() const {
    std::map<std::string, std::string> state;
    // A lambda cannot call itself by name, so it is passed to itself as `self`.
    const auto walk = [&](const auto& self, const Key& key, const std::string& path) -> void {
        state[path] = "key";
        for (const auto& [name, value] : key.values) {
            // The colon after the backslash sets a value apart from a sub-key of the same name.
            // Value names keep their case, while key names are lower-cased below.
            state[path + "\\:" + name] = std::to_string(value.type) + ":" +
                                         std::string(value.bytes.begin(), value.bytes.end());
        }
        for (const auto& [name, sub] : key.subKeys) self(self, sub, path + "\\" + Lower(name));
    };
    for (const auto& [root, key] : roots_) walk(walk, key, std::to_string(root));
    return state;
}

void SimRegistry::SetRootWritable(RegKey root, bool writable) {
    if (writable) {
        // Only the Reg functions that create keys or set values heed this set; SetValue can still
        // prepare a read-only root.
        readOnlyRoots_.erase(root);
    } else {
        readOnlyRoots_.insert(root);
    }
}

}  // namespace platform::sim

// The file association's registry entries.
#include "modSB35INSTALL.h"

#include <charconv>

#include "platform/PlatformError.h"

namespace {

using platform::kKeyAllButWriteDac;

// Serves both root-specific setters, which differ only in the root they pass. Opening does not
// create a key, so the path has to be made first; the code returned is the write's, not the
// open's.
long SetValue(platform::Registry& registry, platform::RegKey root, const std::string& path,
              const std::string& valueName, const RegistryData& value, std::uint32_t type) {
    platform::ScopedRegKey key(registry);
    registry.RegOpenKeyExA(root, path, 0, kKeyAllButWriteDac, key.Put());
    return WriteRegistryValue(registry, key.Get(), valueName, type, value);
}

// Text is taken as it stands and a number is written in decimal, so -5 becomes "-5".
std::string AsText(const RegistryData& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::to_string(std::get<std::int32_t>(value));
}

std::int32_t AsNumber(const RegistryData& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
    const std::string& text = std::get<std::string>(value);
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Parsing has to reach the end of the text: "12" gives 12, while "12x" stops at the x and
    // throws. So do a leading blank or plus sign, which from_chars does not take, and
    // "2147483648", one above the largest value.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw platform::PlatformError(platform::ErrorKind::Invalid, "not a number: " + text);
    return number;
}

// The executable quoted and the document placeholder quoted, so that paths
// with blanks reach the program as one argument each.
std::string OpenCommand(const std::string& executable) {
    return "\"" + executable + "\" \"%1\"";
}

// The name the program is registered under as an application: its file name.
std::string ApplicationName(const std::string& executable) {
    // Only a backslash separates: C:\Tools\Play.exe gives Play.exe, and a name without one is kept
    // whole. The result becomes a single key level below Applications, where a backslash would
    // start another.
    const auto slash = executable.find_last_of('\\');
    return slash == std::string::npos ? executable : executable.substr(slash + 1);
}

}  // namespace

long CreateRegistryKey(platform::Registry& registry, const std::string& path,
                       platform::RegKey root) {
    platform::ScopedRegKey key(registry);
    // A key that already exists is opened rather than refused, so a repeated run succeeds here
    // too.
    return registry.RegCreateKeyExA(root, path, platform::kRegOptionNonVolatile, kKeyAllButWriteDac,
                                    key.Put());
}

long SetClassesRootValue(platform::Registry& registry, const std::string& path,
                         const std::string& valueName, const RegistryData& value,
                         std::uint32_t type) {
    return SetValue(registry, platform::kHkeyClassesRoot, path, valueName, value, type);
}

long SetCurrentUserValue(platform::Registry& registry, const std::string& path,
                         const std::string& valueName, const RegistryData& value,
                         std::uint32_t type) {
    return SetValue(registry, platform::kHkeyCurrentUser, path, valueName, value, type);
}

long WriteRegistryValue(platform::Registry& registry, platform::RegKey key,
                        const std::string& valueName, std::uint32_t type,
                        const RegistryData& value) {
    if (type == platform::kRegSz) {
        // The NUL joins the string itself so that size() counts it: "abc" is written as 4 bytes.
        const std::string text = AsText(value) + '\0';
        return registry.RegSetValueExA(key, valueName, type,
                                       reinterpret_cast<const std::uint8_t*>(text.data()),
                                       static_cast<std::uint32_t>(text.size()));
    }
    if (type == platform::kRegDword) {
        const std::int32_t number = AsNumber(value);
        std::uint8_t bytes[4];
        // Lowest byte first, whatever the host's own order: 258 becomes 02 01 00 00, and -1
        // becomes four FF bytes.
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(number >> (8 * i));
        return registry.RegSetValueExA(key, valueName, type, bytes, sizeof bytes);
    }
    return 0;
}

bool CreateFileAssociation(platform::Registry& registry, platform::Shell& shell,
                           const std::string& extension, const std::string& typeName,
                           const std::string& executable) {
    using platform::kHkeyClassesRoot;
    using platform::kHkeyCurrentUser;
    using platform::kRegSz;

    // The extension comes without its dot: "abc" with the type name "Song" gives .abc and
    // Song.Document.
    const std::string extensionKey = "." + extension;
    const std::string documentKey = typeName + ".Document";
    const std::string commandKey = documentKey + "\\shell\\open\\command";
    const std::string fileExtsKey =
        "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\." + extension;
    // Used both as the FileExts value and as the key below Applications, so the value names the
    // key that holds the open command.
    const std::string application = ApplicationName(executable);
    const std::string applicationKey = "Applications\\" + application + "\\shell\\open\\command";
    const std::string command = OpenCommand(executable);

    // A braced list is evaluated left to right, so each key exists before its values are written.
    // Creating commandKey also makes its parent documentKey, which has no create of its own;
    // setting documentKey's value any earlier would find no key on a fresh system. An empty value
    // name means the key's default value.
    const long results[] = {
        CreateRegistryKey(registry, extensionKey, kHkeyClassesRoot),
        SetClassesRootValue(registry, extensionKey, "", documentKey, kRegSz),
        CreateRegistryKey(registry, commandKey, kHkeyClassesRoot),
        SetClassesRootValue(registry, documentKey, "", typeName + " Document", kRegSz),
        SetClassesRootValue(registry, commandKey, "", command, kRegSz),
        CreateRegistryKey(registry, fileExtsKey, kHkeyCurrentUser),
        SetCurrentUserValue(registry, fileExtsKey, "Application", application, kRegSz),
        CreateRegistryKey(registry, applicationKey, kHkeyClassesRoot),
        SetClassesRootValue(registry, applicationKey, "", command, kRegSz),
    };
    // Follows the last write, so the shell looks at finished entries, and precedes the check of
    // the results, so it hears of a partial registration too.
    shell.NotifyAssociationsChanged();

    for (const long result : results)
        if (result != platform::kErrorSuccess) return false;
    return true;
}

// The file association: four small registry helpers and the routine that
// registers an extension with the installed program.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/Registry.h"
#include "platform/Shell.h"

// What a registry value is given as: text or a number; each is converted to
// the type it is written as.
using RegistryData = std::variant<std::string, std::int32_t>;

// Creates every missing level of `path` under `root` and closes it again.
// Returns the create's result code, which callers may ignore.
long CreateRegistryKey(platform::Registry& registry, const std::string& path,
                       platform::RegKey root);

// Open the existing key `path`, write one value and close it. When the open
// fails nothing is written. Return the write's result code.
long SetClassesRootValue(platform::Registry& registry, const std::string& path,
                         const std::string& valueName, const RegistryData& value,
                         std::uint32_t type);
long SetCurrentUserValue(platform::Registry& registry, const std::string& path,
                         const std::string& valueName, const RegistryData& value,
                         std::uint32_t type);

// REG_SZ is written with its terminating NUL counted; REG_DWORD as 4 bytes.
// Any other type writes nothing and returns 0. Throws PlatformError (Invalid)
// when text given for REG_DWORD is not a number.
long WriteRegistryValue(platform::Registry& registry, platform::RegKey key,
                        const std::string& valueName, std::uint32_t type,
                        const RegistryData& value);

// Registers "." + extension as typeName + ".Document", opened by `executable`,
// for the machine and for the current user, then tells the shell. Every entry
// is attempted whatever the earlier ones returned; the result says whether all
// of them were written.
bool CreateFileAssociation(platform::Registry& registry, platform::Shell& shell,
                           const std::string& extension, const std::string& typeName,
                           const std::string& executable);

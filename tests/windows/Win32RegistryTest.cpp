// The registry layer against the real hives: the 32-bit root constants reach
// the right hive on a 64-bit build, and opened keys are real HKEYs.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/Win32Registry.h"

namespace {

using namespace platform;

std::string ReadRaw(HKEY root, const std::string& subKey, const std::string& name) {
    char buffer[512] = {};
    DWORD size = sizeof buffer;
    if (::RegGetValueA(root, subKey.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, buffer, &size) !=
        ERROR_SUCCESS) {
        return "<missing>";
    }
    return buffer;
}

TEST(Win32Registry, RootConstantsReachTheirHives) {
    win32::Win32Registry registry;
    const struct {
        RegKey root;
        HKEY hive;
        const char* subKey;
    } cases[] = {
        {kHkeyClassesRoot, HKEY_CLASSES_ROOT, ".strumbolttest"},
        {kHkeyCurrentUser, HKEY_CURRENT_USER, "Software\\StrumboltTest"},
        {kHkeyLocalMachine, HKEY_LOCAL_MACHINE, "Software\\StrumboltTest"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subKey);
        ScopedRegKey key(registry);
        ASSERT_EQ(registry.RegCreateKeyExA(c.root, c.subKey, kRegOptionNonVolatile,
                                           kKeyAllButWriteDac, key.Put()),
                  kErrorSuccess);
        const std::string value = std::string("written to ") + c.subKey;
        ASSERT_EQ(registry.RegSetValueExA(key.Get(), "", kRegSz,
                                          reinterpret_cast<const std::uint8_t*>(value.c_str()),
                                          static_cast<std::uint32_t>(value.size() + 1)),
                  kErrorSuccess);
        EXPECT_EQ(ReadRaw(c.hive, c.subKey, ""), value);
        // The handle the layer hands out is the HKEY itself.
        EXPECT_EQ(ReadRaw(reinterpret_cast<HKEY>(key.Get()), "", ""), value);
    }
}

// A 32-bit program on 64-bit Windows reads the 32-bit view of the key, which
// names the folder for 32-bit programs.
TEST(Win32Registry, ProgramFilesFolderIsReadable) {
    BOOL onWow64 = FALSE;
    ASSERT_TRUE(::IsWow64Process(::GetCurrentProcess(), &onWow64));
    const std::string expected = onWow64 ? ":\\Program Files (x86)" : ":\\Program Files";
    win32::Win32Registry registry;
    ScopedRegKey key(registry);
    ASSERT_EQ(
        registry.RegOpenKeyExA(kHkeyLocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", 0,
                               kKeyRead, key.Put()),
        kErrorSuccess);
    char buffer[260] = {};
    std::uint32_t type = 0;
    std::uint32_t size = sizeof buffer;
    ASSERT_EQ(registry.RegQueryValueExA(key.Get(), "ProgramFilesDir", &type,
                                        reinterpret_cast<std::uint8_t*>(buffer), &size),
              kErrorSuccess);
    EXPECT_EQ(type, kRegSz);
    EXPECT_EQ(std::string(buffer).substr(1), expected);
    EXPECT_EQ(size, std::string(buffer).size() + 1);
}

}  // namespace

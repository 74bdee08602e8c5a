// The win32 file system beyond the shared contract: the program's own folder
// at a drive root keeps its backslash.
#include <gtest/gtest.h>

#include "platform/win32/Win32FileSystem.h"

namespace {

TEST(Win32FileSystem, FolderOfFileKeepsOnlyARootsBackslash) {
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"C:\\setupwiz.exe", "C:\\"},
        {"D:\\Package\\setupwiz.exe", "D:\\Package"},
        {"C:\\Program Files\\Uninstall Strumbolt 3.6.exe", "C:\\Program Files"},
        {"\\\\server\\share\\setupwiz.exe", "\\\\server\\share"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::win32::FolderOfFile(c.path), c.folder) << c.path;
    }
}

}  // namespace

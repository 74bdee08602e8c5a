// Shortcuts saved through "WScript.Shell" read back through the shell's own
// link object: every property the shortcut routines set arrives in the file.
#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <fstream>
#include <string>

#include "platform/win32/ComInit.h"
#include "platform/win32/ComPtr.h"
#include "platform/win32/Win32ScriptHost.h"

namespace {

using platform::win32::ComPtr;

// Both numbers start at -1, which no case expects, so an icon index that GetIconLocation never
// wrote can't pass for index 0.
struct LinkRead {
    std::string target, workingDirectory, iconPath, description;
    int iconIndex = -1;
    int showCommand = -1;
};

// Opens the saved file with a fresh link object, so what it returns comes from disk and not from
// the object that wrote it. COM must already be initialised on this thread. The checks are EXPECT
// because gtest's ASSERT macros need a function returning void.
LinkRead ReadLink(const std::string& path) {
    LinkRead read;
    ComPtr<IShellLinkA> link;
    EXPECT_EQ(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 link.PutVoid()),
              S_OK);
    ComPtr<IPersistFile> file;
    EXPECT_EQ(link->QueryInterface(IID_IPersistFile, file.PutVoid()), S_OK);
    // Load takes a wide path even on the ANSI link object. Widening char by char is right only for
    // ASCII, which the paths in these tests are.
    const std::wstring widePath(path.begin(), path.end());
    EXPECT_EQ(file->Load(widePath.c_str(), STGM_READ), S_OK);

    // One buffer serves all four reads, so each result is copied into a string before the next
    // call overwrites it.
    char text[MAX_PATH] = {};
    link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
    read.target = text;
    link->GetWorkingDirectory(text, MAX_PATH);
    read.workingDirectory = text;
    link->GetIconLocation(text, MAX_PATH, &read.iconIndex);
    read.iconPath = text;
    link->GetDescription(text, MAX_PATH);
    read.description = text;
    // Wine's link object reads every show command back as normal: take it
    // from the file's header (4 bytes, little-endian, at 0x3C) instead.
    std::ifstream bytes(path, std::ios::binary);
    // 0x40 bytes reach just past the field's last byte at 0x3F. Unsigned elements keep the shifts
    // free of sign extension: 03 00 00 00 gives 3, SW_SHOWMAXIMIZED.
    unsigned char header[0x40] = {};
    bytes.read(reinterpret_cast<char*>(header), sizeof header);
    read.showCommand = header[0x3C] | header[0x3D] << 8 | header[0x3E] << 16 | header[0x3F] << 24;
    return read;
}

class Win32Shortcut : public ::testing::Test {
  protected:
    // CreateDirectoryA makes one level at a time, so the parent comes first. The results are
    // ignored because the folders already exist from the second test on.
    void SetUp() override {
        ::CreateDirectoryA("C:\\shortcuts", nullptr);
        ::CreateDirectoryA("C:\\shortcuts\\Strumbolt 3.6", nullptr);
    }
    // Declared before host, so it is constructed first and destroyed last.
    platform::win32::ComInit com;
    platform::win32::Win32ScriptHost host;
};

TEST_F(Win32Shortcut, PropertiesReachTheLinkFile) {
    // Only a number after the last comma counts as an index: "sb360.exe,3" splits into path and 3,
    // while "a,b\\sb360.exe" stays whole with index 0.
    const struct {
        const char* name;
        std::string icon, iconPath;
        int iconIndex;
        std::int16_t style;
    } cases[] = {
        {"bare icon path", "C:\\shortcuts\\Strumbolt 3.6\\sb360.exe",
         "C:\\shortcuts\\Strumbolt 3.6\\sb360.exe", 0, 0},
        {"icon with index", "C:\\shortcuts\\Strumbolt 3.6\\sb360.exe,3",
         "C:\\shortcuts\\Strumbolt 3.6\\sb360.exe", 3, SW_SHOWMAXIMIZED},
        {"comma in a folder name", "C:\\shortcuts\\a,b\\sb360.exe", "C:\\shortcuts\\a,b\\sb360.exe",
         0, SW_SHOWMINNOACTIVE},
    };
    // Every case saves to the same .lnk, and the differing styles 0, 3 and 7 would expose a file
    // left over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = "C:\\shortcuts\\Strumbolt 3.6\\sb360.exe";
        const std::string path = "C:\\shortcuts\\Strumbolt 3.6.lnk";
        auto shortcut = host.CreateObject("WScript.Shell")->CreateShortcut(path);
        shortcut->SetDescription("");
        shortcut->SetIconLocation(c.icon);
        shortcut->SetTargetPath(target);
        shortcut->SetWindowStyle(c.style);
        shortcut->SetWorkingDirectory(target);
        shortcut->Save();

        const LinkRead read = ReadLink(path);
        EXPECT_EQ(read.target, target);
        EXPECT_EQ(read.workingDirectory, target);
        EXPECT_EQ(read.iconPath, c.iconPath);
        EXPECT_EQ(read.iconIndex, c.iconIndex);
        EXPECT_EQ(read.description, "");
        EXPECT_EQ(read.showCommand, c.style);
    }
}

// With the shortcut routines' values; the end-to-end tier reads this file
// with an independent .lnk parser.
TEST_F(Win32Shortcut, WritesTheFixtureForIndependentReaders) {
    const std::string target = "C:\\shortcuts\\Strumbolt 3.6\\sb360.exe";
    auto shortcut =
        host.CreateObject("WScript.Shell")->CreateShortcut("C:\\shortcuts\\Fixture.lnk");
    shortcut->SetDescription("");
    shortcut->SetIconLocation(target);
    shortcut->SetTargetPath(target);
    shortcut->SetWindowStyle(0);
    shortcut->SetWorkingDirectory(target);
    shortcut->Save();
    // The target alone is checked, as the test above covers the other properties. Nothing here
    // deletes the file, so it stays for the parser.
    EXPECT_EQ(ReadLink("C:\\shortcuts\\Fixture.lnk").target, target);
}

}  // namespace

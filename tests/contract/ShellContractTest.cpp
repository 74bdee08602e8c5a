// Special folders and "WScript.Shell" shortcuts as the shortcut routines and
// the uninstaller use them, on the simulated machine and on Windows.
#include <gtest/gtest.h>

#include "SpecialFolders.h"
#include "contract/ContractEnv.h"
#include "contract/ErrorOf.h"

namespace {

using namespace platform;

// Tests special folder lookup and script host shortcuts through the Machine that env supplies.
// Each test runs on its own fixture, and env must stay declared first because machine and dir are
// initialised from it. WriteShortcut takes a shortcut from creation to Save, and the tests then
// judge the result by the file on disk, not by the shortcut object.
class ShellContract : public ::testing::Test {
  protected:
    std::unique_ptr<ContractEnv> env = MakeContractEnv();
    Machine& machine = env->Machine();
    std::string dir = env->Scratch();

    void WriteShortcut(const std::string& path, const std::string& target) {
        // Existence is compared with the state before the call, so the check holds both for a new
        // link and for one about to be replaced.
        const bool existed = machine.files.Inspect(path).exists;
        auto shell = machine.scriptHost.CreateObject("WScript.Shell");
        ASSERT_TRUE(shell);
        auto shortcut = shell->CreateShortcut(path);
        ASSERT_TRUE(shortcut);
        EXPECT_EQ(machine.files.Inspect(path).exists, existed) << "touched before Save";
        shortcut->SetDescription("");
        shortcut->SetIconLocation(target);
        shortcut->SetTargetPath(target);
        shortcut->SetWindowStyle(0);
        shortcut->SetWorkingDirectory(target);
        shortcut->Save();
    }
};

TEST_F(ShellContract, DesktopAndStartMenuAreExistingFolders) {
    for (int csidl : {kCsidlDesktop, kCsidlStartMenu}) {
        SCOPED_TRACE(csidl);
        const std::string path = GetSpecialFolderPath(machine.shell, 0, csidl);
        ASSERT_FALSE(path.empty());
        // The explicit length 2 keeps the NUL in the search set; a plain literal would end before
        // it. Starting at size() - 1 examines the last character only, and the ASSERT above keeps
        // that subtraction from wrapping on an empty path.
        EXPECT_EQ(path.find_first_of(std::string(" \0", 2), path.size() - 1), std::string::npos)
            << "trailing blank or NUL in \"" << path << "\"";
        EXPECT_TRUE(machine.files.Inspect(path).isFolder) << path;
    }
}

TEST_F(ShellContract, UnknownFolderIdFailsAndLeavesTheListAlone) {
    ItemIdList list = 0;
    EXPECT_NE(machine.shell.SHGetSpecialFolderLocation(0, 0x7F, list), 0);
    EXPECT_EQ(list, 0u);
    EXPECT_EQ(GetSpecialFolderPath(machine.shell, 0, 0x7F), "");
}

TEST_F(ShellContract, SavedShortcutIsWrittenAndReplaced) {
    const std::string link = dir + "\\Strumbolt 3.6.lnk";
    WriteShortcut(link, "C:\\Program Files\\Strumbolt 3.6\\sb360.exe");
    const std::string first = env->ReadFile(link);
    EXPECT_FALSE(first.empty());

    WriteShortcut(link, "C:\\Elsewhere\\Uninstall Strumbolt 3.6.exe");
    const std::string second = env->ReadFile(link);
    EXPECT_FALSE(second.empty());
    // Only the target differs between the two calls, so equal bytes would mean the second Save
    // left the old link in place.
    EXPECT_NE(first, second);
}

TEST_F(ShellContract, ScriptHostFailuresThrow) {
    EXPECT_EQ(ErrorOf([&] { machine.scriptHost.CreateObject("Strumbolt.NoSuchObject"); }),
              ErrorKind::Unavailable);

    const std::string link = dir + "\\absent\\x.lnk";
    // The lambda spans creation, setter and Save, so the error may come from any of these steps
    // and its kind is left open.
    EXPECT_TRUE(ErrorOf([&] {
                    auto shortcut =
                        machine.scriptHost.CreateObject("WScript.Shell")->CreateShortcut(link);
                    shortcut->SetTargetPath("C:\\x.exe");
                    shortcut->Save();
                }).has_value());
    EXPECT_FALSE(machine.files.Inspect(link).exists);
}

}  // namespace

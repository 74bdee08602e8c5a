// The simulated script host: switched off, shortcuts read back from their
// files, failures of Save, and objects that are never released.
#include <gtest/gtest.h>

#include "contract/ErrorOf.h"
#include "platform/sim/SimMachine.h"

namespace {

using namespace platform;
using platform::sim::FaultRule;

// Makes shortcuts through the simulated script host, the way a script would: create the shell
// object, ask it for a shortcut, set its properties, then save. The host shares the machine's file
// system, so a saved shortcut is a file there, and locks, deletions and missing folders affect it.
// ShortcutAt reads it back, and LiveObjects shows whether every object was released.
class SimScriptHostTest : public ::testing::Test {
  protected:
    sim::SimMachine machine;
    sim::SimScriptHost& host = machine.ScriptHost();
    const std::string link = "C:\\Users\\user\\Desktop\\Strumbolt 3.6.lnk";

    void Save(const std::string& path, const std::string& target) {
        // The shell object is a temporary released at the end of this statement, so the shortcut
        // has to work without it. The shortcut itself is released on return, or by unwinding when
        // Save throws, which is why the counts below come to 0.
        auto shortcut = host.CreateObject("WScript.Shell")->CreateShortcut(path);
        shortcut->SetDescription("Strumbolt 3.6");
        shortcut->SetIconLocation(target + ",0");
        shortcut->SetTargetPath(target);
        shortcut->SetWindowStyle(3);
        shortcut->SetWorkingDirectory("C:\\Program Files\\Strumbolt 3.6");
        shortcut->Save();
    }
};

TEST_F(SimScriptHostTest, SavedShortcutReadsBackAndIsReplaced) {
    EXPECT_FALSE(host.ShortcutAt(link));
    Save(link, "C:\\Program Files\\Strumbolt 3.6\\sb360.exe");
    auto saved = host.ShortcutAt("c:\\users\\USER\\desktop\\strumbolt 3.6.LNK");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->description, "Strumbolt 3.6");
    EXPECT_EQ(saved->iconLocation, "C:\\Program Files\\Strumbolt 3.6\\sb360.exe,0");
    EXPECT_EQ(saved->targetPath, "C:\\Program Files\\Strumbolt 3.6\\sb360.exe");
    EXPECT_EQ(saved->windowStyle, 3);
    EXPECT_EQ(saved->workingDirectory, "C:\\Program Files\\Strumbolt 3.6");

    Save(link, "C:\\Other\\sb360.exe");
    EXPECT_EQ(host.ShortcutAt(link)->targetPath, "C:\\Other\\sb360.exe");

    // Deleting the file deletes the shortcut; an ordinary file is none.
    machine.Files().DeleteFiles(link);
    EXPECT_FALSE(host.ShortcutAt(link));
    // The name still ends in .lnk, so it is the content that decides.
    machine.Files().WriteFile(link, "not a shortcut");
    EXPECT_FALSE(host.ShortcutAt(link));
    EXPECT_EQ(host.LiveObjects(), 0);
}

TEST_F(SimScriptHostTest, SaveFailsLikeAWriteWouldAndLeavesNoFile) {
    machine.Files().WriteFile(link, "in use");
    machine.Files().Lock(link);
    machine.GetFaults().Add(FaultRule::Of("Save").OnPath("Start Menu"));
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing folder", "C:\\Users\\user\\Absent\\x.lnk"},
        {"file in use", link},
        {"injected", "C:\\Users\\user\\Start Menu\\Uninstall Strumbolt 3.6.lnk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A file in use gives Other here, not the InUse that the file system reports for a copy.
        EXPECT_EQ(ErrorOf([&] { Save(c.path, "C:\\x.exe"); }), ErrorKind::Other);
        EXPECT_FALSE(host.ShortcutAt(c.path));
    }
    EXPECT_EQ(machine.Files().ReadFile(link), "in use");
    EXPECT_EQ(host.LiveObjects(), 0);
}

TEST_F(SimScriptHostTest, ObjectsThatCannotBeMadeThrow) {
    host.SetAvailable(false);
    EXPECT_EQ(ErrorOf([&] { host.CreateObject("WScript.Shell"); }), ErrorKind::Unavailable);
    host.SetAvailable(true);
    // An unknown class gives the same error as a host that is switched off.
    EXPECT_EQ(ErrorOf([&] { host.CreateObject("Scripting.FileSystemObject"); }),
              ErrorKind::Unavailable);

    auto shell = host.CreateObject("wscript.shell");
    // The file extension is checked when the shortcut is created, before any Save.
    EXPECT_EQ(ErrorOf([&] { shell->CreateShortcut("C:\\x.txt"); }), ErrorKind::Other);
    auto shortcut = shell->CreateShortcut(link);
    EXPECT_EQ(host.LiveObjects(), 2) << "the shell and the shortcut are still held";
    shortcut.reset();
    shell.reset();
    EXPECT_EQ(host.LiveObjects(), 0);
}

}  // namespace

// The simulated shell: special folders made to fail, item-ID lists tracked
// so a leak or a double free shows, and the record of what was opened.
#include <gtest/gtest.h>

#include <string>

#include "SpecialFolders.h"
#include "platform/sim/SimMachine.h"

namespace {

using namespace platform;
using platform::sim::FaultRule;

// Checks the simulated shell by its own counters: item-ID lists still held, lists misused,
// programs opened and association notices sent. Lists come from the location call, are turned into
// a path and must then be freed once; the first test follows that path through
// GetSpecialFolderPath, the others call the shell directly.
class SimShellTest : public ::testing::Test {
  protected:
    sim::SimMachine machine;
    sim::SimShell& shell = machine.Shell();
};

TEST_F(SimShellTest, FailingFoldersGiveNothingAndLeakNoList) {
    // Comes to 3 + 120 + 1 + 140 = 264 characters, over the 260 that Windows allows for such a
    // path.
    const std::string longPath = "C:\\" + std::string(120, 'd') + "\\" + std::string(140, 'e');
    const struct {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture and get the long path as an
        // argument.
        void (*arrange)(sim::SimShell&, const std::string&);
        std::string expected;
    } cases[] = {
        {"working", [](sim::SimShell&, const std::string&) {}, "C:\\Users\\user\\Desktop"},
        {"location fails",
         [](sim::SimShell& s, const std::string&) { s.SetLocationFails(kCsidlDesktop, true); }, ""},
        {"path fails",
         [](sim::SimShell& s, const std::string&) { s.SetPathFails(kCsidlDesktop, true); }, ""},
        {"path too long",
         [](sim::SimShell& s, const std::string& p) { s.SetSpecialFolder(kCsidlDesktop, p); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new machine for each case, so one case's failure setting does not carry into the next.
        sim::SimMachine fresh;
        c.arrange(fresh.Shell(), longPath);
        EXPECT_EQ(GetSpecialFolderPath(fresh.Shell(), 0, kCsidlDesktop), c.expected);
        // The other folder must still work, as failures are set for one folder at a time.
        EXPECT_EQ(GetSpecialFolderPath(fresh.Shell(), 0, kCsidlStartMenu),
                  "C:\\Users\\user\\Start Menu");
        // Even when the path step fails after a list was handed out, the list has to be freed.
        EXPECT_EQ(fresh.Shell().OutstandingItemIdLists(), 0);
        EXPECT_EQ(fresh.Shell().MisusedItemIdLists(), 0);
    }
}

TEST_F(SimShellTest, ListsThatAreKeptOrFreedTwiceAreCounted) {
    ItemIdList first = 0, second = 0;
    ASSERT_EQ(shell.SHGetSpecialFolderLocation(0, kCsidlDesktop, first), 0);
    ASSERT_EQ(shell.SHGetSpecialFolderLocation(0, kCsidlStartMenu, second), 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(shell.OutstandingItemIdLists(), 2);

    shell.CoTaskMemFree(first);
    // Freeing the null list is allowed and changes neither count.
    shell.CoTaskMemFree(0);
    EXPECT_EQ(shell.OutstandingItemIdLists(), 1);
    EXPECT_EQ(shell.MisusedItemIdLists(), 0);

    // Filled beforehand to show that a failed call empties the buffer.
    char buffer[kMaxPath] = "junk";
    EXPECT_EQ(shell.SHGetPathFromIDListA(first, buffer), 0) << "used after it was freed";
    EXPECT_EQ(buffer[0], '\0');
    shell.CoTaskMemFree(first);
    // One misuse for reading the freed list, one for freeing it again.
    EXPECT_EQ(shell.MisusedItemIdLists(), 2);
    shell.CoTaskMemFree(second);
    EXPECT_EQ(shell.OutstandingItemIdLists(), 0);
}

TEST_F(SimShellTest, InjectedLocationFaultReturnsItsCode) {
    machine.GetFaults().Add(FaultRule::Of("SHGetSpecialFolderLocation").OnPath("Start Menu"));
    ItemIdList list = 0;
    EXPECT_LT(shell.SHGetSpecialFolderLocation(0, kCsidlStartMenu, list), 0) << "an HRESULT";
    EXPECT_EQ(list, 0u);
    EXPECT_EQ(shell.SHGetSpecialFolderLocation(0, kCsidlDesktop, list), 0);
    shell.CoTaskMemFree(list);
}

TEST_F(SimShellTest, ShellExecuteIsRecordedAndFailsForAMissingFile) {
    machine.Files().MakeFolders("C:\\Program Files\\Strumbolt 3.6");
    machine.Files().WriteFile("C:\\Program Files\\Strumbolt 3.6\\sb360.exe", "MZ");
    // As in Windows, a result above 32 means success. The doubled backslash does not stop the file
    // from being found, and the record keeps it as given.
    EXPECT_GT(shell.ShellExecuteA(7, "open", "C:\\Program Files\\\\Strumbolt 3.6\\sb360.exe", "",
                                  "", kSwShowNormal),
              32);
    EXPECT_EQ(shell.ShellExecuteA(7, "open", "C:\\absent.exe", "", "", kSwShowNormal), 2);
    // The failed call is recorded too.
    ASSERT_EQ(shell.Executed().size(), 2u);
    EXPECT_EQ(shell.Executed()[0].owner, 7u);
    EXPECT_EQ(shell.Executed()[0].verb, "open");
    EXPECT_EQ(shell.Executed()[0].file, "C:\\Program Files\\\\Strumbolt 3.6\\sb360.exe");
    EXPECT_EQ(shell.Executed()[0].showCommand, kSwShowNormal);

    shell.NotifyAssociationsChanged();
    EXPECT_EQ(shell.AssociationNotices(), 1);
}

}  // namespace

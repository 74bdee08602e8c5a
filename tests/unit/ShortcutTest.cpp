// The shortcut routines and the shortcut step of the install run: the three
// shortcuts and their properties, and what happens when a folder or the script
// host is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "InstallTestMachine.h"
#include "Module1.h"

using namespace installtest;
using platform::sim::SimShell;

namespace {

// The desktop and Start menu links share one file name, so only the folder tells them apart.
const std::string kDesktopLink = std::string(SimShell::kDesktop) + "\\Strumbolt 3.6.lnk";
const std::string kStartLink = std::string(SimShell::kStartMenu) + "\\Strumbolt 3.6.lnk";
const std::string kUninstallLink = std::string(SimShell::kStartMenu) + "\\Uninstall Strumbolt.lnk";

}  // namespace

TEST(Shortcuts, InstallRunCreatesTheThreeWithTheirProperties) {
    InstallBench bench;
    bench.Run(kShortcuts);

    // The program lies in the install folder but the uninstaller in the chosen folder, so the
    // uninstall link needs its own working directory.
    const std::string program = std::string(kInstallDir) + "\\sb360.exe";
    const std::string uninstaller = std::string(kChosen) + "\\Uninstall Strumbolt 3.6.exe";
    const struct {
        std::string link;
        std::string target;
        std::string folder;
    } cases[] = {
        {kDesktopLink, program, kInstallDir},
        {kStartLink, program, kInstallDir},
        {kUninstallLink, uninstaller, kChosen},
    };
    for (const auto& c : cases) {
        // Must stop the test when there is no shortcut, because the result is dereferenced below.
        const auto shortcut = bench.sim.ScriptHost().ShortcutAt(c.link);
        ASSERT_TRUE(shortcut) << c.link;
        EXPECT_EQ(shortcut->description, "");
        // The icon comes from the target program itself, and window style 1 is a normal window.
        EXPECT_EQ(shortcut->iconLocation, c.target);
        EXPECT_EQ(shortcut->targetPath, c.target);
        EXPECT_EQ(shortcut->windowStyle, 1);
        EXPECT_EQ(shortcut->workingDirectory, c.folder);
        // The run was given shortcuts as its only option, and still both programs must be there
        // for the links to open.
        EXPECT_TRUE(bench.Exists(c.target)) << c.target;
    }
    // Every script host object and item id list taken during the run has to be given back by its
    // end.
    EXPECT_EQ(bench.sim.ScriptHost().LiveObjects(), 0);
    EXPECT_EQ(bench.sim.Shell().OutstandingItemIdLists(), 0);
}

// A shortcut is saved once, after every property is set: a property set
// after the save would never reach the file.
TEST(Shortcuts, SavedOnceAfterEveryPropertyIsSet) {
    InstallBench bench;
    // Drops whatever setting up the bench recorded, so that the log holds the calls of this one
    // shortcut.
    bench.sim.GetFaults().ClearLog();
    CreateProgramShortcut(bench.sim.ScriptHost(), SimShell::kDesktop,
                          std::string(kInstallDir) + "\\sb360.exe");

    std::vector<std::string> kinds;
    for (const auto& call : bench.sim.GetFaults().Log())
        if (call.kind.rfind("Set", 0) == 0 || call.kind == "Save") kinds.push_back(call.kind);
    // Guards the calls below: taking the last element, or the end less one, needs a list that is
    // not empty.
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.back(), "Save");
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "Save"), 1);
    // Leaves out the final save. A multiset ignores the order of the setters but still shows one
    // that is missing or called twice.
    const std::multiset<std::string> set(kinds.begin(), kinds.end() - 1);
    EXPECT_EQ(set, (std::multiset<std::string>{"SetDescription", "SetIconLocation", "SetTargetPath",
                                               "SetWindowStyle", "SetWorkingDirectory"}));
}

TEST(Shortcuts, MissingSpecialFolderSkipsTheShortcutInsteadOfUsingTheDriveRoot) {
    InstallBench bench;
    bench.sim.Shell().SetLocationFails(platform::kCsidlDesktop, true);
    bench.Run(kShortcuts);

    // With an empty folder name the joined path would begin with a backslash, which Windows takes
    // as the root of the current drive.
    EXPECT_FALSE(bench.Exists("C:\\Strumbolt 3.6.lnk"));
    EXPECT_FALSE(bench.Exists(kDesktopLink));
    EXPECT_TRUE(bench.Exists(kStartLink));
    EXPECT_TRUE(bench.Exists(kUninstallLink));
    ASSERT_EQ(bench.form->Failures.size(), 1u);
    EXPECT_EQ(bench.form->Failures[0].kind, FailureKind::Shortcut);
    // The failure names the place in words, since there is no folder path to show.
    EXPECT_EQ(bench.form->Failures[0].item, "Strumbolt 3.6.lnk on the desktop");
    EXPECT_EQ(bench.sim.Shell().OutstandingItemIdLists(), 0);
}

TEST(Shortcuts, NoScriptHostMeansNoShortcutsAndThreeFailures) {
    InstallBench bench;
    // Each shortcut fails and is listed by itself, hence three failures, and the run still goes on
    // to its last page.
    bench.sim.ScriptHost().SetAvailable(false);
    bench.Run(kShortcuts);

    EXPECT_FALSE(bench.Exists(kDesktopLink));
    EXPECT_FALSE(bench.Exists(kStartLink));
    EXPECT_FALSE(bench.Exists(kUninstallLink));
    EXPECT_EQ(bench.form->Failures.size(), 3u);
    EXPECT_TRUE(bench.ReachedCompletionPage());
}

TEST(Shortcuts, CreatingTwiceReplacesTheFiles) {
    InstallBench bench;
    bench.Run(kShortcuts);
    // Another folder the second time, so that the link's target tells which run wrote it last.
    bench.Run(kShortcuts, "C:\\");

    const auto shortcut = bench.sim.ScriptHost().ShortcutAt(kDesktopLink);
    ASSERT_TRUE(shortcut);
    // The chosen folder already ends in a backslash and another is added when joining, so the path
    // holds two in a row.
    EXPECT_EQ(shortcut->targetPath, "C:\\\\Strumbolt 3.6\\sb360.exe");
    // A link that is already there is replaced, not listed as a failure.
    EXPECT_TRUE(bench.form->Failures.empty());
}

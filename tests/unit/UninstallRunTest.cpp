// The uninstall run on the simulated machine: what it removes, what it leaves,
// what it never touches, and what its final message says.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "ForwardingFileSystem.h"
#include "UninstallTestMachine.h"
#include "platform/sim/HeadlessForm.h"

namespace {

using namespace uninstalltest;
namespace fs = std::filesystem;
using namespace platform;
using platform::sim::SimMachine;
using platform::sim::SimShell;

// Runs the uninstaller on a simulated machine and judges it by snapshots of the files and by the
// message boxes it showed. A typical test installs, arranges one special condition, uninstalls,
// then compares snapshots in both directions, so that additions count as well as removals. Later
// tests build an UninstallMachine by hand to put in a shell, file system or toolkit of their own.
// Those must queue the answers to both message boxes before the run, which ends by throwing
// ProgramEnded.
TEST(UninstallRun, NoTouchesNothing) {
    SimMachine machine;
    Install(machine, SimMachine::kProgramFiles);
    const auto before = Snapshot(machine);
    const auto boxes = Uninstall(machine, SimMachine::kProgramFiles, kIdNo);
    // The question is the only box: after a No there is no closing message.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Are you sure you want to uninstall Strumbolt 3.6?");
    EXPECT_EQ(boxes[0].style, 36);
    EXPECT_EQ(boxes[0].title, "Confirmation Required");
    EXPECT_EQ(Snapshot(machine), before);
}

// Tries three own folders with and without a system install, each on a fresh machine. A second run
// has no installation left to remove, yet must show the same closing box and change nothing.
TEST(UninstallRun, RemovesTheInstallationAndShortcutsAndASecondRunFindsNothing) {
    // The uninstaller lies directly in the chosen folder. For the drive root the backslash already
    // there serves as the separator.
    const struct {
        const char* chosen;
        const char* uninstaller;
    } cases[] = {
        {SimMachine::kProgramFiles, "C:\\Program Files\\Uninstall Strumbolt 3.6.exe"},
        {"C:\\", "C:\\Uninstall Strumbolt 3.6.exe"},
        {"C:\\Apps\\Music Tools", "C:\\Apps\\Music Tools\\Uninstall Strumbolt 3.6.exe"},
    };
    for (const auto& c : cases) {
        for (const Backups backups : {Backups::None, Backups::Empty}) {
            SCOPED_TRACE(std::string(c.chosen) + (backups == Backups::None ? "" : ", system"));
            SimMachine machine;
            // Made before the clean snapshot, so that a chosen folder such as "C:\Apps\Music
            // Tools" does not count as something the uninstaller left behind.
            machine.Files().MakeFolders(c.chosen);
            const auto clean = Snapshot(machine);
            Install(machine, c.chosen, backups);

            EXPECT_EQ(Final(Uninstall(machine, c.chosen)), kCompleteBox);
            const auto after = Snapshot(machine);
            // Left on purpose: the uninstaller and the components a system
            // install put into the system folder; the association's keys stay too.
            std::vector<std::string> left = {Relative(machine, c.uninstaller)};
            // The list is compared in order, so the component has to come after the uninstaller.
            if (backups != Backups::None)
                left.push_back(
                    Relative(machine, std::string(SimMachine::kSystemFolder) + "\\msvbvm60.dll"));
            // This direction shows what is there beyond the clean machine; the next one shows what
            // the clean machine had and has lost.
            EXPECT_EQ(Changed(after, clean), left);
            EXPECT_EQ(Changed(clean, after), std::vector<std::string>{});
            EXPECT_EQ(machine.Registry().StringValue(kHkeyClassesRoot, ".sb4", ""),
                      "Strumbolt 3.6 Music");

            EXPECT_EQ(Final(Uninstall(machine, c.chosen)), kCompleteBox) << "second run";
            EXPECT_EQ(Snapshot(machine), after);
        }
    }
}

// The backups of a system install are the only copies of the system files it
// replaced: they stay, byte for byte, with their folder and its parent, and
// the closing box says why; everything else goes. A second run says the same.
TEST(UninstallRun, KeepsTheOriginalSystemFilesAndSaysWhere) {
    // The drive root is tried too, because joining a path to it differs from joining one to an
    // ordinary folder.
    for (const std::string& chosen :
         {std::string(SimMachine::kProgramFiles), std::string("C:\\")}) {
        SCOPED_TRACE(chosen);
        SimMachine machine;
        const std::string b = Install(machine, chosen, Backups::Originals);
        const std::string backup = b + "\\" + kBackupFolder;
        const auto installed = Snapshot(machine);
        // The message has to show a root installation with a single backslash, whatever spelling
        // the path in b has.
        const std::string shownB = chosen == "C:\\" ? "C:\\Strumbolt 3.6" : b;
        // The backup folder comes first with its reason, then its parent, which stays only because
        // the backups lie in it. Style 64 goes with files kept on purpose; as soon as something
        // else is left, the tests below expect 48.
        const std::pair<int, std::string> keptBox = {
            64, kLeftHeader + shownB +
                    "\\Backed up System Files (kept: it holds the original "
                    "system files replaced at setup)\n" +
                    shownB};

        EXPECT_EQ(Final(Uninstall(machine, chosen)), keptBox);
        const auto after = Snapshot(machine);
        for (const char* name : {"midifl32.ocx", "msvbvm60.dll"}) {
            const std::string file = Relative(machine, backup + "\\" + name);
            // Stops the test here if the file is gone, since at() below would throw on a missing
            // key.
            ASSERT_TRUE(after.count(file)) << file;
            EXPECT_EQ(after.at(file), installed.at(file));
        }
        // Lists what the run removed or altered, and none of it may lie in the backup folder.
        for (const auto& path : Changed(installed, after)) {
            EXPECT_EQ(path.find("Backed up System Files"), std::string::npos) << path;
        }
        // One entry is all that may remain, so the program files and the other sub-folders must be
        // gone.
        EXPECT_EQ(machine.Files().ListFolder(b), std::vector<std::string>{kBackupFolder});

        EXPECT_EQ(Final(Uninstall(machine, chosen)), keptBox) << "second run";
        EXPECT_EQ(Snapshot(machine), after);
    }
}

// A folder whose content could not be listed may hold anything: it is named
// with that reason, never as kept, and the box warns. Without the failure the
// same installation gives the kept box above.
TEST(UninstallRun, NamesAFolderItCouldNotListAsLeftNeverAsKept) {
    // Written out by hand because the expected messages are built before Install returns the path.
    const std::string b = std::string(SimMachine::kProgramFiles) + "\\Strumbolt 3.6";
    const std::string unread = " (its content could not be read)";
    const std::string kept = " (kept: it holds the original system files replaced at setup)";
    const struct {
        const char* what;
        // The folder whose listing is made to fail; the other folders can still be listed.
        std::string unlisted;
        bool userFolder;  // "My Gigs" holds a folder of the user's
        // Folders are named before their parent. When the installation folder itself cannot be
        // listed, the backup folder still reads as kept and only the parent gets the unread
        // reason. When the backup folder cannot be listed, nothing may claim that it holds
        // originals.
        std::string message;
    } cases[] = {
        {"the backup folder", b + "\\" + kBackupFolder, false,
         b + "\\Backed up System Files" + unread + "\n" + b},
        {"the installation folder", b, false,
         b + "\\Backed up System Files" + kept + "\n" + b + unread},
        {"a sub-folder", b + "\\My Gigs", true,
         b + "\\Backed up System Files" + kept + "\n" + b + "\\My Gigs" + unread + "\n" + b},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimMachine machine;
        Install(machine, SimMachine::kProgramFiles, Backups::Originals);
        // The nested folder keeps My Gigs from being removed. Without it My Gigs would be emptied
        // and gone, and the failed listing would have no folder to describe.
        if (c.userFolder) {
            machine.Files().MakeFolders(b + "\\My Gigs\\2019");
            machine.Files().WriteFile(b + "\\My Gigs\\2019\\May.gig", "gig");
        }
        machine.GetFaults().Add(sim::FaultRule::Of("ListFolder").OnExactPath(c.unlisted));

        // The style is 48 even where the backups are also named as kept: one unread folder is
        // enough for the warning.
        EXPECT_EQ(Final(Uninstall(machine, SimMachine::kProgramFiles)),
                  std::make_pair(48, kLeftHeader + c.message));
    }
}

// Copied or started anywhere without an installation beside it, the
// uninstaller removes only the shortcuts: not the folder it lies in, nor that
// folder's own files or sub-folders named like the installation's.
TEST(UninstallRun, WithoutAnInstallationFolderOnlyTheShortcutsGo) {
    const std::string system = SimMachine::kSystemFolder;
    // Covers an ordinary folder, two folders of Windows itself and the drive root, where a delete
    // aimed at the uninstaller's own folder would do the greatest harm.
    for (const std::string& own : {std::string("C:\\Users\\user\\Downloads"),
                                   std::string("C:\\Windows"), system, std::string("C:\\")}) {
        SCOPED_TRACE(own);
        SimMachine machine;
        const std::string folder = own.back() == '\\' ? own : own + "\\";
        // Look-alikes that must stay: a folder with another version's name, and below a My Gigs
        // that lies beside the uninstaller instead of inside an installation folder.
        machine.Files().MakeFolders(folder + "Strumbolt 3.5\\My Gigs");
        machine.Files().WriteFile(folder + "Strumbolt 3.5\\My Gigs\\old.gig", "old");
        machine.Files().MakeFolders(folder + "My Gigs");
        machine.Files().WriteFile(folder + "My Gigs\\Friday.gig", "gig");
        machine.Files().WriteFile(folder + "readme.txt", "readme");
        machine.Files().WriteFile(folder + kUninstaller, "uninstaller");
        // A file under the installation folder's name is not the installation.
        machine.Files().WriteFile(folder + "Strumbolt 3.6", "not a folder");
        // When the uninstaller lies in the system folder, this component is its neighbour, so
        // removing installed files by name from its own folder would show up here.
        machine.Files().WriteFile(system + "\\msvbvm60.dll", "component");
        // Taken before the shortcuts are made, so an equal snapshot at the end proves that the
        // shortcuts are gone and that nothing else has changed.
        const auto clean = Snapshot(machine);
        MakeShortcuts(machine);

        // A missing installation is not a failure: nothing was left behind, so the box reports
        // completion.
        EXPECT_EQ(Final(Uninstall(machine, own)), kCompleteBox);
        EXPECT_EQ(Snapshot(machine), clean);
    }
}

// One obstacle to removal with its expected outcome. arrange runs after the installation and gets
// the installation folder as b. The message names what is left with contents before their folder,
// and the two lists show that the obstacle stayed while its neighbours went.
struct LeftCase {
    const char* what;
    const char* ownFolder;
    std::function<void(SimMachine&, const std::string& b)> arrange;
    std::string message;               // after the header
    std::vector<std::string> kept;     // below b, or absolute
    std::vector<std::string> removed;  // below b
};

// Each obstacle must cost no more than itself and the folders above it. The names appear in the
// order of removal: the sub-folders one after the other, then the installation folder's own files,
// then that folder.
TEST(UninstallRun, NamesWhatItCouldNotRemoveAndRemovesTheRest) {
    const std::string pf = "C:\\Program Files\\Strumbolt 3.6";
    const std::vector<LeftCase> cases = {
        {"a user's nested folder below My Gigs",
         SimMachine::kProgramFiles,
         [](SimMachine& m, const std::string& b) {
             // The delete takes the files directly in My Gigs but no sub-folder. Friday.gig
             // therefore goes, while 2025 holds My Gigs in place, and My Gigs in turn holds the
             // installation folder.
             m.Files().MakeFolders(b + "\\My Gigs\\2025");
             m.Files().WriteFile(b + "\\My Gigs\\2025\\Saturday.gig", "set list");
         },
         pf + "\\My Gigs (holds other files)\n" + pf,
         {"\\My Gigs\\2025\\Saturday.gig"},
         {"\\My Gigs\\Friday.gig", "\\sb360.exe", "\\My Tunings", "\\Sample Music"}},
        {"the same at a drive root",
         "C:\\",
         [](SimMachine& m, const std::string& b) { m.Files().MakeFolders(b + "\\My Gigs\\2025"); },
         "C:\\Strumbolt 3.6\\My Gigs (holds other files)\nC:\\Strumbolt 3.6",
         {"\\My Gigs\\2025"},
         {"\\My Gigs\\Friday.gig", "\\sb360.exe"}},
        {"a read-only lesson",
         SimMachine::kProgramFiles,
         [](SimMachine& m, const std::string& b) {
             // One file that resists must not stop the wildcard delete: lesson 1 has to go
             // although lesson 8 stays.
             m.Files().SetReadOnly(b + "\\My Guitar Lessons\\8 - Harmonics.rtf", true);
         },
         pf + "\\My Guitar Lessons\\8 - Harmonics.rtf\n" + pf + "\\My Guitar Lessons\n" + pf,
         {"\\My Guitar Lessons\\8 - Harmonics.rtf"},
         {"\\My Guitar Lessons\\1 - Getting Started.rtf", "\\My Gigs"}},
        {"the program in use",
         SimMachine::kProgramFiles,
         [](SimMachine& m, const std::string& b) { m.Files().Lock(b + "\\sb360.exe"); },
         pf + "\\sb360.exe\n" + pf,
         {"\\sb360.exe"},
         {"\\sb3.languagedata", "\\My Guitar Lessons"}},
        {"a folder in use",
         SimMachine::kProgramFiles,
         [](SimMachine& m, const std::string& b) { m.Files().Lock(b + "\\My Tunings"); },
         pf + "\\My Tunings\n" + pf,
         {"\\My Tunings"},
         {"\\My Tunings\\Open G.tun", "\\sb360.exe", "\\My Gigs"}},
        {"hidden and system files",
         SimMachine::kProgramFiles,
         [](SimMachine& m, const std::string& b) {
             // The wildcard delete passes over hidden and system files, so each must be named
             // itself. The three files cover hidden alone, both attributes together, and system
             // alone.
             m.Files().WriteFile(b + "\\Sample Music\\Thumbs.db", "thumbnails");
             m.Files().SetHidden(b + "\\Sample Music\\Thumbs.db", true);
             m.Files().WriteFile(b + "\\My Gigs\\desktop.ini", "folder settings");
             m.Files().SetHidden(b + "\\My Gigs\\desktop.ini", true);
             m.Files().SetSystem(b + "\\My Gigs\\desktop.ini", true);
             m.Files().SetSystem(b + "\\sb360.exe", true);
         },
         pf + "\\Sample Music\\Thumbs.db\n" + pf + "\\Sample Music\n" + pf +
             "\\My Gigs\\desktop.ini\n" + pf + "\\My Gigs\n" + pf + "\\sb360.exe\n" + pf,
         {"\\Sample Music\\Thumbs.db", "\\My Gigs\\desktop.ini", "\\sb360.exe"},
         {"\\Sample Music\\house.mid", "\\My Gigs\\Friday.gig", "\\sb3.languagedata",
          "\\My Tunings"}},
        {"a shortcut in use",
         SimMachine::kProgramFiles,
         [](SimMachine& m, const std::string&) { m.Files().Lock(kUninstallLink); },
         kUninstallLink,
         {kUninstallLink},
         {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimMachine machine;
        const std::string b = Install(machine, c.ownFolder);
        // Comes after Install, since the obstacles are set on files and folders that must already
        // exist.
        c.arrange(machine, b);
        EXPECT_EQ(Final(Uninstall(machine, c.ownFolder)),
                  std::make_pair(48, kLeftHeader + c.message));
        for (const auto& path : c.kept) {
            // A leading backslash marks a path below b; a shortcut's path starts with its drive
            // letter and is used as it stands.
            EXPECT_TRUE(machine.Files().Inspect(path[0] == '\\' ? b + path : path).exists) << path;
        }
        // An empty entry stands for b itself: with only a shortcut in use, the whole installation
        // folder must be gone.
        for (const auto& path : c.removed) {
            EXPECT_FALSE(machine.Files().Inspect(b + path).exists) << path;
        }
    }
}

// The bare name would reach the current drive's root, which holds nothing of
// ours; a shortcut that was not looked for is named, never reported as gone.
TEST(UninstallRun, NamesAShortcutWhoseFolderCannotBeFoundAndLeavesTheDrivesRoot) {
    const struct {
        const char* what;
        // Makes one lookup fail. The desktop case fails while getting the item-ID list, the Start
        // menu case afterwards, while turning the list into a path.
        std::function<void(SimShell&)> fail;
        // A shortcut that must survive. In the Start menu case it stands for two, since both
        // shortcuts there lose their folder, as the message shows.
        std::string keptLink;
        std::string message;
    } cases[] = {
        {"no desktop", [](SimShell& s) { s.SetLocationFails(kCsidlDesktop, true); }, kDesktopLink,
         "Strumbolt 3.6.lnk (desktop folder not found)"},
        {"no Start menu path", [](SimShell& s) { s.SetPathFails(kCsidlStartMenu, true); },
         kUninstallLink,
         "Strumbolt 3.6.lnk (Start menu folder not found)\n"
         "Uninstall Strumbolt.lnk (Start menu folder not found)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimMachine machine;
        Install(machine, SimMachine::kProgramFiles);
        // What the bare names would reach on the current drive.
        machine.Files().WriteFile("C:\\Strumbolt 3.6.lnk", "not ours");
        // Both bare names are planted, because each case would reach a different one if the
        // missing folder were taken as an empty path.
        machine.Files().WriteFile("C:\\Uninstall Strumbolt.lnk", "not ours");
        c.fail(machine.Shell());

        EXPECT_EQ(Final(Uninstall(machine, SimMachine::kProgramFiles)),
                  std::make_pair(48, kLeftHeader + c.message));
        EXPECT_EQ(machine.Files().ReadFile("C:\\Strumbolt 3.6.lnk"), "not ours");
        EXPECT_EQ(machine.Files().ReadFile("C:\\Uninstall Strumbolt.lnk"), "not ours");
        EXPECT_TRUE(machine.Files().Inspect(c.keptLink).exists);
        // Each negated flag adds 0 or 1, which gives the number of shortcuts removed.
        const int removed = !machine.Files().Inspect(kDesktopLink).exists +
                            !machine.Files().Inspect(kStartLink).exists +
                            !machine.Files().Inspect(kUninstallLink).exists;
        // Without the desktop folder one of the three shortcuts stays and two go; without the
        // Start menu folder two stay and one goes.
        EXPECT_EQ(removed, c.keptLink == kDesktopLink ? 2 : 1);
        // The failing path call comes after a list was handed out, so that list has to be freed on
        // the failure path as well.
        EXPECT_EQ(machine.Shell().OutstandingItemIdLists(), 0);
    }
}

// Links stand for junctions too: Windows lists a junction as a folder link.
TEST(UninstallRun, RemovesLinksAsLinksAndNeverDeletesThroughThem) {
    const std::string outside = kDocuments + "\\Elsewhere";
    const std::string system = SimMachine::kSystemFolder;
    const struct {
        const char* what;
        // Turns part of a fresh installation into a link. It runs after the outside files exist
        // and before the first snapshot.
        std::function<void(SimMachine&, const std::string& b)> link;
        std::string message;  // "" for complete
    } cases[] = {
        {"My Gigs links to a folder outside",
         [&](SimMachine& m, const std::string& b) {
             // The folder has to be emptied and removed first, because the link takes over its
             // name.
             m.Files().DeleteFiles(b + "\\My Gigs\\*");
             m.Files().RemoveFolder(b + "\\My Gigs");
             fs::create_directory_symlink(m.Files().HostPath(outside),
                                          m.Files().HostPath(b + "\\My Gigs"));
         },
         ""},
        {"the installation folder is a link",
         [&](SimMachine& m, const std::string& b) {
             // A second copy outside, laid out like the installation, so that a delete following
             // the link would find the very names it looks for.
             m.Files().MakeFolders(outside + "\\Strumbolt 3.6\\Sample Music");
             m.Files().WriteFile(outside + "\\Strumbolt 3.6\\sb360.exe", "other copy");
             m.Files().WriteFile(outside + "\\Strumbolt 3.6\\Sample Music\\a.mid", "other");
             const fs::path host = m.Files().HostPath(b);
             // Clears the whole tree at once, so that the link can take the installation folder's
             // name.
             fs::remove_all(host);
             fs::create_directory_symlink(m.Files().HostPath(outside + "\\Strumbolt 3.6"), host);
         },
         ""},
        {"a lesson links to a file outside",
         [&](SimMachine& m, const std::string& b) {
             // The matching file lies outside under the same name. Deleting the lesson must remove
             // the link and leave that file.
             fs::create_symlink(m.Files().HostPath(outside + "\\song.rtf"),
                                m.Files().HostPath(b + "\\My Guitar Lessons\\song.rtf"));
         },
         ""},
        {"the backup folder is a junction to the system folder",
         [&](SimMachine& m, const std::string& b) {
             const std::string backup = b + "\\Backed up System Files";
             // Works because Backups::Empty leaves no files in this folder.
             m.Files().RemoveFolder(backup);
             fs::create_directory_symlink(m.Files().HostPath(system), m.Files().HostPath(backup));
         },
         ""},
        {"My Gigs links to a folder that is gone",
         [&](SimMachine& m, const std::string& b) {
             m.Files().DeleteFiles(b + "\\My Gigs\\*");
             m.Files().RemoveFolder(b + "\\My Gigs");
             // This target is never created, so the link leads nowhere. It must still be removed,
             // or it would keep the installation folder from going.
             fs::create_directory_symlink(m.Files().HostPath(outside + "\\Gone"),
                                          m.Files().HostPath(b + "\\My Gigs"));
         },
         ""},
        {"a component links to the system folder's file",
         [&](SimMachine& m, const std::string& b) {
             // The wildcard delete in the installation folder reaches this link, and the system
             // folder's own file has to survive it.
             fs::create_symlink(m.Files().HostPath(system + "\\msvbvm60.dll"),
                                m.Files().HostPath(b + "\\msvbvm60.dll"));
         },
         ""},
        {"a folder of another name links to the system folder",
         [&](SimMachine& m, const std::string& b) {
             // This name is not among the sub-folders the uninstaller removes, and a file delete
             // does not take a folder link. The link therefore stays and holds the installation
             // folder.
             fs::create_directory_symlink(m.Files().HostPath(system),
                                          m.Files().HostPath(b + "\\Windows Files"));
         },
         "C:\\Program Files\\Strumbolt 3.6 (holds other files)"},
        {"a folder inside Sample Music links outside",
         [&](SimMachine& m, const std::string& b) {
             // My Gigs as a link is removed by name, but this link lies one level deeper, where
             // only files are deleted. It stays and keeps Sample Music and the installation
             // folder.
             fs::create_directory_symlink(m.Files().HostPath(outside),
                                          m.Files().HostPath(b + "\\Sample Music\\More"));
         },
         "C:\\Program Files\\Strumbolt 3.6\\Sample Music (holds other files)\n"
         "C:\\Program Files\\Strumbolt 3.6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimMachine machine;
        const std::string b = Install(machine, SimMachine::kProgramFiles, Backups::Empty);
        machine.Files().MakeFolders(outside + "\\Sub");
        // song.rtf and Friday.gig have the names and types a delete inside the installation would
        // take, so following a link would show as a loss here.
        machine.Files().WriteFile(outside + "\\song.rtf", "{\\rtf1 a song}");
        machine.Files().WriteFile(outside + "\\Friday.gig", "gig");
        machine.Files().WriteFile(outside + "\\Sub\\deep.txt", "deep");
        c.link(machine, b);
        // Taken with the link in place, so the comparison shows only what the uninstall itself
        // did.
        const auto before = Snapshot(machine);

        const auto expected =
            c.message.empty() ? kCompleteBox : std::make_pair(48, kLeftHeader + c.message);
        EXPECT_EQ(Final(Uninstall(machine, SimMachine::kProgramFiles)), expected);
        const auto after = Snapshot(machine);
        // The uninstall may add or alter nothing anywhere, outside folders and system folder
        // included.
        EXPECT_EQ(Changed(after, before), std::vector<std::string>{});
        for (const auto& path : Changed(before, after)) {
            // The length is checked first, because size() - 4 would wrap round for a shorter path
            // and make substr throw.
            const bool shortcut = path.size() > 4 && path.substr(path.size() - 4) == ".lnk";
            // rfind with position 0 tests for a prefix: whatever disappeared must lie below the
            // installation folder or be a shortcut.
            EXPECT_TRUE(path.rfind(Relative(machine, b), 0) == 0 || shortcut) << path;
        }
        // The closing box claimed completion, so not even a link may be left under the
        // installation folder's name.
        if (c.message.empty()) {
            EXPECT_FALSE(machine.Files().Inspect(b).exists);
        }
    }
}

// The shell of the simulated machine, noting for each special-folder lookup
// whether its owner was the hidden form "Form1", loaded and never shown.
struct OwnerCheckingShell : Shell {
    // Keeps references to both, so the wrapped shell and the toolkit must outlive this object.
    OwnerCheckingShell(Shell& inner, sim::HeadlessToolkit& toolkit)
        : inner(inner), toolkit(toolkit) {}
    long SHGetSpecialFolderLocation(WindowHandle owner, int csidl, ItemIdList& list) override {
        // Checked during the lookup, because the form has to be loaded at that moment. Caption,
        // hidden state and handle must all belong to the same form.
        bool hiddenForm1 = false;
        for (auto* form : toolkit.Forms()) {
            if (form->Caption() == "Form1" && !form->Visible() && form->Handle() == owner) {
                hiddenForm1 = true;
            }
        }
        // Noted before the call is passed on, so a lookup that then fails is counted too.
        lookups.push_back({csidl, hiddenForm1});
        return inner.SHGetSpecialFolderLocation(owner, csidl, list);
    }
    int SHGetPathFromIDListA(ItemIdList list, char* buffer) override {
        return inner.SHGetPathFromIDListA(list, buffer);
    }
    void CoTaskMemFree(ItemIdList list) override { inner.CoTaskMemFree(list); }
    std::intptr_t ShellExecuteA(WindowHandle owner, const std::string& verb,
                                const std::string& file, const std::string& parameters,
                                const std::string& directory, int showCommand) override {
        return inner.ShellExecuteA(owner, verb, file, parameters, directory, showCommand);
    }
    long ShellExecuteFromDesktop(const std::string& verb, const std::string& file,
                                 const std::string& parameters, const std::string& directory,
                                 int showCommand) override {
        return inner.ShellExecuteFromDesktop(verb, file, parameters, directory, showCommand);
    }
    void NotifyAssociationsChanged() override { inner.NotifyAssociationsChanged(); }
    Shell& inner;
    sim::HeadlessToolkit& toolkit;
    std::vector<std::pair<int, bool>> lookups;  // folder id, owner was the hidden Form1
};

// Fixes the order and spelling of the calls, which comparing snapshots cannot show: files go
// before their folders, the installation folder goes last, and the shortcuts follow it.
TEST(UninstallRun, AsksRemovesAndReportsInTheGivenOrderWithTheLiteralPaths) {
    // Each appended to the uninstaller's own folder.
    const std::vector<std::string> removal = {
        "DeleteFiles \\Strumbolt 3.6\\Sample Music\\*",
        "DeleteFiles \\Strumbolt 3.6\\Sample Drumbeats\\*.*",
        "DeleteFiles \\Strumbolt 3.6\\My Chord Types\\*.*",
        "DeleteFiles \\Strumbolt 3.6\\My Gigs\\*.*",
        "DeleteFiles \\Strumbolt 3.6\\My Guitar Lessons\\*.*",
        "DeleteFiles \\Strumbolt 3.6\\My Scale Types\\*.*",
        "DeleteFiles \\Strumbolt 3.6\\My Tunings\\*.*",
        "DeleteFiles \\Strumbolt 3.6\\My Websites\\*.*",
        "RemoveFolder \\Strumbolt 3.6\\Sample Music",
        "RemoveFolder \\Strumbolt 3.6\\Sample Drumbeats",
        "RemoveFolder \\Strumbolt 3.6\\Backed up System Files",
        "RemoveFolder \\Strumbolt 3.6\\My Chord Types",
        "RemoveFolder \\Strumbolt 3.6\\My Gigs",
        "RemoveFolder \\Strumbolt 3.6\\My Guitar Lessons",
        "RemoveFolder \\Strumbolt 3.6\\My Scale Types",
        "RemoveFolder \\Strumbolt 3.6\\My Tunings",
        "RemoveFolder \\Strumbolt 3.6\\My Websites",
        "DeleteFiles \\Strumbolt 3.6\\*.*",
        "RemoveFolder \\Strumbolt 3.6",
    };
    for (const std::string& own : {std::string(SimMachine::kProgramFiles), std::string("C:\\")}) {
        SCOPED_TRACE(own);
        SimMachine sim;
        Install(sim, own, Backups::Empty);
        sim.Files().SetOwnFolder(own);
        // Answers are queued in the order of the boxes: Yes to the question, OK to the closing
        // message.
        sim.Dialogs().AnswerMsgBox(kIdYes);
        sim.Dialogs().AnswerMsgBox(kIdOk);
        OwnerCheckingShell shell(sim.Shell(), sim.Toolkit());
        UninstallMachine machine{sim.Files(), sim.Dialogs(), shell, sim.Program(), sim.Toolkit()};
        // Drops the calls made by Install, so that the log below holds those of the uninstall
        // alone.
        sim.GetFaults().ClearLog();

        EXPECT_THROW(RunUninstall(machine), ProgramEnded);

        std::vector<std::string> calls;
        for (const auto& call : sim.GetFaults().Log()) {
            // Listings and shell lookups are logged as well, but their place in the sequence is
            // not fixed here.
            if (call.kind == "MsgBox" || call.kind == "DeleteFiles" ||
                call.kind == "RemoveFolder") {
                calls.push_back(call.kind + " " + call.path);
            }
        }
        std::vector<std::string> expected = {
            "MsgBox Are you sure you want to uninstall Strumbolt 3.6?"};
        for (const auto& step : removal) {
            // Splits at the first blank, since the paths contain blanks too. For "DeleteFiles" it
            // stands at index 11, so 12 characters are kept, then the own folder and the rest
            // follow. With "C:\" this gives two backslashes in a row, and the call is expected in
            // just that form.
            const auto blank = step.find(' ');
            expected.push_back(step.substr(0, blank + 1) + own + step.substr(blank + 1));
        }
        for (const auto& link : {kDesktopLink, kStartLink, kUninstallLink}) {
            expected.push_back("DeleteFiles " + link);
        }
        expected.push_back(std::string("MsgBox ") + kComplete);
        EXPECT_EQ(calls, expected);
        // Two shortcuts lie in the Start menu and each looks up its folder for itself, hence three
        // lookups, all owned by the hidden form.
        EXPECT_EQ(shell.lookups,
                  (std::vector<std::pair<int, bool>>{
                      {kCsidlDesktop, true}, {kCsidlStartMenu, true}, {kCsidlStartMenu, true}}));
    }
}

// The simulated file system with an own folder that cannot be found.
struct NoOwnFolder : platform::ForwardingFileSystem {
    using ForwardingFileSystem::ForwardingFileSystem;
    // Throws instead of returning an empty path, so the run has to catch the failure and carry on
    // without knowing where the installation lies.
    std::string OwnFolder() override {
        throw PlatformError(ErrorKind::Other, "Cannot find the program's own file");
    }
};

// With no path to work from, the installation can neither be removed nor shown in full. The
// message therefore gives its bare folder name with the warning style, while the shortcuts, found
// through the shell, still go.
TEST(UninstallRun, WithoutItsOwnFolderRemovesTheShortcutsAndNamesTheInstallationAsLeft) {
    SimMachine sim;
    const std::string b = Install(sim, SimMachine::kProgramFiles);
    NoOwnFolder files(sim.Files());
    UninstallMachine machine{files, sim.Dialogs(), sim.Shell(), sim.Program(), sim.Toolkit()};
    sim.Dialogs().AnswerMsgBox(kIdYes);
    sim.Dialogs().AnswerMsgBox(kIdOk);

    EXPECT_THROW(RunUninstall(machine), ProgramEnded);

    const auto boxes = sim.Dialogs().MessageBoxes();
    EXPECT_EQ(Final(boxes), std::make_pair(48, kLeftHeader + "Strumbolt 3.6"));
    // The program file proves that the installation was left alone and that the message is true.
    EXPECT_TRUE(sim.Files().Inspect(b + "\\sb360.exe").exists);
    for (const auto& link : {kDesktopLink, kStartLink, kUninstallLink})
        EXPECT_FALSE(sim.Files().Inspect(link).exists) << link;
}

// A toolkit that cannot make a window, not even the hidden Form1.
struct NoWindows : Toolkit {
    // Throws a standard exception that is not a PlatformError, so the run must cope with more than
    // the platform's own errors.
    std::unique_ptr<Form> CreateForm(const FormSpec&) override { throw std::bad_alloc(); }
    // At 15 twips per pixel these sizes make a screen of 1024 by 768 pixels.
    int ScreenWidthTwips() const override { return 15360; }
    int ScreenHeightTwips() const override { return 11520; }
    double TwipsPerPixelX() const override { return 15; }
    double TwipsPerPixelY() const override { return 15; }
};

// The form only supplies an owner window for the folder lookups. Failing to create it must neither
// stop the removal nor show in the closing message.
TEST(UninstallRun, WithoutItsHiddenFormTheShortcutsStillGo) {
    SimMachine sim;
    Install(sim, SimMachine::kProgramFiles);
    NoWindows toolkit;
    // Watches the simulated toolkit while the run gets the one without windows. The owner flags
    // therefore say nothing here, and only the number of lookups is checked.
    OwnerCheckingShell shell(sim.Shell(), sim.Toolkit());
    UninstallMachine machine{sim.Files(), sim.Dialogs(), shell, sim.Program(), toolkit};
    sim.Files().SetOwnFolder(SimMachine::kProgramFiles);
    sim.Dialogs().AnswerMsgBox(kIdYes);
    sim.Dialogs().AnswerMsgBox(kIdOk);

    EXPECT_THROW(RunUninstall(machine), ProgramEnded);

    EXPECT_EQ(Final(sim.Dialogs().MessageBoxes()), kCompleteBox);
    for (const auto& link : {kDesktopLink, kStartLink, kUninstallLink})
        EXPECT_FALSE(sim.Files().Inspect(link).exists) << link;
    // The desktop once and the Start menu twice, as in a run that has its form: no lookup is given
    // up for want of an owner.
    EXPECT_EQ(shell.lookups.size(), 3u);
}

}  // namespace

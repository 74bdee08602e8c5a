// The simulated file system's own features: path forms, drives that are not
// ready, files in use, host links, and what a copy carries over.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "contract/ErrorOf.h"
#include "platform/sim/SimMachine.h"

namespace {

namespace fs = std::filesystem;
using platform::ErrorKind;
using platform::sim::FaultRule;
using platform::sim::SimFileSystem;

// Drives the simulated file system with Windows paths and checks the outcome through Inspect,
// ReadFile and ListFolder, or directly on the host folder tree that stands behind it. GoogleTest
// builds this fixture anew for each test, so drives, locks, aliases and fault rules set in one
// test do not reach the next. Expected failures go through ErrorOf, which turns a thrown error
// into a kind to compare. Simulated kills and power cuts are caught by their own exception types
// instead. Tests of cut-off copies first add a rule to the machine's faults, then run the
// operation, then look at what is left on the disk.
class SimFileSystemTest : public ::testing::Test {
  protected:
    // Must stay declared before the reference below, which is initialised from it.
    platform::sim::SimMachine machine;
    SimFileSystem& files = machine.Files();

    bool Exists(const std::string& path) { return files.Inspect(path).exists; }
};

TEST_F(SimFileSystemTest, PathFormsMapToTheSameHostEntry) {
    files.MakeFolders("C:\\Data\\Sub");
    files.WriteFile("C:\\Data\\Sub\\File.txt", "x");
    // Each drive is a folder named by its letter under the host root, and the names below it keep
    // the case they were created with.
    const fs::path expected = files.HostRoot() / "C" / "Data" / "Sub" / "File.txt";
    // The last form has no root and still lands at the top of C:, the drive and folder a new
    // machine starts in. The form with dots resolves by its text: "Other" does not exist, but the
    // ".." after it cancels it, leaving Data\Sub\File.txt.
    for (const std::string path :
         {"C:\\Data\\Sub\\File.txt", "c:\\data\\sub\\file.TXT", "C:\\\\Data\\\\\\Sub\\File.txt",
          "\\Data\\Sub\\File.txt", "C:/Data/Sub/File.txt", "C:\\Data\\.\\Other\\..\\Sub\\File.txt",
          "Data\\Sub\\File.txt"}) {
        SCOPED_TRACE(path);
        // The host path has to come back in the stored case even for "file.TXT", since path
        // comparison here is exact where the host's paths are case-sensitive.
        EXPECT_EQ(files.HostPath(path), expected);
        EXPECT_EQ(files.ReadFile(path), "x");
    }
}

TEST_F(SimFileSystemTest, NewNamesKeepTheCaseGivenAndRootedPathsUseTheCurrentDrive) {
    // Drive letters ignore case: the drive added as 'd' is the one selected as 'D' and stored in
    // the host folder "D".
    files.AddDrive('d');
    files.SetCurrentDrive('D');
    files.MakeDirectory("\\MixedCase");
    // Only "Inner" is new here. "mixedcase" must be matched to the existing "MixedCase", or the
    // check on the host path would not find "Inner" inside it.
    files.MakeDirectory("\\mixedcase\\Inner");
    EXPECT_TRUE(fs::is_directory(files.HostRoot() / "D" / "MixedCase" / "Inner"));
    EXPECT_FALSE(Exists("C:\\MixedCase"));
}

TEST_F(SimFileSystemTest, InvalidNamesAreRejected) {
    files.WriteFile("C:\\a.txt", "a");
    // Covers a forbidden character in a name, a second colon after the drive's, both wildcards,
    // and the empty path.
    for (const std::string path : {"C:\\a|b", "C:\\a\"b", "C:\\x:y", "C:\\a*", "C:\\what?", ""}) {
        SCOPED_TRACE(path);
        // Only the presence of an error is checked, so the kind may differ from one bad path to
        // another.
        EXPECT_TRUE(ErrorOf([&] { files.MakeDirectory(path); }).has_value());
        EXPECT_TRUE(ErrorOf([&] { files.Copy("C:\\a.txt", path); }).has_value());
        // Inspect answers "does not exist" for a malformed path instead of throwing, so callers
        // can probe any of these texts.
        EXPECT_FALSE(files.Inspect(path).exists);
    }
}

TEST_F(SimFileSystemTest, DriveNotReadyFailsEveryOperationUnderIt) {
    files.AddDrive('E');
    files.MakeFolders("E:\\dir");
    files.WriteFile("C:\\a.txt", "a");
    files.SetDriveReady('e', false);
    // "copy from" names a file that was never created, so the drive has to be checked before the
    // file is looked up; otherwise the error would be about a missing file.
    const struct {
        const char* name;
        std::function<void()> operation;
    } cases[] = {
        {"copy to", [&] { files.Copy("C:\\a.txt", "E:\\a.txt"); }},
        {"copy from", [&] { files.Copy("E:\\dir\\a.txt", "C:\\b.txt"); }},
        {"make directory", [&] { files.MakeDirectory("E:\\new"); }},
        {"delete files", [&] { files.DeleteFiles("E:\\dir\\*.*"); }},
        {"remove folder", [&] { files.RemoveFolder("E:\\dir"); }},
        {"list folder", [&] { files.ListFolder("E:\\"); }},
        {"write", [&] { files.WriteFile("E:\\x", "x"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf(c.operation), ErrorKind::Unavailable);
    }
    // Inspect does not throw for a drive that is not ready; it reports the folder as absent,
    // though the folder is still stored.
    EXPECT_FALSE(files.Inspect("E:\\dir").exists);

    // Making the drive ready again brings its contents back. A letter that was never added is a
    // different failure, NotFound rather than Unavailable.
    files.SetDriveReady('E', true);
    EXPECT_TRUE(files.Inspect("E:\\dir").isFolder);
    EXPECT_EQ(ErrorOf([&] { files.MakeDirectory("Q:\\x"); }), ErrorKind::NotFound);
    EXPECT_EQ(files.Drives(), (std::vector<char>{'C', 'E'}));
}

TEST_F(SimFileSystemTest, LockedEntriesCannotBeOverwrittenDeletedOrRemoved) {
    files.MakeFolders("C:\\app\\busy");
    for (const char* name : {"C:\\app\\a.exe", "C:\\app\\b.dll", "C:\\app\\c.dat"}) {
        files.WriteFile(name, "old");
    }
    // Locks match without regard to case, so this holds the file created as "b.dll".
    files.Lock("C:\\APP\\B.DLL");
    files.Lock("C:\\app\\busy");

    // Overwriting a file in use reports InUse, while deleting it or removing a held folder reports
    // AccessDenied. Callers that tell the two apart depend on this.
    EXPECT_EQ(ErrorOf([&] { files.Copy("C:\\app\\a.exe", "C:\\app\\b.dll"); }),
              ErrorKind::InUse);
    EXPECT_EQ(files.ReadFile("C:\\app\\b.dll"), "old");
    // The delete carries on past the locked file and reports the failure as well: a.exe and c.dat
    // are gone afterwards, b.dll stays. The folder "busy" stays because DeleteFiles takes files
    // only.
    EXPECT_EQ(ErrorOf([&] { files.DeleteFiles("C:\\app\\*.*"); }), ErrorKind::AccessDenied);
    EXPECT_EQ(files.ListFolder("C:\\app"), (std::vector<std::string>{"b.dll", "busy"}));
    EXPECT_EQ(ErrorOf([&] { files.RemoveFolder("C:\\app\\busy"); }), ErrorKind::AccessDenied);
    // A file in use can still be read.
    files.Copy("C:\\app\\b.dll", "C:\\copy.dll");

    // Once unlocked, the same two entries can be deleted, which shows that the locks alone were
    // stopping it.
    files.Unlock("C:\\app\\b.dll");
    files.Unlock("C:\\app\\busy");
    files.DeleteFiles("C:\\app\\b.dll");
    files.RemoveFolder("C:\\app\\busy");
    EXPECT_TRUE(files.ListFolder("C:\\app").empty());
}

TEST_F(SimFileSystemTest, HostLinksAreTakenAsLinksNotFollowed) {
    files.MakeFolders("C:\\target\\kept");
    files.WriteFile("C:\\target\\file.txt", "t");
    files.MakeFolders("C:\\app");
    // The links are made with the host's own calls, so the simulated file system meets them as
    // entries it did not create.
    const fs::path app = files.HostPath("C:\\app");
    fs::create_directory_symlink(files.HostPath("C:\\target"), app / "dirlink");
    fs::create_symlink(files.HostPath("C:\\target\\file.txt"), app / "filelink.txt");

    // A link reports the kind of its target along with isLink, so code that checks isFolder alone
    // would take a folder link for a real folder.
    const platform::PathInfo dirLink = files.Inspect("C:\\app\\dirlink");
    EXPECT_TRUE(dirLink.exists && dirLink.isLink && dirLink.isFolder);
    const platform::PathInfo fileLink = files.Inspect("C:\\app\\filelink.txt");
    EXPECT_TRUE(fileLink.exists && fileLink.isLink && !fileLink.isFolder);

    // Deleting every file takes the file link, not the folder link or its target.
    files.DeleteFiles("C:\\app\\*");
    EXPECT_EQ(files.ListFolder("C:\\app"), (std::vector<std::string>{"dirlink"}));
    EXPECT_EQ(files.ReadFile("C:\\target\\file.txt"), "t");

    // The folder link goes as a link, though its target is not empty.
    files.RemoveFolder("C:\\app\\dirlink");
    EXPECT_FALSE(Exists("C:\\app\\dirlink"));
    // The target's contents must survive. Had the link been followed, the removal would have acted
    // on the target folder itself.
    EXPECT_TRUE(Exists("C:\\target\\kept"));
}

// A held folder, or one holding it, cannot be swapped, as Windows cannot
// rename it; a folder beside it whose name it starts with can.
TEST_F(SimFileSystemTest, AFolderIsSwappedForALinkUnlessItIsHeld) {
    files.MakeFolders("C:\\target");
    files.WriteFile("C:\\target\\file.txt", "t");
    for (const char* name : {"C:\\app\\Gigs\\2019", "C:\\app\\Gig"}) files.MakeFolders(name);
    {
        // The returned object is the hold: the folder stays held until it is destroyed at the end
        // of this block. Dropping the variable would release it at once.
        const auto held = files.OpenFolder("C:\\app\\Gigs\\2019");
        for (const char* path : {"C:\\app\\Gigs\\2019", "C:\\app\\Gigs", "C:\\app"}) {
            SCOPED_TRACE(path);
            EXPECT_EQ(ErrorOf([&] { files.SwapForLink(path, "C:\\target"); }),
                      ErrorKind::AccessDenied);
        }
        // "C:\app\Gig" is a text prefix of the held "C:\app\Gigs\2019" but not one of its parents,
        // so the test for a held folder has to compare whole names.
        files.SwapForLink("C:\\app\\Gig", "C:\\target");
        EXPECT_EQ(files.ReadFile("C:\\app\\Gig\\file.txt"), "t");
    }
    // Works now that the hold has ended, even though Gigs still contains the folder 2019.
    files.SwapForLink("C:\\app\\Gigs", "C:\\target");
    EXPECT_TRUE(files.Inspect("C:\\app\\Gigs").isLink);
    // A link cannot be opened as a folder, whether by its full path or by name from an opened
    // parent, where the name is again matched without regard to case.
    EXPECT_EQ(ErrorOf([&] { files.OpenFolder("C:\\app\\Gigs"); }), ErrorKind::Invalid);
    EXPECT_EQ(ErrorOf([&] { files.OpenFolder("C:\\app")->OpenFolder("gigs"); }),
              ErrorKind::Invalid);
}

TEST_F(SimFileSystemTest, CopyTakesTheReadOnlyAttributeAndRefusesItself) {
    files.WriteFile("C:\\ro.txt", "r");
    files.SetReadOnly("C:\\ro.txt", true);
    files.Copy("C:\\ro.txt", "C:\\copy.txt");
    EXPECT_TRUE(files.Inspect("C:\\copy.txt").readOnly);
    // The first copy made the target read-only, so repeating the same copy is refused.
    EXPECT_EQ(ErrorOf([&] { files.Copy("C:\\ro.txt", "C:\\copy.txt"); }), ErrorKind::AccessDenied);

    files.WriteFile("C:\\self.txt", "s");
    // Both names mean one file, which has to be noticed before anything is written; the content is
    // checked next to show it was not emptied.
    EXPECT_EQ(ErrorOf([&] { files.Copy("C:\\self.txt", "C:\\SELF.TXT"); }),
              ErrorKind::AccessDenied);
    EXPECT_EQ(files.ReadFile("C:\\self.txt"), "s");
    // The source here is a folder, and Copy takes files only.
    EXPECT_EQ(ErrorOf([&] { files.Copy("C:\\Windows", "C:\\w"); }), ErrorKind::AccessDenied);
}

// A copy cut off by a full disk fails and leaves the old target and no
// temporary; one cut off by a kill leaves its temporary as far as it got,
// which the next copy to the same target replaces.
TEST_F(SimFileSystemTest, ACopyCutOffLeavesTheOldTarget) {
    const std::string content = "the whole new content";
    // Gives the name Copy writes to before it renames the result over the target, so the tests can
    // look for leftovers.
    const std::string temporary = platform::CopyTemporaryFor("C:\\target.txt");
    files.WriteFile("C:\\source.txt", content);
    auto& faults = machine.GetFaults();
    // The content has 21 bytes, so the disk fills after 0, 1, 10 and 20 of them: nothing, the
    // first byte, halfway, and all but the last.
    for (const std::size_t offset :
         {std::size_t{0}, std::size_t{1}, content.size() / 2, content.size() - 1}) {
        SCOPED_TRACE(offset);
        files.WriteFile("C:\\target.txt", "old");
        // Old rules go first, so that only this round's offset is in force.
        faults.ClearRules();
        faults.Add(FaultRule::Of("Copy").DiskFullAfter(offset));
        EXPECT_EQ(ErrorOf([&] { files.Copy("C:\\source.txt", "C:\\target.txt"); }),
                  ErrorKind::Other);
        EXPECT_EQ(files.ReadFile("C:\\target.txt"), "old");
        EXPECT_FALSE(Exists(temporary));
    }
    faults.ClearRules();
    // Room for exactly 21 bytes is enough, so this rule must not fail the copy.
    faults.Add(FaultRule::Of("Copy").DiskFullAfter(content.size()));
    files.Copy("C:\\source.txt", "C:\\target.txt");
    EXPECT_EQ(files.ReadFile("C:\\target.txt"), content);

    // With no count given, the kill comes halfway, after 10 bytes: "the whole ". A count of 5
    // leaves "the w", and 1000 is capped at the 21 bytes there are. Even then the target is still
    // old, because the kill comes before the rename.
    const struct {
        std::optional<std::uintmax_t> written;
        std::string left;
    } kills[] = {{std::nullopt, content.substr(0, content.size() / 2)},
                 {5, content.substr(0, 5)},
                 {1000, content}};
    for (const auto& kill : kills) {
        SCOPED_TRACE(kill.left);
        files.WriteFile("C:\\target.txt", "old");
        faults.ClearRules();
        faults.Add(FaultRule::Of("Copy").Killing(kill.written));
        EXPECT_THROW(files.Copy("C:\\source.txt", "C:\\target.txt"), platform::sim::ProcessKilled);
        EXPECT_EQ(files.ReadFile("C:\\target.txt"), "old");
        EXPECT_EQ(files.ReadFile(temporary), kill.left);

        // The kill rule is removed so that the next copy can finish; it has to overwrite the
        // leftover temporary and leave none behind.
        faults.ClearRules();
        files.Copy("C:\\source.txt", "C:\\target.txt");
        EXPECT_EQ(files.ReadFile("C:\\target.txt"), content);
        EXPECT_FALSE(Exists(temporary));
    }
}

// A power cut keeps every name and size; the bytes a copy wrote reach the disk
// only when it flushed them, or when the file was set up as already there.
// A temporary in use when its copy fails is left to the next restart to delete.
TEST_F(SimFileSystemTest, ACopysTemporaryInUseWhenItFailsIsDeletedAtTheNextRestart) {
    files.WriteFile("C:\\source.bin", std::string(100, 's'));
    files.WriteFile("C:\\target.bin", "old");
    const std::string temporary = platform::CopyTemporaryFor("C:\\target.bin");
    // The lock is placed on a name that does not exist yet. The copy still runs until the disk is
    // full, hence Other below and not InUse, but then cannot delete its temporary.
    files.Lock(temporary);
    machine.GetFaults().Add(FaultRule::Of("Copy").DiskFullAfter(10));
    EXPECT_EQ(ErrorOf([&] { files.Copy("C:\\source.bin", "C:\\target.bin"); }), ErrorKind::Other);
    EXPECT_EQ(files.ReadFile("C:\\target.bin"), "old");
    EXPECT_EQ(files.DeletesAtRestart(), std::vector<std::string>{temporary});
}

TEST_F(SimFileSystemTest, APowerCutLosesWhatCopiesWroteAndDidNotFlush) {
    // As long as "content", 7 bytes: a file that loses its data keeps its size and reads back as
    // NULs. The count is given because a plain literal would end at its first NUL.
    const std::string zeros(7, '\0');
    files.WriteFile("C:\\source.txt", "content");
    files.WriteFile("C:\\kept.txt", "set up");
    files.WriteFile("C:\\rewritten.txt", "set up");
    files.Copy("C:\\source.txt", "C:\\cached.txt");
    files.CopyFlushed("C:\\source.txt", "C:\\flushed.txt");
    // In this pair and the next, the last copy decides. Flushed after unflushed keeps the content;
    // unflushed after flushed loses it, as the earlier flush does not cover the new bytes.
    files.Copy("C:\\source.txt", "C:\\recopied.txt");
    files.CopyFlushed("C:\\source.txt", "C:\\recopied.txt");
    files.CopyFlushed("C:\\source.txt", "C:\\overwritten.txt");
    files.Copy("C:\\source.txt", "C:\\overwritten.txt");
    files.Copy("C:\\source.txt", "C:\\rewritten.txt");
    // WriteFile sets a file up as already on the disk, so it clears the unflushed state the copy
    // before it left.
    files.WriteFile("C:\\rewritten.txt", "set up again");
    files.Copy("C:\\source.txt", "C:\\read-only.txt");
    files.SetReadOnly("C:\\read-only.txt", true);
    // The power goes during the next MakeDirectory, after all the copies have finished, and that
    // folder is not made.
    machine.GetFaults().Add(FaultRule::Of("MakeDirectory").CuttingPower());

    EXPECT_THROW(files.MakeDirectory("C:\\after"), platform::sim::PowerCut);

    EXPECT_FALSE(Exists("C:\\after"));
    EXPECT_EQ(files.ReadFile("C:\\kept.txt"), "set up");
    EXPECT_EQ(files.ReadFile("C:\\cached.txt"), zeros);
    EXPECT_EQ(files.ReadFile("C:\\flushed.txt"), "content");
    EXPECT_EQ(files.ReadFile("C:\\recopied.txt"), "content");
    EXPECT_EQ(files.ReadFile("C:\\overwritten.txt"), zeros);
    EXPECT_EQ(files.ReadFile("C:\\rewritten.txt"), "set up again");
    EXPECT_EQ(files.ReadFile("C:\\read-only.txt"), zeros);
    // The attribute outlives the cut even though the bytes do not.
    EXPECT_TRUE(files.Inspect("C:\\read-only.txt").readOnly);
    files.SetReadOnly("C:\\read-only.txt", false);
}

// The flush of a flushed copy is an operation of its own, between the whole
// temporary and the rename: failing there fails the copy, dying there leaves
// the whole temporary for the next copy to replace.
TEST_F(SimFileSystemTest, AFlushedCopyFlushesItsTemporaryBeforeTheRename) {
    const std::string temporary = platform::CopyTemporaryFor("C:\\target.txt");
    files.WriteFile("C:\\source.txt", "content");
    files.WriteFile("C:\\target.txt", "old");
    auto& faults = machine.GetFaults();
    // Rules count the calls of their operation: the first flush fails, the second kills the
    // program.
    faults.Add(FaultRule::Of("Flush").OnNth(1));
    faults.Add(FaultRule::Of("Flush").OnNth(2).Killing());

    EXPECT_EQ(ErrorOf([&] { files.CopyFlushed("C:\\source.txt", "C:\\target.txt"); }),
              ErrorKind::Other);
    // A flush that fails cleans up the temporary, unlike the kill below, which gives the copy no
    // chance to.
    EXPECT_FALSE(Exists(temporary));
    EXPECT_THROW(files.CopyFlushed("C:\\source.txt", "C:\\target.txt"),
                 platform::sim::ProcessKilled);
    EXPECT_EQ(files.ReadFile(temporary), "content");
    EXPECT_EQ(files.ReadFile("C:\\target.txt"), "old");
    files.Copy("C:\\source.txt", "C:\\target.txt");
    // Still 2 after three copies: the plain Copy does not flush.
    EXPECT_EQ(faults.Count("Flush"), 2);
}

TEST_F(SimFileSystemTest, AnAliasNamesItsEntryInAnyPath) {
    files.MakeFolders("C:\\Program Files\\Strumbolt 3.6");
    files.SetShortName("C:\\Program Files", "PROGRA~1");
    files.SetShortName("C:\\Program Files\\Strumbolt 3.6", "STRUMB~1");
    // Aliases work in any case and at more than one level of a path, and a new file lands in the
    // folder with the long name.
    files.WriteFile("C:\\progra~1\\STRUMB~1\\a.txt", "a");

    EXPECT_EQ(files.ReadFile("C:\\Program Files\\Strumbolt 3.6\\a.txt"), "a");
    EXPECT_EQ(files.HostPath("C:\\PROGRA~1\\strumb~1"),
              files.HostRoot() / "C" / "Program Files" / "Strumbolt 3.6");
    EXPECT_EQ(files.ListFolder("C:\\PROGRA~1"), std::vector<std::string>{"Strumbolt 3.6"});
    // An alias belongs to the folder its entry is in. STRUMB~1 is known inside Program Files, not
    // at the root of C:.
    EXPECT_FALSE(Exists("C:\\STRUMB~1"));
}

TEST_F(SimFileSystemTest, CopyCarriesHiddenAndSystemAttributes) {
    files.WriteFile("C:\\plain.txt", "p");
    files.WriteFile("C:\\marked.txt", "m");
    files.SetHidden("C:\\marked.txt", true);
    files.SetSystem("C:\\marked.txt", true);
    files.MakeFolders("C:\\w");
    files.Copy("C:\\marked.txt", "C:\\w\\marked copy.txt");
    files.Copy("C:\\plain.txt", "C:\\w\\plain copy.txt");
    // The target is hidden and system but not read-only, and that is enough to refuse the
    // overwrite. It also proves the first copy carried the attributes over.
    EXPECT_EQ(ErrorOf([&] { files.Copy("C:\\plain.txt", "C:\\w\\marked copy.txt"); }),
              ErrorKind::AccessDenied);

    // The marked file is passed over without an error, unlike a locked one, which makes
    // DeleteFiles throw. The plain copy goes, so it was not given the attributes.
    files.DeleteFiles("C:\\w\\*");
    EXPECT_EQ(files.ListFolder("C:\\w"), (std::vector<std::string>{"marked copy.txt"}));
}

TEST_F(SimFileSystemTest, RemoveFolderTakesReadOnlyFoldersButNotRootsOrFiles) {
    files.MakeFolders("C:\\ro");
    files.SetReadOnly("C:\\ro", true);
    files.RemoveFolder("C:\\ro");
    EXPECT_FALSE(Exists("C:\\ro"));

    files.WriteFile("C:\\f", "x");
    // The root has entries in it, so it is refused as NotEmpty, and making it again reports
    // AlreadyExists, like any existing folder.
    EXPECT_EQ(ErrorOf([&] { files.RemoveFolder("C:\\"); }), ErrorKind::NotEmpty);
    EXPECT_EQ(ErrorOf([&] { files.MakeDirectory("C:\\"); }), ErrorKind::AlreadyExists);
    EXPECT_EQ(ErrorOf([&] { files.RemoveFolder("C:\\f"); }), ErrorKind::Invalid);
    EXPECT_TRUE(files.Inspect("C:\\").isFolder);
}

TEST_F(SimFileSystemTest, OwnFolderIsSettable) {
    EXPECT_EQ(files.OwnFolder(), "C:\\");
    // The folder is not created first: setting it only records the path.
    files.SetOwnFolder("C:\\package");
    EXPECT_EQ(files.OwnFolder(), "C:\\package");
}

}  // namespace

// The simulated file system's own features: path forms, drives that are not
// ready, files in use, host links, and what a copy carries over.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "contract/ErrorOf.h"
#include "platform/sim/SimMachine.h"

namespace {

namespace fs = std::filesystem;
using platform::ErrorKind;
using platform::sim::SimFileSystem;

class SimFileSystemTest : public ::testing::Test {
  protected:
    platform::sim::SimMachine machine;
    SimFileSystem& files = machine.Files();

    bool Exists(const std::string& path) { return files.Inspect(path).exists; }
};

TEST_F(SimFileSystemTest, PathFormsMapToTheSameHostEntry) {
    files.MakeFolders("C:\\Data\\Sub");
    files.WriteFile("C:\\Data\\Sub\\File.txt", "x");
    const fs::path expected = files.HostRoot() / "C" / "Data" / "Sub" / "File.txt";
    for (const std::string path :
         {"C:\\Data\\Sub\\File.txt", "c:\\data\\sub\\file.TXT", "C:\\\\Data\\\\\\Sub\\File.txt",
          "\\Data\\Sub\\File.txt", "C:/Data/Sub/File.txt", "C:\\Data\\.\\Other\\..\\Sub\\File.txt",
          "Data\\Sub\\File.txt"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(files.HostPath(path), expected);
        EXPECT_EQ(files.ReadFile(path), "x");
    }
}

TEST_F(SimFileSystemTest, NewNamesKeepTheCaseGivenAndRootedPathsUseTheCurrentDrive) {
    files.AddDrive('d');
    files.SetCurrentDrive('D');
    files.MakeDirectory("\\MixedCase");
    files.MakeDirectory("\\mixedcase\\Inner");
    EXPECT_TRUE(fs::is_directory(files.HostRoot() / "D" / "MixedCase" / "Inner"));
    EXPECT_FALSE(Exists("C:\\MixedCase"));
}

TEST_F(SimFileSystemTest, InvalidNamesAreRejected) {
    files.WriteFile("C:\\a.txt", "a");
    for (const std::string path : {"C:\\a|b", "C:\\a\"b", "C:\\x:y", "C:\\a*", "C:\\what?", ""}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(ErrorOf([&] { files.MakeDirectory(path); }).has_value());
        EXPECT_TRUE(ErrorOf([&] { files.Copy("C:\\a.txt", path); }).has_value());
        EXPECT_FALSE(files.Inspect(path).exists);
    }
}

TEST_F(SimFileSystemTest, DriveNotReadyFailsEveryOperationUnderIt) {
    files.AddDrive('E');
    files.MakeFolders("E:\\dir");
    files.WriteFile("C:\\a.txt", "a");
    files.SetDriveReady('e', false);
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
    EXPECT_FALSE(files.Inspect("E:\\dir").exists);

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
    files.Lock("C:\\APP\\B.DLL");
    files.Lock("C:\\app\\busy");

    EXPECT_EQ(ErrorOf([&] { files.Copy("C:\\app\\a.exe", "C:\\app\\b.dll"); }),
              ErrorKind::AccessDenied);
    EXPECT_EQ(files.ReadFile("C:\\app\\b.dll"), "old");
    EXPECT_EQ(ErrorOf([&] { files.DeleteFiles("C:\\app\\*.*"); }), ErrorKind::AccessDenied);
    EXPECT_EQ(files.ListFolder("C:\\app"), (std::vector<std::string>{"b.dll", "busy"}));
    EXPECT_EQ(ErrorOf([&] { files.RemoveFolder("C:\\app\\busy"); }), ErrorKind::AccessDenied);
    // A file in use can still be read.
    files.Copy("C:\\app\\b.dll", "C:\\copy.dll");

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
    const fs::path app = files.HostPath("C:\\app");
    fs::create_directory_symlink(files.HostPath("C:\\target"), app / "dirlink");
    fs::create_symlink(files.HostPath("C:\\target\\file.txt"), app / "filelink.txt");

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
    EXPECT_TRUE(Exists("C:\\target\\kept"));
}

TEST_F(SimFileSystemTest, CopyTakesTheReadOnlyAttributeAndRefusesItself) {
    files.WriteFile("C:\\ro.txt", "r");
    files.SetReadOnly("C:\\ro.txt", true);
    files.Copy("C:\\ro.txt", "C:\\copy.txt");
    EXPECT_TRUE(files.Inspect("C:\\copy.txt").readOnly);
    EXPECT_EQ(ErrorOf([&] { files.Copy("C:\\ro.txt", "C:\\copy.txt"); }), ErrorKind::AccessDenied);

    files.WriteFile("C:\\self.txt", "s");
    EXPECT_EQ(ErrorOf([&] { files.Copy("C:\\self.txt", "C:\\SELF.TXT"); }),
              ErrorKind::AccessDenied);
    EXPECT_EQ(files.ReadFile("C:\\self.txt"), "s");
    EXPECT_EQ(ErrorOf([&] { files.Copy("C:\\Windows", "C:\\w"); }), ErrorKind::AccessDenied);
}

TEST_F(SimFileSystemTest, DeleteFilesMatchesWildcardsLikeWindows) {
    const struct {
        const char* pattern;
        std::vector<std::string> left;
    } cases[] = {
        {"?.txt", {"ab.txt", "readme"}},
        {"readme.*", {"a.txt", "ab.txt"}},
        {"a*", {"readme"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        files.MakeFolders("C:\\w");
        for (const char* name : {"C:\\w\\a.txt", "C:\\w\\ab.txt", "C:\\w\\readme"}) {
            files.WriteFile(name, "x");
        }
        files.DeleteFiles(std::string("C:\\w\\") + c.pattern);
        EXPECT_EQ(files.ListFolder("C:\\w"), c.left);
        files.DeleteFiles("C:\\w\\*");
    }
}

TEST_F(SimFileSystemTest, RemoveFolderTakesReadOnlyFoldersButNotRootsOrFiles) {
    files.MakeFolders("C:\\ro");
    files.SetReadOnly("C:\\ro", true);
    files.RemoveFolder("C:\\ro");
    EXPECT_FALSE(Exists("C:\\ro"));

    files.WriteFile("C:\\f", "x");
    EXPECT_EQ(ErrorOf([&] { files.RemoveFolder("C:\\"); }), ErrorKind::NotEmpty);
    EXPECT_EQ(ErrorOf([&] { files.MakeDirectory("C:\\"); }), ErrorKind::AlreadyExists);
    EXPECT_EQ(ErrorOf([&] { files.RemoveFolder("C:\\f"); }), ErrorKind::Invalid);
    EXPECT_TRUE(files.Inspect("C:\\").isFolder);
}

TEST_F(SimFileSystemTest, OwnFolderIsSettable) {
    EXPECT_EQ(files.OwnFolder(), "C:\\");
    files.SetOwnFolder("C:\\package");
    EXPECT_EQ(files.OwnFolder(), "C:\\package");
}

}  // namespace

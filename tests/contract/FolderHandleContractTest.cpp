// A folder held open and what is done through it, held to the same cases on
// the simulated machine and on Windows. Links cannot be made under Wine; the
// uninstall tests prove on the simulated machine that none is followed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "contract/ContractEnv.h"
#include "contract/ErrorOf.h"
#include "contract/FileSystemFixture.h"
#include "platform/FileSystem.h"

namespace {

using platform::ErrorKind;

// Each test lays out a small tree through env, opens a folder through files, acts through the
// handle it got back and then looks at the disk by path, so a wrong result in the handle cannot
// hide itself. Refusals arrive as errors, which ErrorOf turns into an ErrorKind to compare. The
// names passed to a handle are single names inside its folder, matched without regard to case. How
// long a handle lives matters, since it blocks removal of its folder.
class FolderHandleContract : public FileSystemFixture {};

TEST_F(FolderHandleContract, DeletesOrdinaryFilesInTheFolderOpenedThroughIt) {
    // The file b has no dot, so its absence after "*.*" shows that this pattern means every name,
    // as "*" does. "A.TXT" must remove a.txt.
    const struct {
        const char* pattern;
        std::vector<std::string> left;  // sorted
    } cases[] = {
        {"*", {"sub"}},
        {"*.*", {"sub"}},
        {"a.txt", {"b", "sub"}},
        {"A.TXT", {"b", "sub"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const std::string top = env->Scratch();
        env->MakeFolder(top + "\\Inner");
        env->WriteFile(top + "\\Inner\\a.txt", "a");
        env->WriteFile(top + "\\Inner\\b", "b");
        env->MakeFolder(top + "\\Inner\\sub");
        // One file below the opened folder and one above it must survive: the delete neither
        // descends into sub nor falls back on the parent.
        env->WriteFile(top + "\\Inner\\sub\\deep.txt", "d");
        env->WriteFile(top + "\\top.txt", "t");

        // Both handles are temporaries and are let go at the end of this statement, before the
        // listing. "inner" has to find the folder made as "Inner".
        files.OpenFolder(top)->OpenFolder("inner")->DeleteFiles(c.pattern);
        EXPECT_EQ(Listed(top + "\\Inner"), c.left);
        EXPECT_TRUE(Exists(top + "\\Inner\\sub\\deep.txt"));
        EXPECT_TRUE(Exists(top + "\\top.txt"));
    }
}

// As a delete by path: every match is tried, the first failure reported;
// hidden and system files are not ordinary and stay.
TEST_F(FolderHandleContract, DeletesWhatItCanAndLeavesWhatIsNotOrdinary) {
    for (const char* name : {"a.txt", "read-only.txt", "in use.txt", "hidden.txt", "system.txt"})
        env->WriteFile(dir + "\\" + name, name);
    env->SetReadOnly(dir + "\\read-only.txt", true);
    env->SetInUse(dir + "\\in use.txt", true);
    env->SetHidden(dir + "\\hidden.txt", true);
    env->SetSystem(dir + "\\system.txt", true);

    const auto held = files.OpenFolder(dir);
    // Of the five matches only a.txt goes; the read-only file and the one in use give
    // AccessDenied, while the hidden and system files add no error.
    EXPECT_EQ(ErrorOf([&] { held->DeleteFiles("*.*"); }), ErrorKind::AccessDenied);
    EXPECT_EQ(Listed(dir), (std::vector<std::string>{"hidden.txt", "in use.txt", "read-only.txt",
                                                     "system.txt"}));
    // With both obstacles lifted, the same handle finishes the work, so a failed delete leaves it
    // usable.
    env->SetInUse(dir + "\\in use.txt", false);
    env->SetReadOnly(dir + "\\read-only.txt", false);
    held->DeleteFiles("*");
    EXPECT_EQ(Listed(dir), (std::vector<std::string>{"hidden.txt", "system.txt"}));
    // When only hidden and system files remain, nothing counts as a match: even the exact name
    // hidden.txt reports NotFound, just as absent.txt does.
    for (const char* pattern : {"*", "hidden.txt", "absent.txt"}) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(ErrorOf([&] { held->DeleteFiles(pattern); }), ErrorKind::NotFound);
    }
    env->SetHidden(dir + "\\hidden.txt", false);
    env->SetSystem(dir + "\\system.txt", false);
}

TEST_F(FolderHandleContract, OpensOnlyFoldersAndOnlyByOneName) {
    env->MakeFolder(dir + "\\sub");
    // This folder exists, so the refusal of "sub\\deeper" below comes from the form of the name
    // and not from a missing folder.
    env->MakeFolder(dir + "\\sub\\deeper");
    env->WriteFile(dir + "\\file.txt", "f");
    const auto held = files.OpenFolder(dir);
    // The lambdas capture dir and held by reference and run only in the loop, so both must outlive
    // the table.
    const struct {
        const char* what;
        std::function<void()> open;
        ErrorKind kind;
    } cases[] = {
        {"a missing path", [&] { files.OpenFolder(dir + "\\absent"); }, ErrorKind::NotFound},
        {"a file's path", [&] { files.OpenFolder(dir + "\\file.txt"); }, ErrorKind::Invalid},
        {"a missing name", [&] { held->OpenFolder("absent"); }, ErrorKind::NotFound},
        {"a file's name", [&] { held->OpenFolder("file.txt"); }, ErrorKind::Invalid},
        {"a path through it", [&] { held->OpenFolder("sub\\deeper"); }, ErrorKind::Invalid},
        {"its parent", [&] { held->OpenFolder(".."); }, ErrorKind::Invalid},
        {"files of a path through it", [&] { held->DeleteFiles("..\\*"); }, ErrorKind::Invalid},
        {"files by another pattern", [&] { held->DeleteFiles("*.txt"); }, ErrorKind::Invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf(c.open), c.kind);
    }
    // "*.txt" would have matched this file; it is still there because the pattern was refused
    // before anything was deleted.
    EXPECT_TRUE(Exists(dir + "\\file.txt"));
}

TEST_F(FolderHandleContract, RemovesOnlyEmptyFoldersThroughIt) {
    env->MakeFolder(dir + "\\empty");
    env->MakeFolder(dir + "\\full");
    env->WriteFile(dir + "\\full\\x", "x");
    env->WriteFile(dir + "\\file.txt", "f");
    const auto held = files.OpenFolder(dir);

    held->RemoveFolder("EMPTY");
    EXPECT_FALSE(Exists(dir + "\\empty"));
    // A folder with content is refused with NotEmpty rather than emptied first, and a file is
    // Invalid rather than deleted.
    const struct {
        const char* name;
        ErrorKind kind;
    } cases[] = {
        {"full", ErrorKind::NotEmpty},
        {"absent", ErrorKind::NotFound},
        {"file.txt", ErrorKind::Invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf([&] { held->RemoveFolder(c.name); }), c.kind);
    }
    EXPECT_TRUE(Exists(dir + "\\full\\x"));
    EXPECT_TRUE(Exists(dir + "\\file.txt"));
}

// Nobody swaps a held folder: removing it needs it opened for deletion,
// which the held handle does not share; once let go it can go.
TEST_F(FolderHandleContract, AHeldFolderCannotBeRemovedUntilLetGo) {
    env->MakeFolder(dir + "\\held");
    env->MakeFolder(dir + "\\held\\inner");
    {
        // The inner block sets how long the handles live: both are let go at its closing brace,
        // which the removals after it rely on.
        const auto held = files.OpenFolder(dir + "\\held");
        EXPECT_EQ(ErrorOf([&] { files.RemoveFolder(dir + "\\held"); }), ErrorKind::AccessDenied);
        const auto inner = held->OpenFolder("inner");
        // Holding inner protects it in the same way when the removal comes through its parent's
        // handle.
        EXPECT_EQ(ErrorOf([&] { held->RemoveFolder("inner"); }), ErrorKind::AccessDenied);
    }
    // Inner goes first, because a folder that is not empty cannot be removed. The temporary handle
    // on held ends with this statement, otherwise the next line would meet AccessDenied.
    files.OpenFolder(dir + "\\held")->RemoveFolder("inner");
    files.RemoveFolder(dir + "\\held");
    EXPECT_FALSE(Exists(dir + "\\held"));
}

}  // namespace

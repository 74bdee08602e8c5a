// The file-system semantics the install and uninstall runs rely on, held to
// the same cases on the simulated machine and on Windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>

#include "contract/ContractEnv.h"
#include "contract/ErrorOf.h"
#include "contract/FileSystemFixture.h"
#include "platform/CaseInsensitive.h"
#include "platform/FileDigest.h"
#include "platform/FileSystem.h"

namespace {

using platform::ErrorKind;

// Exercises copying, comparing, deleting, creating and inspecting files through `files`, while
// `env` prepares the disk and reads contents back independently of the operations being tested.
// Most tests walk a table of cases and name the current one with SCOPED_TRACE, so a failure tells
// which row broke. Failure cases check the error kind and then that the disk still holds what it
// held before. Attributes and in-use holds set on a file are taken off again before the test ends.
std::string Upper(std::string text) {
    // The lambda takes unsigned char because toupper is undefined for negative values, which a
    // plain char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// "C:\contract\7" -> "C:\\contract\\7": every separator doubled.
std::string Doubled(const std::string& path) {
    std::string result;
    for (char c : path) {
        result += c;
        if (c == '\\') result += '\\';
    }
    return result;
}

// Adds nothing to the fixture; it gives these tests their suite name.
class FileSystemContract : public FileSystemFixture {};

// How callers may spell a folder that exists: as given, with doubled
// separators (as "C:\" + "\Strumbolt 3.6" makes), or in another case.
struct Spelling {
    const char* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    std::string (*spell)(const std::string&);
};
const Spelling kSpellings[] = {
    {"as given", [](const std::string& p) { return p; }},
    {"doubled backslashes", [](const std::string& p) { return Doubled(p); }},
    {"upper case", [](const std::string& p) { return Upper(p); }},
};

// The two copies differ only in when the bytes reach the disk.
struct CopyKind {
    const char* name;
    // A call through a member pointer gets no default arguments, so the tests pass the check
    // themselves, null for a copy without one.
    void (platform::FileSystem::*copy)(const std::string&, const std::string&,
                                       platform::CopyCheck*);
};
const CopyKind kCopies[] = {
    {"Copy", &platform::FileSystem::Copy},
    {"CopyFlushed", &platform::FileSystem::CopyFlushed},
};

TEST_F(FileSystemContract, CopyReplacesTheTargetWhateverTheSpelling) {
    for (const auto& copy : kCopies) {
        for (const auto& s : kSpellings) {
            SCOPED_TRACE(std::string(copy.name) + ", " + s.name);
            // Both files are written anew in each round; otherwise the target would already hold
            // the new content and a copy that did nothing would pass.
            env->WriteFile(dir + "\\source.txt", "new content");
            // Longer than the source, so a copy that overwrote the start without cutting off the
            // rest would leave a tail and fail.
            env->WriteFile(dir + "\\target.txt", "old content that is longer");
            (files.*copy.copy)(s.spell(dir) + "\\source.txt", s.spell(dir) + "\\" + "target.txt",
                               nullptr);
            EXPECT_EQ(env->ReadFile(dir + "\\target.txt"), "new content");
            EXPECT_EQ(env->ReadFile(dir + "\\source.txt"), "new content");
        }
        (files.*copy.copy)(dir + "\\source.txt", dir + "\\\\" + copy.name + ".txt", nullptr);
        // This target did not exist before, so creating a file is covered as well as replacing
        // one.
        EXPECT_EQ(env->ReadFile(dir + "\\" + copy.name + ".txt"), "new content");
    }
}

TEST_F(FileSystemContract, CopyFailsWithoutSourceTargetFolderOrWritableTarget) {
    env->WriteFile(dir + "\\source.txt", "data");
    env->WriteFile(dir + "\\locked.txt", "kept");
    env->SetReadOnly(dir + "\\locked.txt", true);
    env->WriteFile(dir + "\\hidden.txt", "kept too");
    // Hidden alone, without read-only, is enough for the copy to be refused.
    env->SetHidden(dir + "\\hidden.txt", true);
    const struct {
        const char* name;
        std::string source, target;
        ErrorKind kind;
    } cases[] = {
        {"missing source", dir + "\\absent.txt", dir + "\\t.txt", ErrorKind::NotFound},
        {"missing target folder", dir + "\\source.txt", dir + "\\absent\\t.txt",
         ErrorKind::NotFound},
        {"read-only target", dir + "\\source.txt", dir + "\\locked.txt", ErrorKind::AccessDenied},
        {"hidden target", dir + "\\source.txt", dir + "\\hidden.txt", ErrorKind::AccessDenied},
    };
    for (const auto& copy : kCopies) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(copy.name) + ", " + c.name);
            // ErrorOf yields an empty optional when nothing is thrown, so a copy that wrongly
            // succeeds fails this comparison too.
            EXPECT_EQ(ErrorOf([&] { (files.*copy.copy)(c.source, c.target, nullptr); }), c.kind);
        }
    }
    // Checked after both kinds of copy have tried each target, so neither may have truncated or
    // replaced it.
    EXPECT_EQ(env->ReadFile(dir + "\\locked.txt"), "kept");
    EXPECT_EQ(env->ReadFile(dir + "\\hidden.txt"), "kept too");
    // Nothing new, not even a temporary.
    EXPECT_EQ(Listed(dir), (std::vector<std::string>{"hidden.txt", "locked.txt", "source.txt"}));
    // Windows does not delete a read-only file, so the attribute comes off before the folder is
    // left behind.
    env->SetReadOnly(dir + "\\locked.txt", false);
    env->SetHidden(dir + "\\hidden.txt", false);
}

TEST_F(FileSystemContract, CopyOverATargetInUseFailsAndLeavesItAsItWas) {
    env->WriteFile(dir + "\\source.txt", "new content");
    env->WriteFile(dir + "\\target.txt", "old content");
    env->SetInUse(dir + "\\target.txt", true);

    // In use is told apart from access denied, the kind that a read-only or hidden target gives.
    EXPECT_EQ(ErrorOf([&] { files.Copy(dir + "\\source.txt", dir + "\\target.txt"); }),
              ErrorKind::InUse);
    // The holder shares reading, so the content can be checked while the file is still held.
    EXPECT_EQ(env->ReadFile(dir + "\\target.txt"), "old content");
    EXPECT_EQ(Listed(dir), (std::vector<std::string>{"source.txt", "target.txt"}));
    env->SetInUse(dir + "\\target.txt", false);

    // The same copy goes through once the file is released, which shows that the hold alone made
    // it fail.
    files.Copy(dir + "\\source.txt", dir + "\\target.txt");
    EXPECT_EQ(env->ReadFile(dir + "\\target.txt"), "new content");
}

TEST_F(FileSystemContract, VersionOfReadsTheRecordThatACopyCarries) {
    const platform::FileVersion version = env->WriteVersionedFile(dir + "\\program.exe");
    // An ordinary text file under a component's extension: the answer has to come from the
    // content, not from the name.
    env->WriteFile(dir + "\\plain.ocx", "no version record");

    EXPECT_EQ(files.VersionOf(dir + "\\program.exe"), version);
    // A file without a version record is a normal answer, an empty optional; only a missing file
    // is an error.
    EXPECT_EQ(files.VersionOf(dir + "\\plain.ocx"), std::nullopt);
    EXPECT_EQ(ErrorOf([&] { files.VersionOf(dir + "\\missing.ocx"); }), ErrorKind::NotFound);
    files.Copy(dir + "\\program.exe", dir + "\\copy.ocx");
    EXPECT_EQ(files.VersionOf(dir + "\\copy.ocx"), version);
    // Copies over the file that just had a version, so a record left from the earlier content
    // would show in the next check.
    files.Copy(dir + "\\plain.ocx", dir + "\\copy.ocx");
    EXPECT_EQ(files.VersionOf(dir + "\\copy.ocx"), std::nullopt);
    // A component in use is still read.
    env->SetInUse(dir + "\\program.exe", true);
    EXPECT_EQ(files.VersionOf(dir + "\\program.exe"), version);
    env->SetInUse(dir + "\\program.exe", false);
    // Only files of Windows itself are protected.
    EXPECT_FALSE(files.IsProtected(dir + "\\program.exe"));
}

TEST_F(FileSystemContract, CopyReplacesTheLeftoverOfACopyThatWasCutOff) {
    env->WriteFile(dir + "\\source.txt", "the whole new content");
    env->WriteFile(dir + "\\target.txt", "old content");
    // Plants a shorter, partial file under the very name the copy uses for its temporary. The copy
    // has to overwrite it rather than fail because it exists or append to it.
    env->WriteFile(platform::CopyTemporaryFor(dir + "\\target.txt"), "the whole");

    files.Copy(dir + "\\source.txt", dir + "\\target.txt");
    EXPECT_EQ(env->ReadFile(dir + "\\target.txt"), "the whole new content");
    // The temporary's name is gone as well, so the leftover was used up and not merely avoided.
    EXPECT_EQ(Listed(dir), (std::vector<std::string>{"source.txt", "target.txt"}));
}

// More than one chunk of the Windows layer's copy, so the digest is fed in pieces.
TEST_F(FileSystemContract, CopyWithADigestTakesTheTargetsNameOnlyWithTheBytesExpected) {
    // 3 << 19 is 1,572,864 bytes, one and a half MiB.
    std::string content(3 << 19, 'x');
    // Every 4099th byte gets the low byte of its own position, 0, 3, 6 and so on, so the content
    // is not uniform and pieces digested out of order or left out would change the digest.
    for (std::size_t i = 0; i < content.size(); i += 4099) content[i] = static_cast<char>(i);
    std::string changed = content;
    // Flips one bit in the middle, turning an 'x' into a 'y'. The size stays the same, so only the
    // digest can tell the two files apart.
    changed[content.size() / 2] ^= 1;
    const platform::FileDigest expected = platform::DigestOf(content);
    env->WriteFile(dir + "\\source.bin", content);
    const std::string unsignedSetup;
    for (const auto& copy : kCopies) {
        SCOPED_TRACE(copy.name);
        env->WriteFile(dir + "\\target.bin", "old content");
        // Each copy gets a DigestCheck of its own, so no bytes from an earlier copy enter its
        // digest.
        platform::DigestCheck whole(expected, unsignedSetup);
        (files.*copy.copy)(dir + "\\source.bin", dir + "\\target.bin", &whole);
        EXPECT_EQ(env->ReadFile(dir + "\\target.bin"), content);

        env->WriteFile(dir + "\\target.bin", "old content");
        env->WriteFile(dir + "\\changed.bin", changed);
        // One mismatch is tried over an existing target and one where no target exists, since the
        // first must keep the old file and the second must create none.
        platform::DigestCheck overTarget(expected, unsignedSetup),
            overNothing(expected, unsignedSetup);
        EXPECT_EQ(ErrorOf([&] {
                      (files.*copy.copy)(dir + "\\changed.bin", dir + "\\target.bin", &overTarget);
                  }),
                  ErrorKind::NotAsExpected);
        EXPECT_EQ(ErrorOf([&] {
                      (files.*copy.copy)(dir + "\\changed.bin", dir + "\\new.bin", &overNothing);
                  }),
                  ErrorKind::NotAsExpected);
        EXPECT_EQ(env->ReadFile(dir + "\\target.bin"), "old content");
        // Neither new.bin nor a temporary is listed, so the rejected bytes are left under no name.
        EXPECT_EQ(Listed(dir),
                  (std::vector<std::string>{"changed.bin", "source.bin", "target.bin"}));
    }
}

TEST_F(FileSystemContract, SameContentComparesEveryByte) {
    // 102,400 bytes, with the difference at offset 71,680, so a comparison that stopped after a
    // first block of 64 KB would call the two files equal.
    const std::string big(100 * 1024, 'x');
    std::string bigOther = big;
    bigOther[70 * 1024] = 'y';
    const struct {
        const char* name;
        std::string first, second;
        bool same;
    } cases[] = {
        {"equal", "component", "component", true},
        {"both empty", "", "", true},
        {"same size, one byte apart", "component", "componenT", false},
        {"one a prefix of the other", "compo", "component", false},
        {"differing past the first block", big, bigOther, false},
        {"equal past the first block", big, big, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env->WriteFile(dir + "\\first", c.first);
        env->WriteFile(dir + "\\second", c.second);
        // The second path is given in upper case, so the lookup has to ignore case while the
        // content comparison must not: "componenT" differs from "component".
        EXPECT_EQ(files.SameContent(dir + "\\first", Upper(dir) + "\\SECOND"), c.same);
    }
    // A missing file is an error on either side, not a plain "different". The file named first
    // still exists from the last case, so only the absent one can cause it.
    EXPECT_EQ(ErrorOf([&] { files.SameContent(dir + "\\first", dir + "\\absent"); }),
              ErrorKind::NotFound);
    EXPECT_EQ(ErrorOf([&] { files.SameContent(dir + "\\absent", dir + "\\first"); }),
              ErrorKind::NotFound);
}

TEST_F(FileSystemContract, MakeDirectoryCreatesOneLevelOnly) {
    files.MakeDirectory(dir + "\\one");
    // Both the separators inside the path and the one before the new name are doubled.
    files.MakeDirectory(Doubled(dir) + "\\\\two");
    files.MakeDirectory(Upper(dir) + "\\THREE");
    // The third folder was made as THREE and is looked up in lower case.
    for (const char* name : {"\\one", "\\two", "\\three"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(files.Inspect(dir + name).isFolder);
    }

    // A file occupies a name just as a folder does, so making a folder over it gives the same
    // error kind.
    env->WriteFile(dir + "\\file", "x");
    const struct {
        const char* name;
        std::string path;
        ErrorKind kind;
    } cases[] = {
        {"existing folder", dir + "\\one", ErrorKind::AlreadyExists},
        {"existing folder in other case", dir + "\\ONE", ErrorKind::AlreadyExists},
        {"existing file", dir + "\\file", ErrorKind::AlreadyExists},
        {"missing parent", dir + "\\absent\\child", ErrorKind::NotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf([&] { files.MakeDirectory(c.path); }), c.kind);
    }
    // The failed call must not have created the missing parent on its way.
    EXPECT_FALSE(Exists(dir + "\\absent"));
}

TEST_F(FileSystemContract, DeleteFilesDeletesOrdinaryMatchesInOneFolder) {
    const struct {
        const char* pattern;
        // The folder `sub` stays in every row: a pattern may match its name, but only files are
        // deleted.
        std::vector<std::string> left;  // sorted
    } cases[] = {
        {"\\*", {"sub"}},
        {"\\*.*", {"sub"}},
        {"\\\\*.*", {"sub"}},
        {"\\a.txt", {"b.dat", "sub"}},
        {"\\A.TXT", {"b.dat", "sub"}},
        {"\\*.dat", {"a.txt", "sub"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Each pattern gets a fresh folder, because the case before has deleted some of the files.
        const std::string folder = env->Scratch();
        env->WriteFile(folder + "\\a.txt", "a");
        env->WriteFile(folder + "\\b.dat", "b");
        env->MakeFolder(folder + "\\sub");
        env->WriteFile(folder + "\\sub\\inner.txt", "i");

        files.DeleteFiles(folder + c.pattern);
        auto left = files.ListFolder(folder);
        // The order in which a folder lists its entries is not fixed, so the names are sorted
        // before they are compared.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left);
        // Deleting does not descend, even where the pattern matches the subfolder's name.
        EXPECT_TRUE(Exists(folder + "\\sub\\inner.txt"));
    }
}

// "?" stands for one character, "*" for any run of them, and "name.*" takes
// a name without an extension too.
TEST_F(FileSystemContract, DeleteFilesMatchesWildcardsAsWindowsDoes) {
    const struct {
        const char* pattern;
        std::vector<std::string> left;  // sorted
    } cases[] = {
        {"?.txt", {"ab.txt", "readme"}},
        {"readme.*", {"a.txt", "ab.txt"}},
        {"a*", {"readme"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // All three files are there for each pattern: "?.txt" takes only a.txt, "readme.*" only
        // readme, and "a*" both a.txt and ab.txt.
        const std::string folder = env->Scratch();
        for (const char* name : {"a.txt", "ab.txt", "readme"})
            env->WriteFile(folder + "\\" + name, "x");
        files.DeleteFiles(folder + "\\" + c.pattern);
        EXPECT_EQ(Listed(folder), c.left);
    }
}

TEST_F(FileSystemContract, DeleteFilesFailsWhenNoOrdinaryFileMatches) {
    env->MakeFolder(dir + "\\sub");
    env->MakeFolder(dir + "\\empty");
    env->WriteFile(dir + "\\sub\\inner.txt", "i");
    // A pattern without matches, a name that belongs to a folder, an empty folder and a missing
    // folder all give the same kind, so a caller cannot tell them apart by the error.
    for (const std::string& pattern : {dir + "\\*.zip", dir + "\\sub", dir + "\\empty\\*",
                                       dir + "\\empty\\*.*", dir + "\\absent\\*"}) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(ErrorOf([&] { files.DeleteFiles(pattern); }), ErrorKind::NotFound);
    }
    EXPECT_TRUE(Exists(dir + "\\sub\\inner.txt"));
}

TEST_F(FileSystemContract, DeleteFilesTriesEveryMatchBeforeFailing) {
    env->WriteFile(dir + "\\a.txt", "a");
    env->WriteFile(dir + "\\b.txt", "b");
    env->WriteFile(dir + "\\c.txt", "c");
    // The file that cannot be deleted sits between two that can, so stopping at the first failure
    // would leave c.txt behind.
    env->SetReadOnly(dir + "\\b.txt", true);

    // The failure is still reported, although the other two matches are deleted.
    EXPECT_EQ(ErrorOf([&] { files.DeleteFiles(dir + "\\*.txt"); }), ErrorKind::AccessDenied);
    EXPECT_FALSE(Exists(dir + "\\a.txt"));
    EXPECT_TRUE(Exists(dir + "\\b.txt"));
    EXPECT_FALSE(Exists(dir + "\\c.txt"));
    env->SetReadOnly(dir + "\\b.txt", false);
}

TEST_F(FileSystemContract, DeleteFilesLeavesHiddenAndSystemFiles) {
    env->WriteFile(dir + "\\plain.txt", "p");
    env->WriteFile(dir + "\\hidden.txt", "h");
    env->WriteFile(dir + "\\system.txt", "s");
    env->SetHidden(dir + "\\hidden.txt", true);
    env->SetSystem(dir + "\\system.txt", true);

    // Succeeds because plain.txt matches; the hidden and system files are passed over without an
    // error.
    files.DeleteFiles(dir + "\\*.*");
    EXPECT_EQ(Listed(dir), (std::vector<std::string>{"hidden.txt", "system.txt"}));
    // Not ordinary files, so nothing matches.
    for (const char* pattern : {"\\*", "\\hidden.txt", "\\system.txt"}) {
        SCOPED_TRACE(pattern);
        // With plain.txt gone, even naming a hidden or system file exactly counts as no match, not
        // as access denied.
        EXPECT_EQ(ErrorOf([&] { files.DeleteFiles(dir + pattern); }), ErrorKind::NotFound);
    }
    EXPECT_EQ(Listed(dir), (std::vector<std::string>{"hidden.txt", "system.txt"}));
    env->SetHidden(dir + "\\hidden.txt", false);
    env->SetSystem(dir + "\\system.txt", false);
}

// Paths of MAX_PATH characters or more are refused as the ANSI functions
// refuse them, new folders from 249 on; a copy's temporary is five longer than
// its target, so a target of 255 characters already fails and leaves the old file.
TEST_F(FileSystemContract, PathsOfMaxPathCharactersOrMoreAreRefused) {
    if (!env->RefusesLongAnsiPaths()) GTEST_SKIP() << "Wine's ANSI functions take long paths";
    // Fills the name so that the folder's path has 243 characters, below the limit for new
    // folders. For a 13-character `dir` that is one separator and 229 letters. The subtraction is
    // unsigned, so `dir` has to stay shorter than 243.
    const std::string folder = dir + "\\" + std::string(243 - dir.size() - 1, 'f');
    ASSERT_EQ(folder.size(), 243u);
    env->MakeFolder(folder);
    env->WriteFile(dir + "\\a.txt", "new");
    // Builds a path of exactly the given length inside the folder: named(254) adds a backslash and
    // ten letters to the 243. The length must be at least 244.
    const auto named = [&](std::size_t length) {
        return folder + "\\" + std::string(length - folder.size() - 1, 'n');
    };
    const struct {
        std::size_t length;
        bool copies;
    } targets[] = {{254, true}, {255, false}, {259, false}, {260, false}};
    std::size_t written = 0;
    for (const auto& t : targets) {
        SCOPED_TRACE(t.length);
        const std::string target = named(t.length);
        // `env` can write even the 260-character path, so each target exists before the copy is
        // tried.
        env->WriteFile(target, "old");
        ++written;
        // An empty optional stands for a copy that worked; a path that is too long counts as
        // invalid, not as missing.
        EXPECT_EQ(ErrorOf([&] { files.Copy(dir + "\\a.txt", target); }),
                  t.copies ? std::nullopt : std::optional(ErrorKind::Invalid));
        EXPECT_EQ(env->ReadFile(target), t.copies ? "new" : "old");
        // No temporary is left beside the targets.
        EXPECT_EQ(Listed(folder).size(), written);
        // The file of 260 characters is on the disk, yet a lookup by its full path does not find
        // it.
        EXPECT_EQ(Exists(target), t.length < 260);
    }

    // This file exists from the loop above, so a refusal below comes from the length of the path
    // and not from a missing file.
    const std::string tooLong = named(260);
    const struct {
        const char* name;
        std::function<void()> operation;
    } refused[] = {
        {"Copy", [&] { files.Copy(tooLong, dir + "\\b.txt"); }},
        {"MakeDirectory", [&] { files.MakeDirectory(named(249)); }},
        {"DeleteFiles", [&] { files.DeleteFiles(tooLong); }},
        {"RemoveFolder", [&] { files.RemoveFolder(tooLong); }},
        {"ListFolder", [&] { files.ListFolder(tooLong); }},
        {"SameContent", [&] { files.SameContent(tooLong, dir + "\\a.txt"); }},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        // The length is judged before the kind of entry: RemoveFolder and ListFolder get a file's
        // path here and still report it as invalid.
        EXPECT_EQ(ErrorOf(r.operation), ErrorKind::Invalid);
    }
    EXPECT_EQ(env->ReadFile(tooLong), "old");
    EXPECT_FALSE(Exists(named(249)));
    // The longest folder path that is accepted. Windows keeps room for an 8.3 file name of 12
    // characters inside a new folder, and 260 less 12 is 248.
    files.MakeDirectory(named(248));
    EXPECT_TRUE(files.Inspect(named(248)).isFolder);
}

TEST_F(FileSystemContract, RemoveFolderRemovesOnlyEmptyFolders) {
    env->MakeFolder(dir + "\\empty");
    env->MakeFolder(dir + "\\doubled");
    env->MakeFolder(dir + "\\full");
    env->WriteFile(dir + "\\full\\x", "x");
    env->MakeFolder(dir + "\\holder");
    // A folder that holds only an empty folder still counts as not empty, so removal does not work
    // its way down.
    env->MakeFolder(dir + "\\holder\\inner");

    files.RemoveFolder(dir + "\\empty");
    // Removes the folder through doubled separators and another case at once.
    files.RemoveFolder(Doubled(dir) + "\\\\DOUBLED");
    EXPECT_FALSE(Exists(dir + "\\empty"));
    EXPECT_FALSE(Exists(dir + "\\doubled"));

    const struct {
        const char* name;
        std::string path;
        ErrorKind kind;
    } cases[] = {
        {"holds a file", dir + "\\full", ErrorKind::NotEmpty},
        {"holds a folder", dir + "\\holder", ErrorKind::NotEmpty},
        {"missing", dir + "\\absent", ErrorKind::NotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf([&] { files.RemoveFolder(c.path); }), c.kind);
    }
    // The refused removals must not have emptied the folders before failing.
    EXPECT_TRUE(Exists(dir + "\\full\\x"));
    EXPECT_TRUE(Exists(dir + "\\holder\\inner"));
}

// An 8.3 alias is one more spelling of a name: its long form is the name.
TEST_F(FileSystemContract, LongPathReadsAliasesAsTheNamesTheyStandFor) {
    env->MakeFolder(dir + "\\Backed up System Files");
    env->WriteFile(dir + "\\Backed up System Files\\component.ocx", "x");
    // Throws when the file system has no short name for the folder, which ends the test here
    // rather than letting it pass without an alias.
    const std::string alias = env->ShortForm(dir + "\\Backed up System Files");
    // The alias is expanded where it stands for something that exists, and the missing part after
    // it is kept as written. A path without an alias comes back as it went in, whether it exists
    // or not.
    const struct {
        std::string path, longForm;
    } cases[] = {
        {alias, dir + "\\Backed up System Files"},
        {alias + "\\component.ocx", dir + "\\Backed up System Files\\component.ocx"},
        {alias + "\\absent\\deeper", dir + "\\Backed up System Files\\absent\\deeper"},
        {dir + "\\absent", dir + "\\absent"},
        {dir, dir},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Compared with SameName rather than ==, since the result may spell the same name in
        // another way.
        EXPECT_TRUE(platform::SameName(files.LongPath(c.path), c.longForm))
            << files.LongPath(c.path);
    }
}

TEST_F(FileSystemContract, InspectTellsWhatIsThere) {
    env->WriteFile(dir + "\\file.txt", "x");
    env->WriteFile(dir + "\\locked.txt", "x");
    env->SetReadOnly(dir + "\\locked.txt", true);
    env->MakeFolder(dir + "\\folder");
    // A missing path is an answer here and not an error, even when its parent is missing too; the
    // other fields are then false.
    const struct {
        std::string path;
        bool exists, isFolder, readOnly;
    } cases[] = {
        {dir + "\\file.txt", true, false, false},
        {Upper(dir) + "\\FILE.TXT", true, false, false},
        {Doubled(dir) + "\\\\file.txt", true, false, false},
        {dir + "\\locked.txt", true, false, true},
        {dir + "\\folder", true, true, false},
        {dir + "\\absent", false, false, false},
        {dir + "\\absent\\deeper", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const platform::PathInfo info = files.Inspect(c.path);
        EXPECT_EQ(info.exists, c.exists);
        EXPECT_EQ(info.isFolder, c.isFolder);
        EXPECT_EQ(info.readOnly, c.readOnly);
        // Holds for each row, as none of the entries is made as a link.
        EXPECT_FALSE(info.isLink);
    }
    env->SetReadOnly(dir + "\\locked.txt", false);
}

TEST_F(FileSystemContract, ListFolderNamesTheEntriesOnly) {
    env->WriteFile(dir + "\\b.txt", "b");
    env->MakeFolder(dir + "\\a");
    // A file one level down, which must not show up in the listing.
    env->WriteFile(dir + "\\a\\deep.txt", "d");
    auto names = files.ListFolder(dir);
    std::sort(names.begin(), names.end());
    // Bare names without the folder's path, and without the "." and ".." entries that Windows
    // reports.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b.txt"}));
    // The kind is left open here; it only has to be a PlatformError, so a missing folder never
    // reads as an empty one.
    EXPECT_TRUE(ErrorOf([&] { files.ListFolder(dir + "\\absent"); }).has_value());
}

TEST_F(FileSystemContract, OwnFolderIsAnExistingFolderWithoutTrailingBackslash) {
    const std::string own = files.OwnFolder();
    // The shortest possible answer is a drive root such as "C:\", and the check guards the
    // indexing in the next line.
    ASSERT_GE(own.size(), 3u);
    EXPECT_EQ(own[1], ':');
    // Only a drive root keeps its backslash, because "C:" alone would mean the current folder on
    // that drive.
    EXPECT_TRUE(own.size() == 3 || own.back() != '\\') << own;
    EXPECT_TRUE(files.Inspect(own).isFolder) << own;
}

}  // namespace

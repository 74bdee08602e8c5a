// The install run given bad input: chosen folders that are odd or too long,
// packages with files missing, empty or in use, and system folders that are
// not what the prompt asks for. Every row ends on the completion page with
// what failed named and nothing of the user's lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "InstallTestMachine.h"
#include "platform/CaseInsensitive.h"

using namespace installtest;

namespace {

// Leaves out the system install, so the components go into the installation folder under their
// target names and the system files are not replaced. Tests that need the system folder written to
// pass kAllOptions instead.
constexpr int kPrivateOptions = kSamples | kShortcuts | kAssociation;

// One file a private install with the samples writes, with the folder the
// run makes for it ("" when it lies in the chosen folder) and how a failed
// copy of it is listed.
struct Target {
    // Full path of the file, with the chosen folder in front. TargetsOf("") gives only the part
    // after the chosen folder, which is how the path length test measures it.
    std::string path;
    std::string folder;
    // Name of the file in the package. The tests pass it to PackageBytes to get the contents a
    // finished copy must have.
    std::string source;
    InstallFailure listed;
};

// Builds the expected files from the same layout tables the installer's names come from, so a file
// added to a table is checked here too. The uninstaller must stay first: ChosenFoldersNearMaxPath
// takes sample[0] to be it.
std::vector<Target> TargetsOf(const std::string& chosen) {
    // No separator is put in between, because kInstallFolder brings its own leading backslash. The
    // chosen folder must therefore come without a trailing one.
    const std::string i = chosen + layout::kInstallFolder;
    std::vector<Target> targets;
    const auto add = [&](const std::string& folder, const std::string& path,
                         const std::string& source, FailureKind kind) {
        targets.push_back({path, folder, source, {kind, path, ""}});
    };
    // The uninstaller lies beside the installation folder, not in it, and a failed copy is listed
    // by its bare name instead of its full path. That is why it does not go through add.
    targets.push_back({chosen + "\\" + layout::kUninstaller,
                       "",
                       layout::kUninstaller,
                       {FailureKind::Uninstaller, layout::kUninstaller, ""}});
    for (const auto& file : layout::kProgramFiles)
        add(i, i + "\\" + file.name, file.name, FailureKind::Copy);
    // The lessons' copy path comes from a constant of its own, and no separator is added before
    // the lesson's name, so the constants have to supply it.
    for (const char* lesson : layout::kLessons)
        add(i + layout::kLessonsFolder, i + layout::kLessonsCopyFolder + lesson, lesson,
            FailureKind::Copy);
    // Component sources and targets can have different names: the package is searched by source,
    // the installation folder by target.
    for (const auto& component : layout::kComponents)
        add(i, i + "\\" + component.target, component.source, FailureKind::Component);
    for (const char* sample : layout::kSamples)
        add(i + layout::kSampleMusicFolder, i + layout::kSampleMusicFolder + "\\" + sample, sample,
            FailureKind::Copy);
    for (const auto& beat : layout::kBeats)
        add(i + layout::kSampleDrumbeatsFolder,
            i + layout::kSampleDrumbeatsFolder + "\\" + beat.target, beat.source,
            FailureKind::Copy);
    return targets;
}

// Reduces the failures to kind and item, so that the order of the list, repeated entries and the
// third field of a failure play no part in a comparison.
std::set<std::pair<FailureKind, std::string>> Listed(const InstallFailures& failures) {
    std::set<std::pair<FailureKind, std::string>> listed;
    for (const auto& failure : failures) listed.insert({failure.kind, failure.item});
    return listed;
}

// Files on drive C: that the run added, changed or removed.
std::set<std::string> Changed(const std::map<std::string, std::string>& before,
                              const std::map<std::string, std::string>& after) {
    // Paths are compared exactly as spelled, so a file whose name changed only in case counts as
    // changed. The keys carry no drive, and callers put "C:\\" in front before comparing them with
    // full paths.
    std::set<std::string> changed;
    for (const auto& [path, bytes] : after) {
        const auto old = before.find(path);
        if (old == before.end() || old->second != bytes) changed.insert(path);
    }
    for (const auto& [path, bytes] : before)
        if (!after.count(path)) changed.insert(path);
    return changed;
}

// What a layout holds at a path, names compared as Windows compares them.
std::optional<std::string> At(const std::map<std::string, std::string>& layout,
                              const std::string& path) {
    // The map is sorted by exact spelling, so find() would miss a name that differs in case; hence
    // the walk over all entries. An empty result means no such file, which is not the same as a
    // file with no bytes.
    for (const auto& [name, bytes] : layout)
        if (platform::SameName(name, path)) return bytes;
    return std::nullopt;
}

// Looked up on the host, so that a path too long for Windows is still seen.
bool OnDisk(InstallBench& bench, const std::string& path) {
    return std::filesystem::exists(bench.sim.Files().HostPath(path));
}

// Existence is tested first, so a missing file is not read and cannot pass for an empty one.
bool Holds(InstallBench& bench, const std::string& path, const std::string& bytes) {
    return OnDisk(bench, path) && bench.Read(path) == bytes;
}

// True only for something strictly inside the folder. The test for a backslash right after the
// prefix keeps "C:\\Windows2\\a" from counting as below "C:\\Windows", and the size test keeps
// that index in range. The folder must come without a trailing separator.
bool Below(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path[folder.size()] == '\\' &&
           platform::SameName(path.substr(0, folder.size()), folder);
}

}  // namespace

// Windows refuses paths of MAX_PATH characters and more, new folders from
// 249 on, and a copy's temporary is five characters longer than its target:
// a target of 255 characters fails. Each failed target is listed, and what an
// earlier install left there stays as it was.
TEST(InstallBadInput, ChosenFoldersNearMaxPath) {
    // With no chosen folder each path is just its suffix, so a suffix length taken from a wanted
    // total gives the length the chosen folder must have. If the longest suffix were 60, a target
    // of 255 characters would need a chosen folder of 195.
    const auto sample = TargetsOf("");
    std::size_t longest = 0;
    for (const auto& target : sample) longest = std::max(longest, target.path.size());
    const std::size_t drumbeats =
        (std::string(layout::kInstallFolder) + layout::kSampleDrumbeatsFolder).size();
    const struct {
        const char* what;
        std::size_t length;  // of the chosen folder
    } rows[] = {
        {"the longest target at 254 characters", 254 - longest},
        {"the longest target at 255 characters", 255 - longest},
        {"the drum beats' folder at 248 characters", 248 - drumbeats},
        {"the drum beats' folder at 249 characters", 249 - drumbeats},
        {"the uninstaller at 254 characters", 254 - sample[0].path.size()},
        {"the uninstaller at 255 characters", 255 - sample[0].path.size()},
        {"the installation folder at 249 characters", 249 - std::strlen(layout::kInstallFolder)},
    };
    for (const auto& row : rows) {
        // The second pass finds the folders already there, so the limit on new folders no longer
        // counts and only the length of the files decides.
        for (const bool earlier : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (earlier ? ", over an earlier install" : ""));
            InstallBench bench;
            // The drive and its backslash take three characters, so a length of 195 gives 192
            // letters.
            const std::string chosen = "C:\\" + std::string(row.length - 3, 'x');
            auto& files = bench.sim.Files();
            files.MakeFolders(chosen);
            const auto targets = TargetsOf(chosen);
            if (earlier) {
                for (const auto& target : targets) {
                    // The uninstaller has no folder of its own to make; the chosen folder was made
                    // above.
                    if (!target.folder.empty()) files.MakeFolders(target.folder);
                    // These bytes differ from the package's, so a replaced file and one left alone
                    // can be told apart afterwards.
                    files.WriteFile(target.path, "earlier");
                }
            }

            bench.Run(kPrivateOptions, chosen);

            std::set<std::pair<FailureKind, std::string>> expected;
            for (const auto& target : targets) {
                // Folders the run makes, each with the one above it.
                bool folderThere = true;
                // Climbs from the target's folder to the chosen one, dropping the last name each
                // time; one folder over 248 characters is enough to lose the target. An empty
                // folder, or an earlier install, skips the loop and leaves folderThere true.
                for (std::string folder = target.folder; !earlier && folder.size() > chosen.size();
                     folder = folder.substr(0, folder.find_last_of('\\')))
                    folderThere = folderThere && folder.size() <= 248;
                // Adding the temporary's five characters, 254 becomes 259 and still fits below
                // MAX_PATH, which is 260, while 255 becomes 260 and is refused.
                const bool copied = folderThere && target.path.size() < 255;
                if (!copied) expected.insert({target.listed.kind, target.listed.item});
                if (copied)
                    EXPECT_EQ(bench.Read(target.path), PackageBytes(target.source));
                else if (earlier)
                    EXPECT_EQ(bench.Read(target.path), "earlier") << target.path.size();
                else
                    EXPECT_FALSE(OnDisk(bench, target.path)) << target.path.size();
            }
            // Guards the expectation itself: once the chosen folder is longer than 254 less the
            // longest suffix, at least one target must be expected to fail. Without this, a
            // mistake in the lengths could let a row pass with nothing failing.
            EXPECT_FALSE(expected.empty() && row.length > 254 - longest);
            EXPECT_EQ(Listed(bench.form->Failures), expected);
            // A copy that fails must not leave its temporary file behind either.
            EXPECT_EQ(bench.Temporaries(), std::set<std::string>{});
            EXPECT_TRUE(bench.ReachedCompletionPage());
        }
    }

    // A folder of MAX_PATH characters cannot be opened in the list at all.
    InstallBench bench;
    // 3 + 200 + 1 + 56 makes 260 characters. It is split over two names because Windows allows a
    // single name no more than 255.
    const std::string tooLong = "C:\\" + std::string(200, 'x') + "\\" + std::string(56, 'y');
    bench.sim.Files().MakeFolders(tooLong);
    auto& list = bench.form->Form().Get<platform::DirList>("Dir2");
    // Starts from a folder that opens, so the last check can show that the refused path left the
    // list where it was.
    list.SetPath(kChosen);
    EXPECT_THROW(list.SetPath(tooLong), platform::PlatformError);
    EXPECT_EQ(list.Path(), kChosen);
}

TEST(InstallBadInput, ChosenFolders) {
    const std::string include = std::string(kPackage) + "\\include";
    const struct {
        const char* what;
        std::string chosen;
        // Differs from chosen only where the list tidies the path, as with the trailing backslash.
        // The expected paths are built from this one.
        std::string opened;  // the folder as the list holds it
        // May be empty, for rows that need no preparation. Calling an empty std::function throws,
        // so the loop tests it first.
        std::function<void(InstallBench&)> arrange;
        std::set<std::pair<FailureKind, std::string>> listed;
    } rows[] = {
        {"a trailing backslash", "C:\\Program Files\\", kChosen, {}, {}},
        // Windows keeps no one from writing into a folder marked read-only.
        {"a read-only folder",
         kChosen,
         kChosen,
         [](InstallBench& bench) { bench.sim.Files().SetReadOnly(kChosen, true); },
         {}},
        {"its uninstaller's folder not found",
         kChosen,
         kChosen,
         [](InstallBench& bench) { bench.MakeUnreadable("Text2"); },
         {{FailureKind::Uninstaller, layout::kUninstaller},
          {FailureKind::Shortcut, "Uninstall Strumbolt.lnk in the Start menu"}}},
        // The uninstaller would be copied onto itself.
        {"the package's own include folder",
         include,
         include,
         {},
         {{FailureKind::Uninstaller, layout::kUninstaller}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        InstallBench bench;
        if (row.arrange) row.arrange(bench);
        // Taken after the row's own preparation, so that only what the run does shows up as a
        // change.
        const auto before = bench.LayoutBelow("C:\\");
        const std::string installDir = row.opened + layout::kInstallFolder;

        bench.Run(kAllOptions, row.chosen);

        EXPECT_EQ(bench.form->InstallDir, installDir);
        EXPECT_EQ(Listed(bench.form->Failures), row.listed);
        for (const auto& target : TargetsOf(row.opened)) {
            // A target must exist exactly when its failure is not expected, so this catches both a
            // file missing without notice and one listed although it was written.
            const bool listed = row.listed.count({target.listed.kind, target.listed.item});
            // The system install puts the components into the system folder.
            if (target.listed.kind == FailureKind::Component) continue;
            // Here the target is the package's own uninstaller, which is there although its copy
            // is listed as failed. Its contents are checked after the loop.
            if (target.listed.kind == FailureKind::Uninstaller && row.opened == include) continue;
            EXPECT_EQ(OnDisk(bench, target.path), !listed) << target.path;
        }
        // Checked in every row, but it matters most for the include folder, where copying the file
        // onto itself could empty the only copy.
        EXPECT_EQ(bench.Read(include + "\\" + layout::kUninstaller),
                  PackageBytes(layout::kUninstaller));
        for (const auto& path : Changed(before, bench.LayoutBelow("C:\\"))) {
            // The run may write in the installation folder, the uninstaller beside it, the system
            // folder and shortcuts. A change anywhere else is to a file that is not the
            // installer's.
            const bool ours = Below("C:\\" + path, installDir) ||
                              "C:\\" + path == row.opened + "\\" + layout::kUninstaller ||
                              Below("C:\\" + path, kSystem) ||
                              path.find(".lnk") != std::string::npos;
            EXPECT_TRUE(ours) << path;
        }
        EXPECT_TRUE(bench.ReachedCompletionPage());
    }
}

// The run goes on in the folder it had before; it must not claim success.
TEST(InstallBadInput, AnUnreadableFolderListIsNamed) {
    InstallBench bench;
    auto& f = bench.form->Form();
    f.Get<platform::DirList>("Dir2").SetPath(kChosen);
    // Set by hand because the run cannot read the list; this is the folder it is left to go on in.
    bench.form->InstallDir = kChosen;
    bench.MakeUnreadable("Dir2");
    // The answer must be queued before the run, which shows its message box while RunInstall is
    // still going.
    bench.sim.Dialogs().AnswerMsgBox(platform::kIdOk);

    bench.form->RunInstall();

    // An ASSERT, since the next lines read the first entry, which an empty list does not have. The
    // folder's failure has to come before any other.
    ASSERT_FALSE(bench.form->Failures.empty());
    EXPECT_EQ(bench.form->Failures[0].kind, FailureKind::Copy);
    EXPECT_EQ(bench.form->Failures[0].item, "the installation folder");
    EXPECT_EQ(bench.Boxes("Strumbolt 3.6 Setup").size(), 1u);
    EXPECT_TRUE(bench.ReachedCompletionPage());
}

TEST(InstallBadInput, Packages) {
    const std::string include = std::string(kPackage) + "\\include\\";
    // What an emptied include folder must list: the uninstaller and each payload file. Components
    // are left out because they come from the package's top folder.
    std::set<std::pair<FailureKind, std::string>> everyIncludeCopy;
    for (const auto& target : TargetsOf(kChosen))
        if (target.listed.kind != FailureKind::Component)
            everyIncludeCopy.insert({target.listed.kind, target.listed.item});
    const struct {
        const char* what;
        int options;
        std::function<void(InstallBench&)> arrange;
        std::set<std::pair<FailureKind, std::string>> listed;
        std::map<std::string, std::string> holds;  // path -> bytes afterwards
    } rows[] = {
        {"a missing payload file over an earlier install",
         kPrivateOptions,
         [&](InstallBench& bench) {
             bench.sim.Files().DeleteFiles(include + "sb360.exe");
             bench.sim.Files().MakeFolders(kInstallDir);
             // The older file must come through unchanged, so a copy whose source is missing may
             // not touch its target.
             bench.sim.Files().WriteFile(kInstalled + "sb360.exe", "an earlier sb360.exe");
         },
         {{FailureKind::Copy, kInstalled + "sb360.exe"}},
         {{kInstalled + "sb360.exe", "an earlier sb360.exe"}}},
        {"a missing component in a system install",
         kAllOptions,
         [](InstallBench& bench) {
             // The system file stays the original, yet the backup is expected as well, since it is
             // made before the component's copy is tried.
             bench.sim.Files().DeleteFiles(std::string(kPackage) + "\\Mscomctl.ocx");
         },
         {{FailureKind::Component, std::string(kSystem) + "\\Mscomctl.ocx"}},
         {{std::string(kSystem) + "\\Mscomctl.ocx", OriginalBytes("Mscomctl.ocx")},
          {kBackup + "\\Mscomctl.ocx", OriginalBytes("Mscomctl.ocx")}}},
        {"an empty include folder",
         kPrivateOptions,
         [&](InstallBench& bench) { bench.sim.Files().DeleteFiles(include + "*.*"); },
         everyIncludeCopy,
         {{kInstalled + "msvbvm60.dll", PackageBytes("msvbvm60.dll")}}},
        // An empty file the setup program was built with is copied as it is; a
        // system file it replaces is in the backup folder first.
        {"zero-byte payload and component",
         kAllOptions,
         [&](InstallBench& bench) {
             bench.sim.Files().WriteFile(include + "sb360.exe", "");
             bench.sim.Files().WriteFile(std::string(kPackage) + "\\msvbvm60.dll", "");
             // Makes the empty files part of what the setup program was built with; without it
             // they would differ from the package it knows.
             bench.RebuildWithPackage();
         },
         {},
         {{kInstalled + "sb360.exe", ""},
          {std::string(kSystem) + "\\msvbvm60.dll", ""},
          {kBackup + "\\msvbvm60.dll", OriginalBytes("msvbvm60.dll")}}},
        // A file in use can still be read, as a running program's file can.
        {"a payload file in use",
         kPrivateOptions,
         [&](InstallBench& bench) { bench.sim.Files().Lock(include + "sb360.exe"); },
         {},
         {{kInstalled + "sb360.exe", PackageBytes("sb360.exe")}}},
        {"a payload file locked against reading",
         kPrivateOptions,
         [&](InstallBench& bench) {
             // Fails the copy of this one file only. That sb360.exe still arrives shows that one
             // failure does not stop the rest.
             bench.sim.GetFaults().Add(platform::sim::FaultRule::Of("Copy")
                                           .OnExactPath(include + "sb3.languagedata")
                                           .Throwing(platform::ErrorKind::AccessDenied));
         },
         {{FailureKind::Copy, kInstalled + "sb3.languagedata"}},
         {{kInstalled + "sb360.exe", PackageBytes("sb360.exe")}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        InstallBench bench;
        row.arrange(bench);

        bench.Run(row.options);

        EXPECT_EQ(Listed(bench.form->Failures), row.listed) << Describe(bench.form->Failures);
        for (const auto& [path, bytes] : row.holds) EXPECT_EQ(bench.Read(path), bytes) << path;
        for (const auto& component : layout::kComponents) {
            const std::string original = OriginalBytes(component.source);
            // Backups are kept under the target name, system files under the source name. In
            // private rows the first half holds, as the system folder is not written to.
            EXPECT_TRUE(Holds(bench, std::string(kSystem) + "\\" + component.source, original) ||
                        Holds(bench, kBackup + "\\" + component.target, original));
        }
        EXPECT_EQ(bench.Temporaries(), std::set<std::string>{});
        EXPECT_TRUE(bench.ReachedCompletionPage());
    }
}

// System folders the prompt lets through that are not the system folder:
// nothing of the user's is lost, and a component not installed is named.
TEST(InstallBadInput, SystemFoldersThatAreNotTheSystemFolder) {
    // With a separator and "Mscomctl.ocx" the path comes to 249 + 1 + 12 = 262 characters, past
    // the 254 a copy's target may have.
    const std::string longFolder = "C:\\Windows\\" + std::string(238, 's');  // 249 characters
    const struct {
        const char* what;
        std::function<std::string(InstallBench&)> arrange;  // returns the system folder
        // Applies to the components as a whole: either each one is named as not installed, or none
        // is.
        bool componentsListed;
    } rows[] = {
        {"the installation folder of an earlier private install",
         [](InstallBench& bench) {
             bench.Run(kPrivateOptions);
             // The earlier run put the components here under their target names. Replacing them is
             // allowed, because the folder is neither the backup folder nor a way into it.
             return std::string(kInstallDir);
         },
         false},
        {"the backup folder of an earlier system install",
         [](InstallBench& bench) {
             // This run fills the backup folder with the originals. Installing components into
             // that folder would overwrite the backups, so the second run must refuse and name
             // each component.
             bench.Run(kAllOptions);
             return kBackup;
         },
         true},
        {"the backup folder of an earlier system install, by its 8.3 aliases",
         [](InstallBench& bench) {
             bench.Run(kAllOptions);
             // The folders must exist before they get short names, so the install runs first. The
             // alias shares little text with the long path, so comparing the two as strings would
             // not show that they are one folder.
             bench.sim.Files().SetShortName(kChosen, "PROGRA~1");
             bench.sim.Files().SetShortName(kInstallDir, "STRUMB~1");
             bench.sim.Files().SetShortName(kBackup, "BACKED~1");
             return std::string("C:\\PROGRA~1\\STRUMB~1\\BACKED~1");
         },
         true},
        {"the backup folder of an earlier system install, with a \".\" segment",
         [](InstallBench& bench) {
             bench.Run(kAllOptions);
             return std::string(kChosen) + "\\.\\Strumbolt 3.6\\Backed up System Files";
         },
         true},
        {"the backup folder of an earlier system install, with a trailing \"\\.\"",
         [](InstallBench& bench) {
             bench.Run(kAllOptions);
             return kBackup + "\\.";
         },
         true},
        {"the backup folder of an earlier system install, with doubled separators",
         [](InstallBench& bench) {
             bench.Run(kAllOptions);
             return std::string(kChosen) + "\\\\Strumbolt 3.6\\\\Backed up System Files";
         },
         true},
        {"the backup folder of an earlier system install, with a trailing separator",
         [](InstallBench& bench) {
             bench.Run(kAllOptions);
             return kBackup + "\\";
         },
         true},
        {"the backup folder of an earlier system install, with forward slashes",
         [](InstallBench& bench) {
             bench.Run(kAllOptions);
             return std::string("C:/Program Files/Strumbolt 3.6/Backed up System Files");
         },
         true},
        {"the system folder, the backup folder being a link to it",
         [](InstallBench& bench) {
             auto& files = bench.sim.Files();
             files.MakeFolders(kInstallDir);
             // With this link, a backup would be written onto the very file it is meant to save.
             // The link is made on the host, so both ends go through HostPath, and the
             // installation folder must exist first.
             std::filesystem::create_directory_symlink(files.HostPath(kSystem),
                                                       files.HostPath(kBackup));
             return std::string(kSystem);
         },
         true},
        {"a folder too long for its components",
         [&](InstallBench& bench) {
             bench.sim.Files().MakeFolders(longFolder);
             return longFolder;
         },
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        InstallBench bench;
        const std::string system = row.arrange(bench);
        // Comes after arrange, which may have run a whole install of its own; only the second
        // run's changes are to be judged.
        const auto before = bench.LayoutBelow("C:\\");

        bench.Run(kAllOptions, kChosen, system);

        std::set<std::pair<FailureKind, std::string>> listed;
        for (const auto& failure : bench.form->Failures) {
            // An odd system folder must not keep the program's own files from being copied.
            EXPECT_NE(failure.kind, FailureKind::Copy) << Describe(bench.form->Failures);
            listed.insert(
                {failure.kind == FailureKind::Backup ? FailureKind::Component : failure.kind,
                 failure.item});
        }
        for (const auto& component : layout::kComponents) {
            const std::string systemFile = system + "\\" + component.source;
            const std::string installed = system + "\\" + component.target;
            // A failure may name the file by its source name or its target name, so either is
            // accepted.
            const bool named = listed.count({FailureKind::Component, systemFile}) ||
                               listed.count({FailureKind::Component, installed});
            EXPECT_EQ(named, row.componentsListed) << systemFile;
            // Whatever the system folder held is still there or in its backup.
            const auto old = At(before, systemFile.substr(3));
            if (!old) continue;
            EXPECT_TRUE(At(bench.LayoutBelow("C:\\"), systemFile.substr(3)) == old ||
                        Holds(bench, kBackup + "\\" + component.target, *old))
                << systemFile;
        }
        // The originals of the real system folder are kept whatever happened.
        for (const auto& component : layout::kComponents) {
            // Looks at the real system folder whatever folder the run was given, so originals
            // backed up by an earlier run are covered too.
            const std::string original = OriginalBytes(component.source);
            EXPECT_TRUE(Holds(bench, std::string(kSystem) + "\\" + component.source, original) ||
                        Holds(bench, kBackup + "\\" + component.target, original))
                << component.source;
        }
        for (const auto& path : Changed(before, bench.LayoutBelow("C:\\")))
            EXPECT_TRUE(Below("C:\\" + path, kInstallDir) || Below("C:\\" + path, system) ||
                        path.find(".lnk") != std::string::npos ||
                        path == "Program Files\\" + std::string(layout::kUninstaller))
                << path;
        EXPECT_TRUE(bench.ReachedCompletionPage());
    }
}

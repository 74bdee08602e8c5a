// The system install of the runtime components: backups before replacement,
// a backup that is not the original never trusted, and a Backup message that
// tells the truth.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "InstallTestMachine.h"

using namespace installtest;

namespace {

// Always the real system folder, even in tests whose run is given another one.
std::string SystemFile(const char* name) {
    return std::string(kSystem) + "\\" + name;
}

// Fits only a bench that has shown a single Backup box, as boxes add up over its runs; tests with
// two runs take the last box instead. The count is an EXPECT because ASSERT cannot be used in a
// function that returns a value, and the empty box returned then spares callers a read from an
// empty list.
platform::sim::ShownBox BackupMessage(InstallBench& bench) {
    const auto boxes = bench.Boxes("Backup");
    EXPECT_EQ(boxes.size(), 1u);
    return boxes.empty() ? platform::sim::ShownBox{} : boxes.front();
}

}  // namespace

TEST(SystemInstall, BacksUpThenReplacesAndSaysSo) {
    InstallBench bench;
    bench.Run(kSystemInstall);

    // Backups are kept under component.target, while the originals were laid out under
    // component.source, so the two names must not be swapped here.
    for (const auto& component : layout::kComponents) {
        EXPECT_EQ(bench.Read(kBackup + "\\" + component.target), OriginalBytes(component.source));
        EXPECT_EQ(bench.Read(SystemFile(component.source)), PackageBytes(component.source));
    }
    const auto box = BackupMessage(bench);
    // Compared character for character. The message writes "Backed Up" where kBackup, the path
    // used on disk, has "Backed up".
    EXPECT_EQ(box.text,
              "System files have been backed up to C:\\Program Files\\Strumbolt 3.6\\Backed Up "
              "System Files. If you recieve program errors, copy these files back to your system "
              "folder and choose 'yes' when asked to overwrite. Installation will now continue.");
    EXPECT_EQ(box.style, 64);
    EXPECT_EQ(box.title, "Backup");
    EXPECT_TRUE(bench.form->Failures.empty());
}

TEST(SystemInstall, BackupsThenInstallsThenTheMessageBeforeTheSamples) {
    InstallBench bench;
    bench.Run(kSystemInstall | kSamples);

    using Call = std::vector<std::string>;
    // Each entry is kind, path and second path: source and destination for a Copy, text and title
    // for a MsgBox. With n components the list has 2n + 3 entries: the folder, n backups, n
    // installs, the box and the first sample. All backups come before the first replacement, so no
    // system file is touched while another still waits to be kept.
    std::vector<Call> expected = {{"MakeDirectory", kBackup, ""}};
    for (const auto& component : layout::kComponents)
        expected.push_back(
            {"Copy", SystemFile(component.source), kBackup + "\\" + component.target});
    for (const auto& component : layout::kComponents)
        expected.push_back({"Copy", std::string(kPackage) + "\\" + component.source,
                            SystemFile(component.target)});
    // Takes the text from the box that was shown, so this test checks only its place in the order;
    // the wording is checked in the test above.
    expected.push_back({"MsgBox", BackupMessage(bench).text, "Backup"});
    expected.push_back({"Copy", std::string(kPackage) + "\\include\\house.mid",
                        std::string(kInstallDir) + "\\Sample Music\\house.mid"});

    std::vector<Call> seen;
    for (const auto& call : bench.sim.GetFaults().Log()) {
        if (call.kind != "Copy" && call.kind != "MakeDirectory" && call.kind != "MsgBox") continue;
        // Skips the folders and copies logged before the run first touches the backup folder.
        if (seen.empty() && call.path != kBackup) continue;
        // Stops at the expected length, so later samples are ignored; a log that ends too early
        // still fails the comparison.
        if (seen.size() < expected.size()) seen.push_back({call.kind, call.path, call.secondPath});
    }
    EXPECT_EQ(seen, expected);
}

TEST(SystemInstall, ComponentMissingFromSystemFolderIsInstalledWithoutBackup) {
    InstallBench bench;
    bench.sim.Files().DeleteFiles(SystemFile("richtx32.ocx"));

    bench.Run(kSystemInstall);

    EXPECT_FALSE(bench.Exists(kBackup + "\\richtx32.ocx"));
    EXPECT_EQ(bench.Read(SystemFile("richtx32.ocx")), PackageBytes("richtx32.ocx"));
    // A component that was not there has nothing to lose, so the box keeps the style it has when
    // every backup succeeded.
    EXPECT_EQ(BackupMessage(bench).style, 64);
    EXPECT_TRUE(bench.form->Failures.empty());
}

TEST(SystemInstall, ARepeatedInstallChangesNothingAndLosesNothing) {
    InstallBench bench;
    bench.Run(kSystemInstall | kSamples);
    // Maps each file on the drive to its bytes, so a file added, lost or changed by the second run
    // shows up as a difference.
    const auto first = bench.LayoutBelow("C:\\");
    bench.Run(kSystemInstall | kSamples);

    EXPECT_EQ(bench.LayoutBelow("C:\\"), first);
    // By the second run the system files are the components themselves. Backing them up again over
    // the slots would destroy the only copies of the originals.
    for (const auto& component : layout::kComponents)
        EXPECT_EQ(bench.Read(kBackup + "\\" + component.target), OriginalBytes(component.source));
    EXPECT_EQ(bench.Boxes("Backup").back().style, 64);
    EXPECT_TRUE(bench.form->Failures.empty()) << Describe(bench.form->Failures);
}

// A system file whose name is taken in the backup folder by a different file
// is left alone: the backup may be the only copy of another original.
TEST(SystemInstall, ABackupThatIsNotTheSystemFilesOriginalKeepsBothAsTheyAre) {
    const std::string kOtherSystem = "C:\\Windows\\System";
    const struct {
        const char* what;
        // Arranges the machine and returns what the backup folder holds
        // before the run that is checked, by component.
        std::function<std::map<std::string, std::string>(InstallBench&)> arrange;
    } cases[] = {
        {"a first install into the other system folder",
         [&](InstallBench& bench) {
             bench.sim.Files().MakeFolders(kOtherSystem);
             for (const auto& component : layout::kComponents)
                 bench.sim.Files().WriteFile(kOtherSystem + "\\" + component.source,
                                             "other " + OriginalBytes(component.source));
             // Fills the slots with the other folder's files, whose bytes start with "other ", so
             // the checked run on kSystem finds each slot taken by a file that differs from its
             // own.
             bench.Run(kSystemInstall, kChosen, kOtherSystem);
             return bench.LayoutBelow(kBackup);
         }},
        {"a backup cut short by an earlier run",
         [&](InstallBench& bench) {
             bench.sim.Files().MakeFolders(kBackup);
             std::map<std::string, std::string> kept;
             for (const auto& component : layout::kComponents) {
                 const std::string original = OriginalBytes(component.source);
                 // Half of "original:Tabctl32.ocx", 21 characters, is the 10 characters
                 // "original:T". A matching beginning must not pass for a full backup.
                 kept[component.target] = original.substr(0, original.size() / 2);
                 bench.sim.Files().WriteFile(kBackup + "\\" + component.target,
                                             kept[component.target]);
             }
             return kept;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InstallBench bench;
        const auto backupsBefore = c.arrange(bench);
        // One box in the first case, whose arrangement already ran an install, and none in the
        // second.
        const std::size_t boxesBefore = bench.Boxes("Backup").size();

        bench.Run(kSystemInstall);

        EXPECT_EQ(bench.LayoutBelow(kBackup), backupsBefore);
        for (const auto& component : layout::kComponents)
            EXPECT_EQ(bench.Read(SystemFile(component.source)), OriginalBytes(component.source));

        const auto boxes = bench.Boxes("Backup");
        ASSERT_EQ(boxes.size(), boxesBefore + 1);
        const auto& box = boxes.back();
        // 48 is the style when at least one file could not be backed up, against 64 when none
        // failed.
        EXPECT_EQ(box.style, 48);
        EXPECT_NE(box.text.find("left unchanged"), std::string::npos) << box.text;
        const auto& failures = bench.form->Failures;
        // One failure for each component, in the order of kComponents, which the loop below relies
        // on when it pairs them by index.
        ASSERT_EQ(failures.size(), layout::kComponents.size()) << Describe(failures);
        for (std::size_t i = 0; i < failures.size(); ++i) {
            const std::string systemFile = SystemFile(layout::kComponents[i].source);
            EXPECT_EQ(failures[i].kind, FailureKind::Backup);
            EXPECT_EQ(failures[i].item, systemFile);
            EXPECT_NE(box.text.find(systemFile), std::string::npos) << box.text;
        }
    }
}

// Every system file found is kept before it is replaced, even one that
// already is the component; one whose original the backup folder holds byte
// for byte, or that already is the component while the backup slot holds an
// earlier original, is replaced without touching that backup.
TEST(SystemInstall, KeepsEveryFileFoundAndNeverOverwritesABackup) {
    // Five components, each in a different state: Midifl32 is already the component with an empty
    // slot, msvbvm60 has its exact original in the slot, Tabctl32 has a different file there,
    // comdlg32 is already the component beside an earlier original, and Mscomctl is left as laid
    // out.
    InstallBench bench;
    bench.sim.Files().MakeFolders(kBackup);
    bench.sim.Files().WriteFile(SystemFile("Midifl32.ocx"), PackageBytes("Midifl32.ocx"));
    bench.sim.Files().WriteFile(kBackup + "\\msvbvm60.dll", OriginalBytes("msvbvm60.dll"));
    bench.sim.Files().WriteFile(kBackup + "\\Tabctl32.ocx", "an older Tabctl32.ocx");
    bench.sim.Files().WriteFile(SystemFile("comdlg32.ocx"), PackageBytes("comdlg32.ocx"));
    bench.sim.Files().WriteFile(kBackup + "\\comdlg32.ocx", "the first original comdlg32.ocx");

    bench.Run(kSystemInstall);

    for (const char* name : {"Midifl32.ocx", "msvbvm60.dll", "comdlg32.ocx", "Mscomctl.ocx"})
        EXPECT_EQ(bench.Read(SystemFile(name)), PackageBytes(name)) << name;
    // The only one left alone: its slot is taken, and the system file is neither that backup nor
    // the component, so replacing it would lose it.
    EXPECT_EQ(bench.Read(SystemFile("Tabctl32.ocx")), OriginalBytes("Tabctl32.ocx"));
    // The slot was empty, so even a file equal to the component is kept.
    EXPECT_EQ(bench.Read(kBackup + "\\midifl32.ocx"), PackageBytes("Midifl32.ocx"));
    EXPECT_EQ(bench.Read(kBackup + "\\msvbvm60.dll"), OriginalBytes("msvbvm60.dll"));
    EXPECT_EQ(bench.Read(kBackup + "\\Tabctl32.ocx"), "an older Tabctl32.ocx");
    EXPECT_EQ(bench.Read(kBackup + "\\comdlg32.ocx"), "the first original comdlg32.ocx");
    EXPECT_EQ(bench.Read(kBackup + "\\Mscomctl.ocx"), OriginalBytes("Mscomctl.ocx"));
    ASSERT_EQ(bench.form->Failures.size(), 1u) << Describe(bench.form->Failures);
    EXPECT_EQ(bench.form->Failures[0].item, SystemFile("Tabctl32.ocx"));
    EXPECT_EQ(BackupMessage(bench).style, 48);
}

// A second system install into another folder finds the components in the
// system folder and keeps them in its own backup folder, so the box it shows
// never points at an empty folder; the first installation's backups stay.
TEST(SystemInstall, ASecondInstallIntoAnotherFolderFillsItsOwnBackupFolder) {
    InstallBench bench;
    bench.Run(kSystemInstall);
    const auto firstBackups = bench.LayoutBelow(kBackup);
    const std::string otherChosen = "C:\\Apps";
    const std::string otherBackup = otherChosen + "\\Strumbolt 3.6\\Backed up System Files";
    bench.sim.Files().MakeFolders(otherChosen);

    bench.Run(kSystemInstall, otherChosen);

    EXPECT_EQ(bench.LayoutBelow(kBackup), firstBackups);
    // The first install has already replaced the originals, so package bytes are what this folder
    // can hold; the originals remain only in the first backup folder.
    for (const auto& component : layout::kComponents)
        EXPECT_EQ(bench.Read(otherBackup + "\\" + component.target), PackageBytes(component.source))
            << component.target;
    const auto box = bench.Boxes("Backup").back();
    EXPECT_EQ(box.style, 64);
    EXPECT_NE(box.text.find(otherChosen + "\\Strumbolt 3.6\\Backed Up System Files"),
              std::string::npos)
        << box.text;
    EXPECT_TRUE(bench.form->Failures.empty()) << Describe(bench.form->Failures);
}

TEST(SystemInstall, FailedBackupLeavesTheSystemFileAndIsReported) {
    InstallBench bench;
    // The path part matches the copy into the backup folder but not the one into the system
    // folder, so only the backup of this component fails.
    bench.sim.GetFaults().Add(
        platform::sim::FaultRule::Of("Copy").OnPath("Backed up System Files\\Tabctl32.ocx"));

    bench.Run(kSystemInstall);

    EXPECT_EQ(bench.Read(SystemFile("Tabctl32.ocx")), OriginalBytes("Tabctl32.ocx"));
    EXPECT_FALSE(bench.Exists(kBackup + "\\Tabctl32.ocx"));
    // One failed backup holds back only its own component.
    EXPECT_EQ(bench.Read(SystemFile("comdlg32.ocx")), PackageBytes("comdlg32.ocx"));

    ASSERT_EQ(bench.form->Failures.size(), 1u);
    EXPECT_EQ(bench.form->Failures[0].kind, FailureKind::Backup);
    EXPECT_EQ(bench.form->Failures[0].item, SystemFile("Tabctl32.ocx"));
    const auto box = BackupMessage(bench);
    EXPECT_EQ(box.style, 48);
    EXPECT_EQ(box.title, "Backup");
    EXPECT_NE(box.text.find(SystemFile("Tabctl32.ocx")), std::string::npos) << box.text;
    // Searched without its extension, so no mention of a component that was backed up can slip
    // through.
    EXPECT_EQ(box.text.find("comdlg32"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("left unchanged"), std::string::npos) << box.text;
}

TEST(SystemInstall, MissingSystemFolderInstallsNothingAnywhere) {
    InstallBench bench;
    // The prompt is still answered with the real folder; this path replaces it just before the
    // run, as if the folder had vanished in between.
    bench.Run(kSystemInstall, kChosen, "C:\\Windows\\Sytem");

    // FilesBelow is also empty for a folder that does not exist, so this holds whether or not the
    // backup folder was made.
    EXPECT_TRUE(bench.FilesBelow(kBackup).empty());
    EXPECT_FALSE(bench.Exists("C:\\Windows\\Sytem"));
    // The installation folder must not serve as a fallback for components that have no system
    // folder to go to.
    for (const auto& component : layout::kComponents)
        EXPECT_FALSE(bench.Exists(std::string(kInstallDir) + "\\" + component.target));

    const auto box = BackupMessage(bench);
    EXPECT_EQ(box.style, 48);
    EXPECT_EQ(box.title, "Backup");
    EXPECT_NE(box.text.find("C:\\Windows\\Sytem was not found"), std::string::npos) << box.text;
    // The missing folder is listed once, as a Component failure naming the folder, instead of once
    // for each component.
    ASSERT_EQ(bench.form->Failures.size(), 1u);
    EXPECT_EQ(bench.form->Failures[0].kind, FailureKind::Component);
    EXPECT_EQ(bench.form->Failures[0].item, "C:\\Windows\\Sytem");
    EXPECT_TRUE(bench.ReachedCompletionPage());
}

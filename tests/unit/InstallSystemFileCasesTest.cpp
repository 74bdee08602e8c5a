// What the system install does with one system file in each state Windows
// can leave it in: versions, protection, a file in use, a system folder that
// is gone; what is backed up, what is listed and what the completion page says.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "InstallTestMachine.h"

using namespace installtest;

namespace {

// The backup slot is looked up under this name too, so a component chosen here must have the same
// name in the package and in the backup folder.
constexpr const char* kName = "Mscomctl.ocx";
const std::string kSystemFile = std::string(kSystem) + "\\" + kName;
const std::string kPackageFile = std::string(kPackage) + "\\" + kName;
const std::string kBackupFile = kBackup + "\\" + kName;
// Both captions are compared whole with the completion page, so a change of wording there has to
// be repeated here.
constexpr const char* kSuccess =
    "Strumbolt has been successfully installed. Would you like to launch it now?";
constexpr const char* kPartial =
    "Strumbolt has been installed, but some items could not be installed. Would you like to "
    "launch it now?";
constexpr const char* kInUseReason =
    "the file is in use: close the program that uses it, then run the setup again";

// Packs major into bits 48 to 63 and minor into bits 32 to 47, so plain integer comparison orders
// versions: 5.9 gives 0x0005000900000000, which is below 6.0 at 0x0006000000000000. The widening
// to FileVersion has to come before the shift, because shifting a 32-bit unsigned by 32 or more is
// undefined.
constexpr platform::FileVersion Version(unsigned major, unsigned minor) {
    return (platform::FileVersion{major} << 48) | (platform::FileVersion{minor} << 32);
}

// Sets only the version of each file; nullopt stands for a file that carries none. The bytes stay
// "original:" and "package:", which is how a case can tell afterwards which of the two files won.
void Versions(InstallBench& bench, std::optional<platform::FileVersion> systemFile,
              std::optional<platform::FileVersion> component) {
    bench.sim.Files().SetVersion(kSystemFile, systemFile);
    bench.sim.Files().SetVersion(kPackageFile, component);
}

// Judged by the bytes found after the run. Gone is checked below the case's own systemFolder, the
// other two in kSystem.
enum class Ends { Original, Component, Gone };

struct Case {
    const char* what;
    // Runs on a machine that is already laid out and whose package is already digested, so a row
    // may change versions, locks and system files but should leave the package's bytes alone.
    std::function<void(InstallBench&)> arrange;
    Ends systemFile;
    // nullopt demands that no file exists in the slot, which is not the same as an empty file.
    std::optional<std::string> backup;  // what the backup slot holds afterwards
    std::string listed;                 // the one failure's reason, "" for none
    const char* completion;
    // Rows that leave this out get the folder the prompt was answered with.
    std::string systemFolder = kSystem;  // what the run finds behind the typed folder
};

std::string Original() {
    return OriginalBytes(kName);
}

// The table is built at start-up in order of definition, so kBackupFile must stay above it: the
// last row joins it into its text. A file that is kept by the version rule or by protection has no
// backup, while one in use throughout does have one, because the backup is made before the
// replacement is tried. The brief lock lasts kRenameTries - 1, one short of the limit, so the last
// try still succeeds.
const Case kCases[] = {
    {"missing", [](InstallBench& b) { b.sim.Files().DeleteFiles(kSystemFile); }, Ends::Component,
     std::nullopt, "", kSuccess},
    {"a higher version", [](InstallBench& b) { Versions(b, Version(6, 1), Version(6, 0)); },
     Ends::Original, std::nullopt, "", kSuccess},
    {"an equal version", [](InstallBench& b) { Versions(b, Version(6, 0), Version(6, 0)); },
     Ends::Component, Original(), "", kSuccess},
    {"a lower version", [](InstallBench& b) { Versions(b, Version(5, 9), Version(6, 0)); },
     Ends::Component, Original(), "", kSuccess},
    {"versioned, the component not",
     [](InstallBench& b) { Versions(b, Version(1, 0), std::nullopt); }, Ends::Original,
     std::nullopt, "", kSuccess},
    {"unversioned, the component versioned",
     [](InstallBench& b) { Versions(b, std::nullopt, Version(1, 0)); }, Ends::Component, Original(),
     "", kSuccess},
    {"protected by Windows", [](InstallBench& b) { b.sim.Files().SetProtected(kSystemFile, true); },
     Ends::Original, std::nullopt, "", kSuccess},
    {"in use for a moment",
     [](InstallBench& b) { b.sim.Files().LockBriefly(kSystemFile, platform::kRenameTries - 1); },
     Ends::Component, Original(), "", kSuccess},
    {"its fresh temporary held by a scanner for a moment",
     [](InstallBench& b) { b.sim.Files().LockBriefly(platform::CopyTemporaryFor(kSystemFile), 3); },
     Ends::Component, Original(), "", kSuccess},
    {"in use throughout", [](InstallBench& b) { b.sim.Files().Lock(kSystemFile); }, Ends::Original,
     Original(), kInUseReason, kPartial},
    {"in a system folder that turned into a file after the prompt",
     [](InstallBench& b) { b.sim.Files().WriteFile("C:\\Windows\\System", "a file"); }, Ends::Gone,
     std::nullopt, "the system folder was not found; no component was installed", kPartial,
     "C:\\Windows\\System"},
    {"a different file already in the backup slot",
     [](InstallBench& b) {
         // No run has made the backup folder yet, so the row makes it before filling the slot. The
         // bytes differ from Original(), so the run can neither overwrite the slot nor count the
         // system file as kept.
         b.sim.Files().MakeFolders(kBackup);
         b.sim.Files().WriteFile(kBackupFile, "an earlier original");
     },
     Ends::Original, "an earlier original", "a different file is already kept as " + kBackupFile,
     kPartial},
};

}  // namespace

TEST(SystemFileCases, EachStateEndsWithItsActionBackupListingAndCompletionText) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // A new machine for each row keeps locks, versions and failures from leaking into the next
        // one. Its destructor also checks that no handler error was caught.
        InstallBench bench;
        c.arrange(bench);

        bench.Run(kSystemInstall, kChosen, c.systemFolder);

        switch (c.systemFile) {
            case Ends::Original:
                EXPECT_EQ(bench.Read(kSystemFile), Original());
                break;
            case Ends::Component:
                EXPECT_EQ(bench.Read(kSystemFile), PackageBytes(kName));
                break;
            case Ends::Gone:
                EXPECT_FALSE(bench.Exists(std::string(c.systemFolder) + "\\" + kName));
                break;
        }
        // The slot is checked apart from the system file, since "in use throughout" keeps the
        // original in both places.
        if (c.backup)
            EXPECT_EQ(bench.Read(kBackupFile), *c.backup);
        else
            EXPECT_FALSE(bench.Exists(kBackupFile));
        // The other components go their usual way.
        EXPECT_EQ(bench.Read(std::string(kSystem) + "\\richtx32.ocx"),
                  c.systemFile == Ends::Gone ? OriginalBytes("richtx32.ocx")
                                             : PackageBytes("richtx32.ocx"));
        const auto& failures = bench.form->Failures;
        if (c.listed.empty()) {
            EXPECT_TRUE(failures.empty()) << Describe(failures);
        } else {
            // ASSERT rather than EXPECT, because the next line indexes the list; a wrong count
            // ends the whole test, later rows included.
            ASSERT_EQ(failures.size(), 1u) << Describe(failures);
            EXPECT_EQ(failures[0].reason, c.listed);
        }
        // Holds for the failing rows as well: a component that could not be installed changes the
        // caption but does not stop the run.
        EXPECT_TRUE(bench.ReachedCompletionPage());
        EXPECT_EQ(bench.form->Form().Get<platform::Label>("lblInstall", 20).Caption(),
                  c.completion);
        // A leading '~' marks a temporary that a copy left behind, so retried and refused
        // replacements must both have cleared up.
        for (const auto& name : bench.sim.Files().ListFolder(kSystem))
            EXPECT_NE(name.front(), '~') << name;
    }
}

// Windows refuses the copy over a file it protects with "Access is denied";
// without asking it first, each install would report that failure.
TEST(SystemFileCases, AProtectedFileIsNoFailureOnlyBecauseWindowsIsAsked) {
    for (const bool asked : {true, false}) {
        SCOPED_TRACE(asked ? "asked" : "not asked");
        InstallBench bench;
        bench.sim.Files().SetProtected(kSystemFile, true);
        // The fault makes only the question fail. The file stays protected, so the copy is tried,
        // refused and listed.
        if (!asked) bench.sim.GetFaults().Add(platform::sim::FaultRule::Of("IsProtected"));

        bench.Run(kSystemInstall);

        EXPECT_EQ(bench.Read(kSystemFile), Original());
        EXPECT_EQ(bench.form->Failures.empty(), asked) << Describe(bench.form->Failures);
    }
}

// A file the setup leaves as Windows' rules want it needs no backup, so the
// Backup box does not name it among the files it could not back up.
TEST(SystemFileCases, AFileLeftByTheVersionRuleIsNotNamedInTheBackupBox) {
    InstallBench bench;
    // With 6.1 in the system folder against 6.0 in the package the file stays; the other
    // components are still backed up, so the box appears all the same.
    Versions(bench, Version(6, 1), Version(6, 0));
    bench.Run(kSystemInstall);

    const auto boxes = bench.Boxes("Backup");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].style, 64);
    EXPECT_EQ(boxes[0].text.find(kName), std::string::npos) << boxes[0].text;
}

TEST(PrivateInstall, AReinstallWhileTheProgramRunsNamesItAsInUse) {
    InstallBench bench;
    bench.Run(0);
    const std::string program = kInstalled + layout::kProgram;
    bench.sim.Files().Lock(program);
    bench.sim.Files().WriteFile(std::string(kPackage) + "\\include\\" + layout::kProgram,
                                "a newer program");
    // Must follow the write above: it digests the package again, so the new program belongs to it.
    // It also creates a new form on the same machine, where the installed files and the lock
    // remain.
    bench.RebuildWithPackage();

    bench.Run(0);

    // These are the bytes of the first run; "a newer program" never reached the locked file.
    EXPECT_EQ(bench.Read(program), PackageBytes(layout::kProgram));
    ASSERT_EQ(bench.form->Failures.size(), 1u) << Describe(bench.form->Failures);
    EXPECT_EQ(bench.form->Failures[0].item, program);
    EXPECT_EQ(bench.form->Failures[0].reason, kInUseReason);
    EXPECT_EQ(bench.form->Form().Get<platform::Label>("lblInstall", 20).Caption(), kPartial);
    EXPECT_FALSE(bench.Exists(platform::CopyTemporaryFor(program)));
}

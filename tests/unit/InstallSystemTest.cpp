// The system install of the runtime components: backups before replacement,
// the first backup kept, and a Backup message that tells the truth.
#include <gtest/gtest.h>

#include "InstallTestMachine.h"

using namespace installtest;

namespace {

const std::string kBackup = std::string(kInstallDir) + "\\Backed up System Files";

std::string SystemFile(const char* name) {
    return std::string(kSystem) + "\\" + name;
}

platform::sim::ShownBox BackupMessage(InstallBench& bench) {
    const auto boxes = bench.Boxes("Backup");
    EXPECT_EQ(boxes.size(), 1u);
    return boxes.empty() ? platform::sim::ShownBox{} : boxes.front();
}

}  // namespace

TEST(SystemInstall, BacksUpThenReplacesAndSaysSo) {
    InstallBench bench;
    bench.Run(kSystemInstall);

    for (const auto& component : layout::kComponents) {
        EXPECT_EQ(bench.Read(kBackup + "\\" + component.target), OriginalBytes(component.source));
        EXPECT_EQ(bench.Read(SystemFile(component.source)), PackageBytes(component.source));
    }
    const auto box = BackupMessage(bench);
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
    std::vector<Call> expected = {{"MakeDirectory", kBackup, ""}};
    for (const auto& component : layout::kComponents)
        expected.push_back(
            {"Copy", SystemFile(component.source), kBackup + "\\" + component.target});
    for (const auto& component : layout::kComponents)
        expected.push_back({"Copy", std::string(kPackage) + "\\" + component.source,
                            SystemFile(component.target)});
    expected.push_back({"MsgBox", BackupMessage(bench).text, "Backup"});
    expected.push_back({"Copy", std::string(kPackage) + "\\include\\house.mid",
                        std::string(kInstallDir) + "\\Sample Music\\house.mid"});

    std::vector<Call> seen;
    for (const auto& call : bench.sim.GetFaults().Log()) {
        if (call.kind != "Copy" && call.kind != "MakeDirectory" && call.kind != "MsgBox") continue;
        if (seen.empty() && call.path != kBackup) continue;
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
    EXPECT_EQ(BackupMessage(bench).style, 64);
    EXPECT_TRUE(bench.form->Failures.empty());
}

TEST(SystemInstall, SecondRunKeepsTheFirstBackup) {
    InstallBench bench;
    bench.Run(kSystemInstall);
    bench.Run(kSystemInstall);

    for (const auto& component : layout::kComponents) {
        EXPECT_EQ(bench.Read(kBackup + "\\" + component.target), OriginalBytes(component.source));
        EXPECT_EQ(bench.Read(SystemFile(component.source)), PackageBytes(component.source));
    }
    EXPECT_TRUE(bench.form->Failures.empty());
}

TEST(SystemInstall, FailedBackupLeavesTheSystemFileAndIsReported) {
    InstallBench bench;
    bench.sim.GetFaults().Add(
        platform::sim::FaultRule::Of("Copy").OnPath("Backed up System Files\\Tabctl32.ocx"));

    bench.Run(kSystemInstall);

    EXPECT_EQ(bench.Read(SystemFile("Tabctl32.ocx")), OriginalBytes("Tabctl32.ocx"));
    EXPECT_FALSE(bench.Exists(kBackup + "\\Tabctl32.ocx"));
    EXPECT_EQ(bench.Read(SystemFile("comdlg32.ocx")), PackageBytes("comdlg32.ocx"));

    ASSERT_EQ(bench.form->Failures.size(), 1u);
    EXPECT_EQ(bench.form->Failures[0].kind, FailureKind::Backup);
    EXPECT_EQ(bench.form->Failures[0].item, SystemFile("Tabctl32.ocx"));
    const auto box = BackupMessage(bench);
    EXPECT_EQ(box.style, 48);
    EXPECT_EQ(box.title, "Backup");
    EXPECT_NE(box.text.find(SystemFile("Tabctl32.ocx")), std::string::npos) << box.text;
    EXPECT_EQ(box.text.find("comdlg32"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("left unchanged"), std::string::npos) << box.text;
}

TEST(SystemInstall, MissingSystemFolderInstallsNothingAnywhere) {
    InstallBench bench;
    bench.Run(kSystemInstall, kChosen, "C:\\Windows\\Sytem");

    EXPECT_TRUE(bench.FilesBelow(kBackup).empty());
    EXPECT_FALSE(bench.Exists("C:\\Windows\\Sytem"));
    for (const auto& component : layout::kComponents)
        EXPECT_FALSE(bench.Exists(std::string(kInstallDir) + "\\" + component.target));

    const auto box = BackupMessage(bench);
    EXPECT_EQ(box.style, 48);
    EXPECT_EQ(box.title, "Backup");
    EXPECT_NE(box.text.find("C:\\Windows\\Sytem was not found"), std::string::npos) << box.text;
    ASSERT_EQ(bench.form->Failures.size(), 1u);
    EXPECT_EQ(bench.form->Failures[0].kind, FailureKind::Component);
    EXPECT_EQ(bench.form->Failures[0].item, "C:\\Windows\\Sytem");
    EXPECT_TRUE(bench.ReachedCompletionPage());
}

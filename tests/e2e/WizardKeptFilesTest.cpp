// The shipped setup program under wine64 where a file it would replace is
// better left: a system component with a version record, against the
// package's unversioned one, stays as it was and the install still succeeds;
// a target another program holds open is listed as in use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "WizardSession.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSomeItemsNotInstalled =
    "Strumbolt has been installed, but some items could not be installed. Would you like to "
    "launch it now?";

void WalkToTheOptions(const WizardSession& wizard) {
    ASSERT_TRUE(wizard.ShowsPage(0));
    ASSERT_EQ(wizard.Do("click", "Next >"), 0);
    ASSERT_TRUE(wizard.ShowsPage(1));
    ASSERT_EQ(wizard.Do("click", "Next >"), 0);
    ASSERT_TRUE(wizard.ShowsPage(2));
}

}  // namespace

TEST(WizardUnderWine, ASystemComponentWithAVersionRecordStaysAndTheInstallSucceeds) {
    SKIP_UNLESS_BUILD_RUNS();
    WinePrefix wine;
    const std::string systemFolder = "C:\\Windows\\System";
    const std::string system = wine.HostPath("C:\\windows\\system");
    fs::create_directories(system);
    // A program file with a version record under a component's name, where
    // the package's component has none: Windows Installer keeps the versioned one.
    const std::string versioned =
        ReadHostFile(PackageDir() + "/include/Uninstall Strumbolt 3.6.exe");
    std::ofstream(system + "/Mscomctl.ocx", std::ios::binary) << versioned;
    std::ofstream(system + "/Midifl32.ocx", std::ios::binary) << "unversioned system file";
    WizardSession wizard(wine);
    WalkToTheOptions(wizard);

    ASSERT_EQ(wizard.Do("tick", kOptions[3]), 0);
    ASSERT_EQ(wizard.DoOn(kSetupTitle, "type", systemFolder), 0);
    ASSERT_EQ(wizard.DoOn(kSetupTitle, "click", "OK"), 0);
    ASSERT_EQ(wine.Ui({"gone", kSetupTitle}), 0);
    ASSERT_EQ(wizard.Do("click", "Next >"), 0);
    ASSERT_TRUE(Eventually([&] {
        return Contains(wizard.Text("Backup"), "System files have been backed up to");
    })) << wizard.Text("Backup");
    ASSERT_EQ(wizard.DoOn("Backup", "click", "OK"), 0);
    ASSERT_TRUE(wizard.ShowsPage(4));
    EXPECT_TRUE(Contains(wizard.Text(), kSuccess)) << wizard.Text();
    wizard.Capture("page4-versioned-component-kept");
    ASSERT_EQ(wizard.Do("click", "No"), 0);
    EXPECT_EQ(wizard.Ended(), 0);

    EXPECT_TRUE(ReadHostFile(FileInAnyCase(system, "Mscomctl.ocx")) == versioned)
        << "the versioned system file was replaced";
    EXPECT_EQ(ReadHostFile(FileInAnyCase(system, "Midifl32.ocx")),
              ReadHostFile(FileInAnyCase(PackageDir(), "Midifl32.ocx")));
    const std::string backup =
        wine.HostPath(ProgramFilesFolder() + "\\Strumbolt 3.6\\Backed up System Files");
    EXPECT_EQ(ReadHostFile(FileInAnyCase(backup, "Midifl32.ocx")), "unversioned system file");
    EXPECT_FALSE(fs::exists(backup + "/Mscomctl.ocx"));
}

TEST(WizardUnderWine, ATargetAnotherProgramHoldsOpenIsListedAsInUse) {
    SKIP_UNLESS_BUILD_RUNS();
    WinePrefix wine;
    const std::string installDir = ProgramFilesFolder() + "\\Strumbolt 3.6";
    const std::string program = installDir + "\\sb360.exe";
    fs::create_directories(wine.HostPath(installDir));
    std::ofstream(wine.HostPath(program), std::ios::binary) << "the running program";
    // The driver holds it as a program using it does, from its own process.
    ASSERT_EQ(wine.Ui({"hold", program}), 0);
    WizardSession wizard(wine);
    WalkToTheOptions(wizard);
    ASSERT_EQ(wizard.Do("click", "Next >"), 0);

    ASSERT_TRUE(Eventually(
        [&] { return Contains(wizard.Text(kSetupTitle), "Some items could not be installed:"); }));
    const std::string report = wizard.Text(kSetupTitle);
    EXPECT_TRUE(Contains(report, program + ": the file is in use: close the program that uses it, "
                                           "then run the setup again"))
        << report;
    ASSERT_EQ(wizard.DoOn(kSetupTitle, "click", "OK"), 0);
    ASSERT_TRUE(wizard.ShowsPage(4));
    EXPECT_TRUE(Contains(wizard.Text(), kSomeItemsNotInstalled)) << wizard.Text();
    ASSERT_EQ(wizard.Do("click", "No"), 0);
    EXPECT_EQ(wizard.Ended(), 0);
    ASSERT_EQ(wine.Ui({"release", program}), 0);

    EXPECT_EQ(ReadHostFile(wine.HostPath(program)), "the running program");
    for (const auto& entry : fs::directory_iterator(wine.HostPath(installDir)))
        EXPECT_NE(entry.path().filename().string().front(), '~') << entry.path();
}

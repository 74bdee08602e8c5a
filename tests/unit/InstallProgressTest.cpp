// The Installing page's progress display and the uninstaller's folder, worked
// out on the wizard's own controls.
#include <gtest/gtest.h>

#include "InstallTestMachine.h"

using namespace installtest;

// Two pieces of the Installing page are tried on a form without a whole run: the progress bar's
// fill and caption, and the folder that is cut from InstallDir. Each row gets a new bench, so no
// control keeps a value from the row before. The last test does start the run, to show that an
// error thrown by the folder function ends up in the failure list.
TEST(SetProgress, FillWidthAndStatusText) {
    const struct {
        int frameWidth;
        std::int16_t step;
        // The frame's width times step / 85, rounded to the nearest whole number: 1000 * 17 / 85
        // is 200, and 53.82 becomes 54.
        int expectedWidth;
    } cases[] = {
        {4575, 0, 0},     {4575, 85, 4575},  // exactly the frame, despite the inexact quotient
        {4575, 38, 2045},                    // 2045.29...
        {4575, 1, 54},                       // 53.82...
        {4575, 36, 1938},                    // 1937.65...
        {1000, 17, 200},
    };
    for (const auto& c : cases) {
        InstallBench bench;
        auto& f = bench.form->Form();
        f.Get<platform::Shape>("Shape2").SetWidth(c.frameWidth);
        bench.form->SetProgress(c.step, "Installing Program Files");
        EXPECT_EQ(f.Get<platform::Shape>("Shape3").Width(), c.expectedWidth)
            << c.frameWidth << " step " << c.step;
        EXPECT_EQ(f.Get<platform::Label>("lblStatus").Caption(), "Installing Program Files...");
        // The frame is only read as the measure; resizing it would falsify the next step's fill.
        EXPECT_EQ(f.Get<platform::Shape>("Shape2").Width(), c.frameWidth);
    }
}

// Only the last backslash is cut off, so a doubled one after a drive leaves its first:
// "C:\\Strumbolt 3.6" as a path becomes "C:\", still a root.
TEST(HackdestinationDirectory, EverythingBeforeTheLastBackslash) {
    const struct {
        const char* installDir;
        const char* expected;
    } cases[] = {
        {"C:\\Program Files\\Strumbolt 3.6", "C:\\Program Files"},
        {"C:\\\\Strumbolt 3.6", "C:\\"},
        {"D:\\Apps\\Music\\Strumbolt 3.6", "D:\\Apps\\Music"},
        {"C:\\Folder\\", "C:\\Folder"},
        {"\\Strumbolt 3.6", ""},
    };
    for (const auto& c : cases) {
        InstallBench bench;
        bench.form->InstallDir = c.installDir;
        EXPECT_EQ(bench.form->HackdestinationDirectory(), c.expected) << c.installDir;
    }
}

// With no backslash there is no parent folder to return, and an empty string would be mistaken for
// the valid result of "\Strumbolt 3.6".
TEST(HackdestinationDirectory, FailsWithoutBackslash) {
    for (const char* installDir : {"Strumbolt 3.6", ""}) {
        InstallBench bench;
        bench.form->InstallDir = installDir;
        try {
            bench.form->HackdestinationDirectory();
            ADD_FAILURE() << "no error for \"" << installDir << "\"";
        } catch (const platform::PlatformError& error) {
            EXPECT_EQ(error.Kind(), platform::ErrorKind::Invalid);
        }
    }
}

TEST(HackdestinationDirectory, FailureReachesTheRunWhichListsItAndGoesOn) {
    InstallBench bench;
    auto& f = bench.form->Form();
    f.Get<platform::CheckBox>("chkOption", 0).SetValue(0);
    bench.form->InstallDir = "nowhere";
    // The chosen folder cannot be read, so InstallDir keeps a value without a backslash.
    bench.MakeUnreadable("Dir2");
    bench.sim.Dialogs().AnswerMsgBox(platform::kIdOk);  // the failure report

    bench.form->RunInstall();

    std::set<std::string> items;
    // A set is enough, as the test asks which items failed and not in what order or how often.
    for (const auto& failure : bench.form->Failures) items.insert(failure.item);
    EXPECT_TRUE(items.count(layout::kUninstaller));
    EXPECT_TRUE(items.count("Uninstall Strumbolt.lnk in the Start menu"));
    EXPECT_TRUE(bench.ReachedCompletionPage());
}

// The setup wizard under wine64, driven like a user who hesitates: Quit and
// every way of closing the window, Windows shutting down among them,
// answered No keep the page, Yes ends the program; Previous goes back; a
// drive without a medium holds Next back.
#include <gtest/gtest.h>

#include "WizardSession.h"

namespace {

// Asks to leave one way, answers, and tells whether the question came; a
// screenshot of the question when `capture` names one.
bool AskToLeave(const WizardSession& wizard, const std::string& command, const std::string& answer,
                const std::string& capture = "") {
    const int asked = command == "click" ? wizard.Do("click", "Quit") : wizard.Do(command);
    if (asked != 0 || !Contains(wizard.Text(kConfirmation), kCancelQuestion)) return false;
    if (!capture.empty()) wizard.Capture(capture);
    return wizard.DoOn(kConfirmation, "click", answer) == 0;
}

}  // namespace

TEST(WizardUnderWine, QuitAndCloseAnsweredNoKeepThePageAndYesEnds) {
    SKIP_UNLESS_BUILD_RUNS();
    WinePrefix wine;
    {
        WizardSession wizard(wine);
        for (int page = 0; page < 3; ++page) {
            ASSERT_TRUE(wizard.ShowsPage(page));
            // The Quit button, WM_CLOSE, the close box, system menu or Alt+F4,
            // and Windows shutting down.
            for (const char* way : {"click", "close", "closebox", "endsession"}) {
                EXPECT_TRUE(AskToLeave(wizard, way, "No")) << way << " on page " << page;
                EXPECT_EQ(wine.Ui({"gone", kConfirmation}), 0);
                EXPECT_TRUE(wizard.ShowsPage(page)) << way << " on page " << page;
            }
            if (page < 2) {
                ASSERT_EQ(wizard.Do("click", "Next >"), 0);
            }
        }
        ASSERT_EQ(wizard.Do("click", "< Previous"), 0);
        EXPECT_TRUE(wizard.ShowsPage(1));
        ASSERT_EQ(wizard.Do("click", "Next >"), 0);
        ASSERT_TRUE(wizard.ShowsPage(2));
        EXPECT_TRUE(AskToLeave(wizard, "click", "Yes", "cancel-question"));
        EXPECT_EQ(wizard.Ended(), 0);
    }
    for (const char* way : {"close", "closebox", "endsession"}) {
        WizardSession wizard(wine);
        ASSERT_TRUE(wizard.ShowsPage(0));
        ASSERT_EQ(wizard.Do("click", "Next >"), 0);
        ASSERT_TRUE(wizard.ShowsPage(1));
        EXPECT_TRUE(AskToLeave(wizard, way, "Yes")) << way;
        EXPECT_EQ(wizard.Ended(), 0) << way;
    }
}

TEST(WizardUnderWine, ADriveWithoutAMediumHoldsNextBackUntilAnotherDriveOpens) {
    SKIP_UNLESS_BUILD_RUNS();
    WinePrefix wine;
    wine.AddDrive("e:", "/nonexistent/strumbolt-cd-medium", "cdrom");
    WizardSession wizard(wine);
    ASSERT_TRUE(wizard.ShowsPage(0));
    ASSERT_EQ(wizard.Do("click", "Next >"), 0);
    ASSERT_TRUE(wizard.ShowsPage(1));
    ASSERT_EQ(wizard.Do("click", "Next >"), 0);
    ASSERT_TRUE(wizard.ShowsPage(2));
    std::string lists;

    ASSERT_EQ(wizard.Do("select", "e:"), 0);
    EXPECT_TRUE(Contains(wizard.Text(kSetupTitle), "The device is not ready."));
    wizard.Capture("drive-not-ready");
    ASSERT_EQ(wizard.DoOn(kSetupTitle, "click", "OK"), 0);
    ASSERT_EQ(wine.Ui({"gone", kSetupTitle}), 0);
    EXPECT_TRUE(wizard.Shows("enabled", "Next >", "0\n"));
    // The lists disagree: the empty drive, the folder opened before.
    wizard.Do("lists", "", &lists);
    EXPECT_TRUE(Contains(lists, "drop-down: e:\n")) << lists;
    EXPECT_TRUE(Contains(lists, "list: " + ProgramFilesFolder().substr(3) + "\n")) << lists;

    ASSERT_EQ(wizard.Do("select", "c:"), 0);
    EXPECT_TRUE(wizard.Shows("enabled", "Next >", "1\n"));
    EXPECT_EQ(wine.Ui({"gone", kSetupTitle}), 0);
    EXPECT_TRUE(AskToLeave(wizard, "click", "Yes"));
    EXPECT_EQ(wizard.Ended(), 0);
}

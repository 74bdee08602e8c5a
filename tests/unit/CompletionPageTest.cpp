// The completion page never claims a success the install run did not have:
// what failed is named first, and the page is worded to match.
#include <gtest/gtest.h>

#include "FailureReport.h"
#include "WizardBench.h"

using namespace wizardtest;

namespace {

// Checks how failed items are reported, first as text and then through the wizard. Failed makes
// numbered copy failures, so a path such as C:\f16 tells which item was named or left out, and
// Lines counts the report's line breaks. The last test makes one file's copy fail, plays the
// wizard through the install, and checks the message box and the wording of the page that follows.
InstallFailures Failed(int count) {
    InstallFailures failures;
    for (int i = 1; i <= count; ++i)
        failures.push_back({FailureKind::Copy, "C:\\f" + std::to_string(i), "denied"});
    return failures;
}

int Lines(const std::string& text) {
    int lines = 0;
    // Stepping two characters past each break keeps the search from finding the same one forever.
    // Text after the last break is not counted.
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    return lines;
}

}  // namespace

TEST(FailureReport, NamesFifteenItemsThenCountsTheRest) {
    struct Case {
        int failures;
        int named;
        std::string tail;
    };
    for (const Case& c : {Case{1, 1, "C:\\f1: denied"}, Case{15, 15, "C:\\f15: denied"},
                          Case{16, 15, "and 1 more"}, Case{40, 15, "and 25 more"}}) {
        SCOPED_TRACE(c.failures);
        const std::string text = DescribeFailures(Failed(c.failures));
        EXPECT_EQ(text.rfind("Some items could not be installed:\r\n", 0), 0u) << text;
        // One failure wants two breaks, one more than a heading and an item need; 16 failures want
        // 1 + 15 + 1 = 17.
        EXPECT_EQ(Lines(text), 1 + c.named + (c.failures > c.named ? 1 : 0)) << text;
        EXPECT_EQ(text.substr(text.size() - c.tail.size()), c.tail) << text;
        EXPECT_EQ(text.find("C:\\f16:"), std::string::npos) << text;
    }
}

TEST(CompletionPage, AFailedItemIsNamedBeforeThePageWhichSaysSo) {
    WizardBench bench([](platform::sim::SimMachine& sim) {
        sim.GetFaults().Add(platform::sim::FaultRule::Of("Copy")
                                .OnPath("Strumbolt 3.6\\sb360.exe")
                                .Throwing(platform::ErrorKind::AccessDenied));
    });
    bench.sim.Dialogs().AnswerMsgBox(platform::kIdOk);
    bench.Play({Click("cmdNext", 0), Click("cmdNext", 1), Click("cmdNext", 2)});

    ASSERT_EQ(bench.Boxes().size(), 1u);
    const auto box = bench.Boxes()[0];
    EXPECT_EQ(box.style, 48);
    EXPECT_EQ(box.title, "Strumbolt 3.6 Setup");
    EXPECT_NE(box.text.find("C:\\Program Files\\Strumbolt 3.6\\sb360.exe"), std::string::npos)
        << box.text;
    EXPECT_EQ(bench.VisiblePage(), 4);
    EXPECT_EQ(bench.Form().Get<platform::Label>("lblInstall", 20).Caption(),
              "Strumbolt has been installed, but some items could not be installed. Would you "
              "like to launch it now?");
}

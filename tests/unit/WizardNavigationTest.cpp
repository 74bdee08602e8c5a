// The wizard's page moves, the cancel question on Quit and on close, the
// empty-path error and the two answers of the completion page.
#include <gtest/gtest.h>

#include <optional>

#include "WizardBench.h"

using namespace wizardtest;

namespace {

// Both the Quit button and the close box must raise this same text, so the tests for either
// compare with it.
constexpr const char* kCancelQuestion = "Are you sure you want to cancel setup?";

// One scripted walk from a fresh wizard, which opens on page 0, and the page it must end on. The
// index in each click is the page that button sits on, so the clicks must follow the pages in
// order.
struct Move {
    std::vector<std::function<void(HeadlessForm&)>> actions;
    int page;
};

}  // namespace

// Each walk is checked against three things that have to move together: the visible page, the bold
// label and the arrow. The fifth walk, for example, goes 0, 1, 2 and back to 1, so page 1 must
// show, the bold list must be exactly {1} and the arrow must be level with label 1.
TEST(WizardNavigation, EachMoveShowsOnePageWithItsBoldStepAndTheArrowBesideIt) {
    const std::vector<Move> moves = {
        {{}, 0},
        {{Click("cmdNext", 0)}, 1},
        {{Click("cmdNext", 0), Click("cmdNext", 1)}, 2},
        {{Click("cmdNext", 0), Click("cmdPrev", 1)}, 0},
        {{Click("cmdNext", 0), Click("cmdNext", 1), Click("cmdPrev", 2)}, 1},
        {{Click("cmdNext", 0), Click("cmdNext", 1), Click("cmdPrev", 2), Click("cmdPrev", 1)}, 0},
    };
    for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE("move " + std::to_string(i));
        // A new bench per walk, since Play finishes by hiding the window and the next walk has to
        // start from page 0.
        WizardBench bench;
        // False means the window was left by Play's own last action, not by the program ending.
        EXPECT_FALSE(bench.Play(moves[i].actions));
        EXPECT_EQ(bench.VisiblePage(), moves[i].page);
        // Comparing the whole list also catches an old step left bold beside the new one.
        EXPECT_EQ(bench.BoldSteps(), std::vector<int>{moves[i].page});
        EXPECT_EQ(bench.ArrowTop(), bench.StepTop(moves[i].page));
        EXPECT_TRUE(bench.Boxes().empty());
    }
}

TEST(WizardNavigation, PreviousIsDisabledOnTheFirstPage) {
    WizardBench bench;
    // The scripted click itself throws on a button the user could not press. Play catches just
    // ProgramEnded, so the ScriptError reaches this check.
    EXPECT_THROW(bench.Play({Click("cmdPrev", 0)}), platform::sim::ScriptError);
}

TEST(WizardNavigation, QuitAndCloseAskOnEveryPageAndOnlyYesEnds) {
    using Action = std::function<void(HeadlessForm&)>;
    // Indexed by page: entry n holds the clicks that lead from page 0 to page n.
    const std::vector<Action> toPage[] = {
        {},
        {Click("cmdNext", 0)},
        {Click("cmdNext", 0), Click("cmdNext", 1)},
    };
    for (int page = 0; page < 3; ++page) {
        for (const bool viaClose : {false, true}) {
            SCOPED_TRACE("page " + std::to_string(page) + (viaClose ? " close box" : " Quit"));
            // The two lambdas have different types, so both arms are wrapped in Action to give the
            // conditional one common type.
            const Action leave = viaClose ? Action(Close()) : Action(Click("cmdQuit", page));

            WizardBench stays;
            // Answers are queued before Play, because the question comes up while Play is still
            // running.
            stays.sim.Dialogs().AnswerMsgBox(platform::kIdNo);
            std::vector<Action> actions = toPage[page];
            actions.push_back(leave);
            // Play takes its actions by value, so the same list can be played again on the second
            // bench below.
            EXPECT_FALSE(stays.Play(actions));
            EXPECT_EQ(stays.VisiblePage(), page);
            EXPECT_FALSE(stays.sim.Program().Ended());
            ASSERT_EQ(stays.Boxes().size(), 1u);
            EXPECT_EQ(stays.Boxes()[0].text, kCancelQuestion);
            EXPECT_EQ(stays.Boxes()[0].style, 36);
            EXPECT_EQ(stays.Boxes()[0].title, "Confirmation Required");

            // The Yes answer needs its own wizard, as the first one has already been played and
            // its window hidden.
            WizardBench ends;
            ends.sim.Dialogs().AnswerMsgBox(platform::kIdYes);
            EXPECT_TRUE(ends.Play(actions));
            EXPECT_TRUE(ends.sim.Program().Ended());
        }
    }
}

TEST(WizardNavigation, NextWithAnEmptyPathReturnsToTheOptionsWithAnError) {
    // No default folder, and a process folder the list cannot show.
    WizardBench bench([](platform::sim::SimMachine& sim) {
        // This runs before the wizard is constructed, so the changed registry value is already
        // there when its window is made.
        sim.Registry().SetValue(platform::kHkeyLocalMachine,
                                platform::sim::SimMachine::kCurrentVersionKey, "ProgramFilesDir",
                                {platform::kRegSz, {}});
        sim.Files().SetOwnFolder("");
    });
    bench.sim.Dialogs().AnswerMsgBox(platform::kIdOk);
    ASSERT_FALSE(bench.Play({Click("cmdNext", 0), Click("cmdNext", 1), Click("cmdNext", 2)}));

    EXPECT_EQ(bench.VisiblePage(), 2);
    EXPECT_EQ(bench.BoldSteps(), std::vector<int>{2});
    EXPECT_EQ(bench.ArrowTop(), bench.StepTop(2));
    ASSERT_EQ(bench.Boxes().size(), 1u);
    EXPECT_EQ(bench.Boxes()[0].text, "Please specify a directory to install to.");
    EXPECT_EQ(bench.Boxes()[0].style, 48);
    EXPECT_EQ(bench.Boxes()[0].title, "Error");
    // The refused Next must also leave the disk alone: the usual default folder has not been
    // created.
    EXPECT_FALSE(bench.sim.Files().Inspect("C:\\Program Files\\Strumbolt 3.6").exists);
}

TEST(WizardNavigation, NextOnTheOptionsInstallsAndNoOnTheCompletionPageEndsWithoutAQuestion) {
    WizardBench bench;
    bool onCompletionPage = false;
    // The page is read by an action in the middle of the script, because the click after it ends
    // the program. On page 4 cmdNext is the No answer and cmdPrev the Yes.
    EXPECT_TRUE(bench.Play({Click("cmdNext", 0), Click("cmdNext", 1), Click("cmdNext", 2),
                            [&](HeadlessForm&) { onCompletionPage = bench.VisiblePage() == 4; },
                            Click("cmdNext", 4)}));
    EXPECT_TRUE(onCompletionPage);
    EXPECT_EQ(bench.Wizard().InstallDir, "C:\\Program Files\\Strumbolt 3.6");
    EXPECT_FALSE(bench.Form().Get<platform::CommandButton>("cmdPrev", 3).Visible());
    EXPECT_EQ(bench.Form().Get<platform::Label>("lblInstall", 20).Caption(),
              "Strumbolt has been successfully installed. Would you like to launch it now?");
    EXPECT_TRUE(bench.Boxes().empty());
    EXPECT_TRUE(bench.sim.Shell().Executed().empty());
}

// The run held still at its first copy: the Installing page offers no way on
// or back while it runs.
TEST(WizardNavigation, TheInstallingPageHasNeitherNextNorPreviousDuringTheRun) {
    WizardBench bench;
    // The rule ends the program at the first Copy, so Play returns true and the controls keep the
    // state they had while the installation was running.
    bench.sim.GetFaults().Add(platform::sim::FaultRule::Of("Copy").OnNth(1).Killing());
    EXPECT_TRUE(bench.Play({Click("cmdNext", 0), Click("cmdNext", 1), Click("cmdNext", 2)}));
    EXPECT_EQ(bench.VisiblePage(), 3);
    EXPECT_FALSE(bench.Form().Get<platform::CommandButton>("cmdNext", 3).Enabled());
    EXPECT_FALSE(bench.Form().Get<platform::CommandButton>("cmdPrev", 3).Visible());
}

// Elevated, or running as another user than the desktop's (whose name was
// typed at the elevation prompt), the setup program has the desktop's shell
// start the program, so that it runs as the user. Only the desktop's own user
// starts it itself where that cannot be had; another user's setup program
// starts nothing and says how to start it.
TEST(WizardNavigation, YesLaunchesTheProgramShownNormallyInItsFolderAsTheDesktopsUserAndEnds) {
    const struct {
        const char* what;
        bool elevated;
        bool desktopUser;
        bool desktopShell;
        bool desktopCallFails;
        // True means started through the desktop's shell, false started by the setup program
        // itself. With a desktop shell at hand, the desktop's own user gets true when elevated but
        // false when not, while another user gets true either way.
        std::optional<bool> fromDesktop;  // nullopt: nothing started
    } cases[] = {
        {"elevated, with a desktop shell", true, true, true, false, true},
        {"elevated, without a desktop shell", true, true, false, false, false},
        {"not elevated", false, true, true, false, false},
        {"elevated, the desktop shell's call failing", true, true, true, true, false},
        {"another user, elevated, with a desktop shell", true, false, true, false, true},
        {"another user, elevated, without a desktop shell", true, false, false, false,
         std::nullopt},
        {"another user, elevated, the desktop shell's call failing", true, false, true, true,
         std::nullopt},
        {"another user, not elevated, with a desktop shell", false, false, true, false, true},
        {"another user, not elevated, without a desktop shell", false, false, false, false,
         std::nullopt},
    };
    const std::string program = "C:\\Program Files\\Strumbolt 3.6\\sb360.exe";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WizardBench bench;
        // These are set after the wizard is made, so the launch has to go by the state found
        // later, not by one remembered from construction.
        bench.sim.Program().SetElevated(c.elevated);
        bench.sim.Program().SetDesktopUser(c.desktopUser);
        bench.sim.Shell().SetDesktopShell(c.desktopShell);
        // A desktop shell that is present but fails must lead to the same outcome as having none:
        // false for the desktop's user, nullopt for another.
        if (c.desktopCallFails)
            bench.sim.GetFaults().Add(platform::sim::FaultRule::Of("ShellExecuteFromDesktop"));
        // Queued for every case, though a box is expected just where nothing is started; the other
        // cases leave the answer unused.
        bench.sim.Dialogs().AnswerMsgBox(platform::kIdOk);
        EXPECT_TRUE(bench.Play(
            {Click("cmdNext", 0), Click("cmdNext", 1), Click("cmdNext", 2), Click("cmdPrev", 4)}));
        EXPECT_TRUE(bench.sim.Program().Ended());
        // This tests whether the optional is empty, not the bool in it: a case holding false goes
        // on to the launch checks below.
        if (!c.fromDesktop) {
            EXPECT_TRUE(bench.sim.Shell().Executed().empty());
            ASSERT_EQ(bench.Boxes().size(), 1u);
            // Boxes() returns a new vector on each call, so the box is copied; a reference into
            // that temporary would dangle.
            const auto box = bench.Boxes()[0];
            EXPECT_EQ(box.text,
                      "The setup program runs as another user, so it did not start Strumbolt 3.6 "
                      "for you. Start it from its shortcut on the desktop or in the Start menu, "
                      "or open " +
                          program + ".");
            EXPECT_EQ(box.style, platform::kMbOk + platform::kMbInformation);
            continue;
        }
        EXPECT_TRUE(bench.Boxes().empty());
        ASSERT_EQ(bench.sim.Shell().Executed().size(), 1u);
        const auto& launch = bench.sim.Shell().Executed()[0];
        EXPECT_EQ(launch.fromDesktop, *c.fromDesktop);
        // A launch through the desktop's shell carries no owner window, while a direct one is
        // owned by the wizard's form.
        EXPECT_EQ(launch.owner, *c.fromDesktop ? 0 : bench.Form().Handle());
        EXPECT_EQ(launch.verb, "open");
        EXPECT_EQ(launch.file, program);
        EXPECT_EQ(launch.parameters, "");
        EXPECT_EQ(launch.directory, "C:\\Program Files\\Strumbolt 3.6");
        EXPECT_EQ(launch.showCommand, platform::kSwShowNormal);
    }
}

// The close box differs here from the No button, which ends the program from this same page
// without asking. Answering No to the question must leave the completion page showing.
TEST(WizardNavigation, CloseOnTheCompletionPageStillAsks) {
    WizardBench bench;
    bench.sim.Dialogs().AnswerMsgBox(platform::kIdNo);
    EXPECT_FALSE(
        bench.Play({Click("cmdNext", 0), Click("cmdNext", 1), Click("cmdNext", 2), Close()}));
    EXPECT_EQ(bench.VisiblePage(), 4);
    ASSERT_EQ(bench.Boxes().size(), 1u);
    EXPECT_EQ(bench.Boxes()[0].text, kCancelQuestion);
}

// The benches' last check: a bench that ends with an error a handler let
// escape fails, though every check the test made passed.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "InstallTestMachine.h"
#include "WizardBench.h"

namespace {

using platform::sim::FaultRule;
using platform::sim::HeadlessForm;
using wizardtest::Click;

// To the options page, where the system install's prompt fails inside the
// option's click handler; the error box is answered, then the window left.
void LeaveAHandlerError(platform::sim::SimMachine& sim, platform::Form& wizard) {
    sim.GetFaults().Add(FaultRule::Of("InputBox"));
    sim.Dialogs().AnswerMsgBox(platform::kIdOk);
    for (auto action : {Click("cmdNext", 0), Click("cmdNext", 1), Click("chkOption", 3)})
        sim.Toolkit().QueueUserAction(action);
    sim.Toolkit().QueueUserAction([](HeadlessForm& form) { form.SetVisible(false); });
    wizard.ShowModal(nullptr);
}

TEST(BenchVerdict, ABenchLeftWithAHandlerErrorFails) {
    EXPECT_NONFATAL_FAILURE(
        {
            wizardtest::WizardBench bench;
            LeaveAHandlerError(bench.sim, bench.Form());
        },
        "handlers let errors escape");
    EXPECT_NONFATAL_FAILURE(
        {
            installtest::InstallBench bench;
            LeaveAHandlerError(bench.sim, bench.form->Form());
        },
        "handlers let errors escape");
}

TEST(BenchVerdict, ABenchWhoseTestTookTheHandlerErrorPasses) {
    wizardtest::WizardBench bench;
    LeaveAHandlerError(bench.sim, bench.Form());
    EXPECT_EQ(bench.sim.Toolkit().TakeCaughtErrors().size(), 1u);
}

}  // namespace

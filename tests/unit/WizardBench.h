// The wizard on a simulated machine, played by a scripted user: actions run
// while the window waits, and the test looks at what the user would see.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CaughtHandlerErrors.h"
#include "InstallTestMachine.h"
#include "frmMain.h"
#include "platform/Controls.h"
#include "platform/sim/HeadlessForm.h"
#include "platform/sim/SimMachine.h"

namespace wizardtest {

using platform::sim::HeadlessForm;

class WizardBench {
  public:
    // `prepare` sets the machine up before the wizard's window is made.
    explicit WizardBench(const std::function<void(platform::sim::SimMachine&)>& prepare = {}) {
        installtest::LayOutPackage(sim);
        installtest::DigestPackage(sim.Files(), package_);
        if (prepare) prepare(sim);
        wizard_ = std::make_unique<frmMain>(sim.Machine(), package_.Check());
    }
    ~WizardBench() { EXPECT_TRUE(NoHandlerErrorCaught(sim.Toolkit().CaughtErrors())); }

    // Runs the user's actions in order, then leaves the window. True when
    // the program ended on its own on the way.
    bool Play(std::vector<std::function<void(HeadlessForm&)>> actions) {
        for (auto& action : actions) sim.Toolkit().QueueUserAction(std::move(action));
        sim.Toolkit().QueueUserAction([](HeadlessForm& form) { form.SetVisible(false); });
        try {
            wizard_->Form().ShowModal(nullptr);
        } catch (const platform::ProgramEnded&) {
            return true;
        }
        return false;
    }

    frmMain& Wizard() { return *wizard_; }
    platform::Form& Form() { return wizard_->Form(); }

    // The one page shown; -1 when none or several are.
    int VisiblePage() {
        int shown = -1;
        for (int page = 0; page < Form().Count("picInstall"); ++page) {
            if (!Form().Get<platform::PictureBox>("picInstall", page).Visible()) continue;
            if (shown >= 0) return -1;
            shown = page;
        }
        return shown;
    }

    // The bold step labels 0 to 4.
    std::vector<int> BoldSteps() {
        std::vector<int> bold;
        for (int step = 0; step <= 4; ++step)
            if (Form().Get<platform::Label>("lblInstall", step).Bold()) bold.push_back(step);
        return bold;
    }

    int ArrowTop() { return Form().Find("Image2").Top(); }
    int StepTop(int step) { return Form().Find("lblInstall", step).Top(); }
    platform::CheckBox& Option(int index) {
        return Form().Get<platform::CheckBox>("chkOption", index);
    }
    std::vector<platform::sim::ShownBox> Boxes() { return sim.Dialogs().Shown(); }

    platform::sim::SimMachine sim;

  private:
    PackageTable package_;
    std::unique_ptr<frmMain> wizard_;
};

inline auto Click(const std::string& name, int index = -1) {
    return [=](HeadlessForm& form) { form.UserClick(name, index); };
}
inline auto Close() {
    return [](HeadlessForm& form) { form.UserClose(); };
}

}  // namespace wizardtest

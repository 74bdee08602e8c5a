// The wizard's side of the install run: what the options page holds goes in,
// the Installing page shows the progress, and the completion page tells what
// could not be done.
#include "FailureReport.h"
#include "InstallRun.h"
#include "PackageLayout.h"
#include "SetupTitle.h"
#include "frmMain.h"

namespace {

class WizardProgress : public InstallProgress {
  public:
    explicit WizardProgress(frmMain& wizard) : wizard_(wizard) {}
    void Status(std::int16_t step, const std::string& text) override {
        wizard_.SetProgress(step, text);
    }
    std::string UninstallerFolder() override { return wizard_.HackdestinationDirectory(); }

  private:
    frmMain& wizard_;
};

}  // namespace

void frmMain::RunInstall() {
    Failures.clear();
    StepRunner run(Failures);
    run.Run([&] { controls_.cmdNext[3].SetEnabled(false); });
    run.Run([&] { controls_.cmdPrev[3].SetVisible(false); });
    // Without the chosen folder the run goes on in the one it had, so the user
    // must hear of it.
    run.Run(FailureKind::Copy, "the installation folder",
            [&] { InstallDir = controls_.Dir2.Path() + layout::kInstallFolder; });

    InstallRequest request;
    request.installDir = InstallDir;
    request.samples = OptionChecked(0);
    request.shortcuts = OptionChecked(1);
    request.association = OptionChecked(2);
    request.systemInstall = OptionChecked(3);
    request.systemFolder = SystemFolder;
    request.owner = form_->Handle();
    request.package = package_;
    WizardProgress progress(*this);
    Failures = InstallRun(machine_, progress, std::move(request), std::move(Failures)).Run();

    run.Run([&] { controls_.cmdNext[3].SetEnabled(true); });
    run.Run([&] { ReportFailures(); });
    run.Run([&] { cmdNext_Click(3); });
}

// The completion page never claims a success the run did not have.
void frmMain::ReportFailures() {
    if (Failures.empty()) return;
    machine_.dialogs.MsgBox(DescribeFailures(Failures), platform::kMbOk + platform::kMbExclamation,
                            kSetupTitle);
    controls_.lblInstall[20].SetCaption(
        "Strumbolt has been installed, but some items could not be installed. Would you like "
        "to launch it now?");
}

bool frmMain::OptionChecked(int index) {
    bool checked = index != 3;
    StepRunner(Failures).Run([&] {
        const int value = controls_.chkOption[index].Value();
        // "Register Dependencies" counts any non-zero value; the others only "checked".
        checked = index == 3 ? value != 0 : value == 1;
    });
    return checked;
}

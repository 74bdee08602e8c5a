// The wizard's page moves, its Next, Previous and Quit buttons, the close
// request and the two answers of the completion page.
#include <string>

#include "PackageLayout.h"
#include "SetupTitle.h"
#include "SkipOnError.h"
#include "frmMain.h"

namespace {

constexpr int kCompletionPage = 4;
constexpr const char* kCancelQuestion = "Are you sure you want to cancel setup?";

}  // namespace

void frmMain::HideAllPages() {
    for (int page = 0; page < frmMainControls::kPages; ++page)
        controls_.picInstall[page].SetVisible(false);
}

void frmMain::MovePage(int from, int to) {
    HideAllPages();
    controls_.picInstall[to].SetVisible(true);
    controls_.lblInstall[from].SetBold(false);
    auto& step = controls_.lblInstall[to];
    step.SetBold(true);
    controls_.Image2.SetTop(step.Top());
}

void frmMain::cmdNext_Click(int index) {
    // "No" on the completion page.
    if (index == kCompletionPage) machine_.program.EndProgram();
    MovePage(index, index + 1);
    if (index != 2) return;
    if (!controls_.Dir2.Path().empty()) {
        RunInstall();
        return;
    }
    MovePage(3, 2);
    machine_.dialogs.MsgBox("Please specify a directory to install to.",
                            platform::kMbOk + platform::kMbExclamation, "Error");
}

void frmMain::cmdPrev_Click(int index) {
    // "Yes" on the completion page.
    if (index == kCompletionPage) Launch();
    MovePage(index, index - 1);
}

// Shown normally and started in its own folder, so that the program does not
// come up hidden or run in the package folder. An elevated setup program, or
// one that runs as another user than the desktop's (whose name was typed at
// the elevation prompt), hands the start to the desktop's shell, so that the
// program and whatever it opens run as the user, not as administrator. Only
// the desktop's own user starts it itself where that cannot be had; another
// user's setup program tells the user how to start it instead.
void frmMain::Launch() {
    const std::string program = InstallDir + "\\" + layout::kProgram;
    auto& shell = machine_.shell;
    auto& running = machine_.program;
    const bool desktopUser = running.RunsAsDesktopUser();
    const bool startedByDesktop = (running.RunsElevated() || !desktopUser) &&
                                  shell.ShellExecuteFromDesktop("open", program, "", InstallDir,
                                                                platform::kSwShowNormal) >= 0;
    if (!startedByDesktop && desktopUser) {
        shell.ShellExecuteA(form_->Handle(), "open", program, "", InstallDir,
                            platform::kSwShowNormal);
    } else if (!startedByDesktop) {
        SkipOnError([&] {
            machine_.dialogs.MsgBox(
                "The setup program runs as another user, so it did not start Strumbolt 3.6 for "
                "you. Start it from its shortcut on the desktop or in the Start menu, or open " +
                    program + ".",
                platform::kMbOk + platform::kMbInformation, kSetupTitle);
        });
    }
    running.EndProgram();
}

bool frmMain::ConfirmCancel() {
    return machine_.dialogs.MsgBox(kCancelQuestion, platform::kMbYesNo + platform::kMbQuestion,
                                   "Confirmation Required") == platform::kIdYes;
}

void frmMain::cmdQuit_Click(int) {
    if (ConfirmCancel()) machine_.program.EndProgram();
}

void frmMain::Form_Unload(bool& cancel) {
    if (ConfirmCancel()) machine_.program.EndProgram();
    cancel = true;
}

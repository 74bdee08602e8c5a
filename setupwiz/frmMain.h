// The wizard window: its controls, the state the wizard shares (InstallDir,
// SystemFolder, the failures of the run), its event handlers, and its side of
// the install run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "InstallFailures.h"
#include "PackageDigests.h"
#include "frmMainControls.h"
#include "platform/Machine.h"

class frmMain {
  public:
    // `package`: what the package's files must be to be installed.
    // Throws PlatformError naming a control missing from the window's table.
    frmMain(platform::Machine& machine, PackageCheck package);

    platform::Machine& Machine() { return machine_; }
    platform::Form& Form() { return *form_; }

    // The installation folder: the default folder at load, then the chosen
    // folder + "\Strumbolt 3.6" once the run starts.
    std::string InstallDir;
    // The Windows system folder as the user typed it; "" when not given.
    std::string SystemFolder;
    // What the last run could not do, for the completion page.
    InstallFailures Failures;

    // The whole installation from what the options page holds, one
    // synchronous pass that skips failing steps; ends on the completion page.
    void RunInstall();
    // Moves the progress fill to step / 85 of the frame and shows text + "...".
    void SetProgress(std::int16_t step, const std::string& text);
    // InstallDir up to its last backslash: the folder that receives the
    // uninstaller. Throws PlatformError when InstallDir holds no backslash.
    std::string HackdestinationDirectory();

    // Event handlers; a button's index is its page.
    void Form_Load();
    void Form_Unload(bool& cancel);
    void cmdNext_Click(int index);
    void cmdPrev_Click(int index);
    void cmdQuit_Click(int index);
    void Drive2_Change();
    void chkOption_Click(int index);

  private:
    void HideAllPages();
    void MovePage(int from, int to);
    // The cancel question; true when the user answered Yes.
    bool ConfirmCancel();
    void Launch();
    // Takes the system folder from the user: "" when cancelled or not a folder.
    std::string AskSystemFolder();
    // Before the completion page: names what failed and words the page to match.
    void ReportFailures();

    // An option as the run reads it; a box that cannot be read counts as
    // checked, but for option 3 as clear.
    bool OptionChecked(int index);

    platform::Machine& machine_;
    const PackageCheck package_;
    std::unique_ptr<platform::Form> form_;
    frmMainControls controls_;
    // The status text last set, to tell a new step from a move of the bar.
    std::string statusText_;
};

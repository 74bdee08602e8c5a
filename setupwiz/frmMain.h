// The wizard window: its controls, the state the wizard shares (InstallDir,
// SystemFolder, the failures of the run), the install run and its helpers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "InstallFailures.h"
#include "platform/Machine.h"

class StepRunner;

class frmMain {
  public:
    explicit frmMain(platform::Machine& machine);

    platform::Machine& Machine() { return machine_; }
    platform::Form& Form() { return *form_; }

    // The installation folder; the run sets it to the chosen folder + "\Strumbolt 3.6".
    std::string InstallDir;
    // The Windows system folder as the user typed it; "" when not given.
    std::string SystemFolder;
    // What the last run could not do, for the completion page.
    InstallFailures Failures;

    // The whole installation, one synchronous pass that skips failing steps;
    // ends on the completion page.
    void RunInstall();
    // Moves the progress fill to step / 85 of the frame and shows text + "...".
    void SetProgress(std::int16_t step, const std::string& text);
    // InstallDir up to its last backslash: the folder that receives the
    // uninstaller. Throws PlatformError when InstallDir holds no backslash.
    std::string HackdestinationDirectory();
    // The Next button of page `index`.
    void NextAction(int index);

  private:
    bool OptionChecked(int index);
    void Status(StepRunner& run, std::int16_t step, const std::string& text);
    void CopyLessonsAndProgram(StepRunner& run, const std::string& packageDir);
    void InstallComponentsPrivately(StepRunner& run, const std::string& packageDir);
    void InstallComponentsIntoSystem(StepRunner& run, const std::string& packageDir);
    void CopySamples(StepRunner& run, const std::string& packageDir);
    void CreateShortcuts(StepRunner& run);
    void ShowPage(int index);

    platform::Machine& machine_;
    std::unique_ptr<platform::Form> form_;
};

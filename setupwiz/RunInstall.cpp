// The install run: one fixed sequence of steps on the GUI thread; a failing
// step is skipped, and what the user must know of is listed in Failures.
#include <string>

#include "FailureReport.h"
#include "Module1.h"
#include "PackageLayout.h"
#include "SpecialFolders.h"
#include "StepRunner.h"
#include "frmMain.h"
#include "modSB35INSTALL.h"

void frmMain::RunInstall() {
    Failures.clear();
    StepRunner run(Failures);
    auto& files = machine_.files;

    run.Run([&] { form_->Get<platform::CommandButton>("cmdNext", 3).SetEnabled(false); });
    run.Run([&] { form_->Get<platform::CommandButton>("cmdPrev", 3).SetVisible(false); });
    Status(run, 1, "Getting Ready");

    std::string packageDir;
    run.Run([&] { packageDir = files.OwnFolder(); });
    // Without the chosen folder the run goes on in the one it had, so the user
    // must hear of it.
    run.Run(FailureKind::Copy, "the installation folder", [&] {
        InstallDir = form_->Get<platform::DirList>("Dir2").Path() + layout::kInstallFolder;
    });

    Status(run, 3, "Creating Program Directories");
    run.Run([&] { files.MakeDirectory(InstallDir); });
    if (OptionChecked(0)) {
        Status(run, 6, "Creating Additional Program Directories");
        run.Run([&] { files.MakeDirectory(InstallDir + layout::kSampleMusicFolder); });
        run.Run([&] { files.MakeDirectory(InstallDir + layout::kSampleDrumbeatsFolder); });
    }
    run.Run([&] { files.MakeDirectory(InstallDir + layout::kLessonsFolder); });

    CopyLessonsAndProgram(run, packageDir);

    if (OptionChecked(3))
        InstallComponentsIntoSystem(run, packageDir);
    else
        InstallComponentsPrivately(run, packageDir);

    if (OptionChecked(0)) CopySamples(run, packageDir);

    if (OptionChecked(2)) {
        const std::string item = "the .sb4 file type";
        run.Run(FailureKind::Association, item, [&] {
            if (!CreateFileAssociation(machine_.registry, machine_.shell, "sb4",
                                       "Strumbolt 3.6 Music", InstallDir + "\\" + layout::kProgram))
                run.Record(FailureKind::Association, item,
                           "the registry entries could not all be written");
        });
        Status(run, 80, "Creating File Association");
    }

    if (OptionChecked(1)) {
        Status(run, 85, "Creating Shortcuts");
        CreateShortcuts(run);
    }

    run.Run([&] { form_->Get<platform::CommandButton>("cmdNext", 3).SetEnabled(true); });
    run.Run([&] { ReportFailures(); });
    run.Run([&] { cmdNext_Click(3); });
}

// The completion page never claims a success the run did not have.
void frmMain::ReportFailures() {
    if (Failures.empty()) return;
    machine_.dialogs.MsgBox(DescribeFailures(Failures), platform::kMbOk + platform::kMbExclamation,
                            "Strumbolt 3.6 Setup");
    form_->Get<platform::Label>("lblInstall", 20)
        .SetCaption(
            "Strumbolt has been installed, but some items could not be installed. Would you like "
            "to launch it now?");
}

bool frmMain::OptionChecked(int index) {
    // An unreadable value lets the run go on into the step the test guards:
    // the option's own step, but for option 3 the private install.
    bool checked = index != 3;
    StepRunner(Failures).Run([&] {
        const int value = form_->Get<platform::CheckBox>("chkOption", index).Value();
        // "Register Dependencies" counts any non-zero value; the others only "checked".
        checked = index == 3 ? value != 0 : value == 1;
    });
    return checked;
}

void frmMain::Status(StepRunner& run, std::int16_t step, const std::string& text) {
    run.Run([&] { SetProgress(step, text); });
}

// The lessons into the lessons folder and the program with its data files into
// InstallDir, then the uninstaller beside InstallDir.
void frmMain::CopyLessonsAndProgram(StepRunner& run, const std::string& packageDir) {
    auto& files = machine_.files;
    const std::string include = packageDir + layout::kIncludeFolder;

    std::int16_t step = 5;
    for (const char* name : layout::kLessons) {
        const std::string target = InstallDir + layout::kLessonsCopyFolder + name;
        run.Run(FailureKind::Copy, target, [&] { files.Copy(include + name, target); });
        step += 2;
        Status(run, step, "Installing Free Guitar Lessons");
    }

    Status(run, 23, "Installing Program Files");
    for (const auto& file : layout::kProgramFiles) {
        const std::string target = InstallDir + "\\" + file.name;
        run.Run(FailureKind::Copy, target, [&] { files.Copy(include + file.name, target); });
        Status(run, file.statusAfter, "Installing Program Files");
    }

    run.Run(FailureKind::Uninstaller, layout::kUninstaller, [&] {
        files.Copy(include + layout::kUninstaller,
                   HackdestinationDirectory() + "\\" + layout::kUninstaller);
    });
}

void frmMain::InstallComponentsPrivately(StepRunner& run, const std::string& packageDir) {
    Status(run, 32, "Installing Dependencies");
    std::int16_t step = 32;
    for (const auto& component : layout::kComponents) {
        const std::string target = InstallDir + "\\" + component.target;
        run.Run(FailureKind::Component, target,
                [&] { machine_.files.Copy(packageDir + "\\" + component.source, target); });
        Status(run, ++step, "Installing Dependencies");
    }
}

// The tablature and MIDI samples and the drum beats, beat 1 under its own target name.
void frmMain::CopySamples(StepRunner& run, const std::string& packageDir) {
    auto& files = machine_.files;
    const std::string include = packageDir + layout::kIncludeFolder;
    Status(run, 39, "Installing Free Tablature");
    std::int16_t step = 39;
    for (const char* name : layout::kSamples) {
        const std::string target = InstallDir + layout::kSampleMusicFolder + "\\" + name;
        run.Run(FailureKind::Copy, target, [&] { files.Copy(include + name, target); });
        Status(run, ++step, "Installing Free Tablature");
    }
    Status(run, 45, "Installing Free Drum Beats");
    step = 45;
    for (const auto& beat : layout::kBeats) {
        const std::string target = InstallDir + layout::kSampleDrumbeatsFolder + "\\" + beat.target;
        run.Run(FailureKind::Copy, target, [&] { files.Copy(include + beat.source, target); });
        Status(run, ++step, "Installing Free Drum Beats");
    }
    Status(run, 79, "Installing Free Drum Beats");
}

void frmMain::CreateShortcuts(StepRunner& run) {
    const auto owner = form_->Handle();
    auto& shell = machine_.shell;
    run.Run(FailureKind::Shortcut, "Strumbolt 3.6.lnk on the desktop", [&] {
        CreateProgramShortcut(*this, GetSpecialFolderPath(shell, owner, platform::kCsidlDesktop));
    });
    run.Run(FailureKind::Shortcut, "Strumbolt 3.6.lnk in the Start menu", [&] {
        CreateProgramShortcut(*this, GetSpecialFolderPath(shell, owner, platform::kCsidlStartMenu));
    });
    run.Run(FailureKind::Shortcut, "Uninstall Strumbolt.lnk in the Start menu", [&] {
        CreateUninstallShortcut(*this,
                                GetSpecialFolderPath(shell, owner, platform::kCsidlStartMenu));
    });
}

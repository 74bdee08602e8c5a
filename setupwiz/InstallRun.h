// The install run: one fixed sequence of steps on the GUI thread that knows no
// form. It takes what to install as a request, tells its progress through two
// calls, and gives back what it could not do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "InstallFailures.h"
#include "PackageDigests.h"
#include "StepRunner.h"
#include "SystemFileRule.h"
#include "platform/Machine.h"

struct InstallRequest {
    // The chosen folder + "\Strumbolt 3.6".
    std::string installDir;
    bool samples = true;         // option 0
    bool shortcuts = true;       // option 1
    bool association = true;     // option 2
    bool systemInstall = false;  // option 3
    // The Windows system folder as the user typed it.
    std::string systemFolder;
    // The window the special-folder lookups answer to.
    platform::WindowHandle owner = 0;
    // What each package file must be: a file without a digest here is not
    // installed.
    PackageCheck package;
};

class InstallProgress {
  public:
    virtual ~InstallProgress() = default;
    // Step of 85 with its text, as the Installing page shows it.
    virtual void Status(std::int16_t step, const std::string& text) = 0;
    // The folder that receives the uninstaller. Throws PlatformError when
    // there is none.
    virtual std::string UninstallerFolder() = 0;
};

class InstallRun {
  public:
    // `failedSoFar`: what the caller could not do before the run, listed first.
    InstallRun(platform::Machine& machine, InstallProgress& progress, InstallRequest request,
               InstallFailures failedSoFar = {});

    // Runs every step, skipping those that fail; what the user must know of
    // comes back.
    InstallFailures Run();

  private:
    void Status(std::int16_t step, const std::string& text);
    // Copies the package file of that name (as the digests name it) to the
    // target, checked against its digest. Throws PlatformError when the
    // copy fails or the file is not the one this program was built with.
    void CopyFromPackage(const std::string& packageDir, const std::string& name,
                         const std::string& target, bool flushed = false);
    void CopyLessonsAndProgram(const std::string& packageDir);
    void InstallComponentsPrivately(const std::string& packageDir);
    void InstallComponentsIntoSystem(const std::string& packageDir);
    void CopySamples(const std::string& packageDir);
    void CreateShortcuts();

    // The steps of the system install.
    struct SystemFolders {
        std::string system;  // as the user typed it
        std::string backup;
        bool systemFound;
        BackupFolder backupState;
    };
    SystemFolders LookAtSystemFolders();
    SystemFileStanding StandingOf(const std::string& systemFile, const std::string& component);
    std::vector<SystemFileDecision> DecideSystemFiles(const std::string& packageDir,
                                                      const SystemFolders& folders);
    // Returns, by component, whether its system file may be replaced.
    std::vector<bool> CarryOut(const std::string& packageDir, const SystemFolders& folders,
                               const std::vector<SystemFileDecision>& decisions);
    void ReportBackup(const SystemFolders& folders,
                      const std::vector<SystemFileDecision>& decisions,
                      const std::vector<bool>& replaceable);

    platform::Machine& machine_;
    InstallProgress& progress_;
    const InstallRequest request_;
    InstallFailures failures_;
    StepRunner run_{failures_};
};

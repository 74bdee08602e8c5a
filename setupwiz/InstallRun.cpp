// The install run: a failing step is skipped, and what the user must know of
// is listed among the failures it gives back.
#include "InstallRun.h"

#include <utility>

#include "Module1.h"
#include "PackageLayout.h"
#include "SpecialFolders.h"
#include "modSB35INSTALL.h"
#include "platform/PlatformError.h"

// Takes over the failures from before the run, so the list that Run gives back covers both.
InstallRun::InstallRun(platform::Machine& machine, InstallProgress& progress,
                       InstallRequest request, InstallFailures failedSoFar)
    : machine_(machine),
      progress_(progress),
      request_(std::move(request)),
      failures_(std::move(failedSoFar)) {}

// Carries out the steps in a fixed order, folders before the files that go into them. Each step is
// wrapped on its own in run_.Run, so that one failing does not keep the later ones from being
// tried. Calls that pass a kind and an item can be named to the user; those without, such as
// making the folders, have nothing to name.
InstallFailures InstallRun::Run() {
    auto& files = machine_.files;
    const std::string& installDir = request_.installDir;
    Status(1, "Getting Ready");

    std::string packageDir;
    run_.Run([&] { packageDir = files.OwnFolder(); });

    Status(3, "Creating Program Directories");
    run_.Run([&] { files.MakeDirectory(installDir); });
    if (request_.samples) {
        Status(6, "Creating Additional Program Directories");
        run_.Run([&] { files.MakeDirectory(installDir + layout::kSampleMusicFolder); });
        run_.Run([&] { files.MakeDirectory(installDir + layout::kSampleDrumbeatsFolder); });
    }
    run_.Run([&] { files.MakeDirectory(installDir + layout::kLessonsFolder); });

    CopyLessonsAndProgram(packageDir);

    if (request_.systemInstall)
        InstallComponentsIntoSystem(packageDir);
    else
        InstallComponentsPrivately(packageDir);

    if (request_.samples) CopySamples(packageDir);

    if (request_.association) {
        const std::string item = "the .sb4 file type";
        run_.Run(FailureKind::Association, item, [&] {
            // The association can fail in two ways: by an exception, which leaves this lambda, or
            // by returning false, which has to be recorded by hand, under the same kind and item.
            if (!CreateFileAssociation(machine_.registry, machine_.shell, "sb4",
                                       "Strumbolt 3.6 Music", installDir + "\\" + layout::kProgram))
                run_.Record(FailureKind::Association, item,
                            "the registry entries could not all be written");
        });
        Status(80, "Creating File Association");
    }

    if (request_.shortcuts) {
        Status(85, "Creating Shortcuts");
        CreateShortcuts();
    }
    // Moves the list out of the object, so an InstallRun is good for one Run.
    return std::move(failures_);
}

// Reporting progress is wrapped like any other step, so that a failing display does not stop the
// install.
void InstallRun::Status(std::int16_t step, const std::string& text) {
    run_.Run([&] { progress_.Status(step, text); });
}

// The setup program runs elevated and is what the user trusts: a package file
// that someone swapped, or that a bad download or unzip damaged, must not be
// installed in its name, least of all into the system folder.
void InstallRun::CopyFromPackage(const std::string& packageDir, const std::string& name,
                                 const std::string& target, bool flushed) {
    constexpr const char* kNotBuiltWith =
        "the package's file is not the one this setup program was built with";
    constexpr const char* kInUse =
        "the file is in use: close the program that uses it, then run the setup again";
    // The digest is looked up under the same name the source path is built from, including its
    // folder within the package. A name without a digest is refused before any copy starts.
    const platform::FileDigest* expected = FindDigest(request_.package.digests, name);
    if (!expected) throw platform::PlatformError(platform::ErrorKind::NotAsExpected, kNotBuiltWith);
    const std::string source = packageDir + "\\" + name;
    // The check goes along with the copy and digests the bytes as they pass, so no separate read
    // of the file comes before it.
    platform::DigestCheck check(*expected, request_.package.signer);
    try {
        if (flushed)
            machine_.files.CopyFlushed(source, target, &check);
        else
            machine_.files.Copy(source, target, &check);
    } catch (const platform::PlatformError& error) {
        // Two kinds get a text the user can act on and keep their kind; any other error goes on
        // unchanged, so its own reason reaches the failure list.
        if (error.Kind() == platform::ErrorKind::InUse)
            throw platform::PlatformError(error.Kind(), kInUse);
        if (error.Kind() != platform::ErrorKind::NotAsExpected) throw;
        throw platform::PlatformError(error.Kind(), kNotBuiltWith);
    }
}

// The lessons into the lessons folder and the program with its data files into
// the installation folder, then the uninstaller beside it.
void InstallRun::CopyLessonsAndProgram(const std::string& packageDir) {
    const std::string& installDir = request_.installDir;
    const std::string include = layout::kIncludeFolder;

    // The first lesson reports step 7, the second 9, and a ninth would report 23, the value set
    // after the loop; with more lessons the step would run backwards there.
    std::int16_t step = 5;
    for (const char* name : layout::kLessons) {
        // No backslash is added between folder and name here, unlike for the samples, so the
        // folder constant must end with its own.
        const std::string target = installDir + layout::kLessonsCopyFolder + name;
        run_.Run(FailureKind::Copy, target,
                 [&] { CopyFromPackage(packageDir, include + name, target); });
        // Advanced outside the wrapped copy, so a lesson that fails still moves the progress on.
        step += 2;
        Status(step, "Installing Free Guitar Lessons");
    }

    Status(23, "Installing Program Files");
    for (const auto& file : layout::kProgramFiles) {
        const std::string target = installDir + "\\" + file.name;
        run_.Run(FailureKind::Copy, target,
                 [&] { CopyFromPackage(packageDir, include + file.name, target); });
        Status(file.statusAfter, "Installing Program Files");
    }

    // The uninstaller's folder is asked for inside the step, so an error in finding it is listed
    // under the uninstaller too. CreateShortcuts builds its target from the same folder and name;
    // change both together.
    run_.Run(FailureKind::Uninstaller, layout::kUninstaller, [&] {
        CopyFromPackage(packageDir, include + layout::kUninstaller,
                        progress_.UninstallerFolder() + "\\" + layout::kUninstaller);
    });
}

void InstallRun::InstallComponentsPrivately(const std::string& packageDir) {
    Status(32, "Installing Dependencies");
    std::int16_t step = 32;
    // A component's source is relative to the package folder itself, without the include folder
    // that the other copies put in front. Steps count from 33, and a seventh component would reach
    // 39, where the samples begin.
    for (const auto& component : layout::kComponents) {
        const std::string target = request_.installDir + "\\" + component.target;
        run_.Run(FailureKind::Component, target,
                 [&] { CopyFromPackage(packageDir, component.source, target); });
        Status(++step, "Installing Dependencies");
    }
}

// The tablature and MIDI samples and the drum beats, beat 1 under its own target name.
void InstallRun::CopySamples(const std::string& packageDir) {
    const std::string& installDir = request_.installDir;
    const std::string include = layout::kIncludeFolder;
    Status(39, "Installing Free Tablature");
    // The first sample reports 40 and a sixth 45, the value at which the drum beats take over;
    // more samples would overrun it.
    std::int16_t step = 39;
    for (const char* name : layout::kSamples) {
        const std::string target = installDir + layout::kSampleMusicFolder + "\\" + name;
        run_.Run(FailureKind::Copy, target,
                 [&] { CopyFromPackage(packageDir, include + name, target); });
        Status(++step, "Installing Free Tablature");
    }
    Status(45, "Installing Free Drum Beats");
    step = 45;
    // A beat has separate source and target names, so a failure is listed under the installed
    // name, not the package's.
    for (const auto& beat : layout::kBeats) {
        const std::string target = installDir + layout::kSampleDrumbeatsFolder + "\\" + beat.target;
        run_.Run(FailureKind::Copy, target,
                 [&] { CopyFromPackage(packageDir, include + beat.source, target); });
        Status(++step, "Installing Free Drum Beats");
    }
    Status(79, "Installing Free Drum Beats");
}

void InstallRun::CreateShortcuts() {
    auto& shell = machine_.shell;
    auto& scriptHost = machine_.scriptHost;
    // Called inside each shortcut's own step, so a special folder that cannot be found costs only
    // the shortcut that needs it and is listed under that shortcut's name.
    const auto folder = [&](int csidl) {
        return GetSpecialFolderPath(shell, request_.owner, csidl);
    };
    const std::string program = request_.installDir + "\\" + layout::kProgram;
    run_.Run(FailureKind::Shortcut, "Strumbolt 3.6.lnk on the desktop",
             [&] { CreateProgramShortcut(scriptHost, folder(platform::kCsidlDesktop), program); });
    run_.Run(FailureKind::Shortcut, "Strumbolt 3.6.lnk in the Start menu", [&] {
        CreateProgramShortcut(scriptHost, folder(platform::kCsidlStartMenu), program);
    });
    run_.Run(FailureKind::Shortcut, "Uninstall Strumbolt.lnk in the Start menu", [&] {
        CreateUninstallShortcut(scriptHost, folder(platform::kCsidlStartMenu),
                                progress_.UninstallerFolder() + "\\" + layout::kUninstaller);
    });
}

// The setup wizard under wine64, started from the package and driven like a
// user through to an installation: with the defaults, with every option
// cleared into a folder opened in the directory list, without the registry
// value for the default folder, as a system install through the folder
// prompt (with a component of the package changed by one byte, which stays
// out of the system folder), with an uninstaller lengthened behind a
// certificate entry pointed at the added bytes, which is not installed, and
// with a failing item, whose completion page says so and whose "Yes" starts
// the installed program.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "WizardSession.h"
#include "platform/FileDigest.h"

namespace fs = std::filesystem;

namespace {

// Drives the wizard from outside and then reads what it left on disk. A test makes a WinePrefix,
// prepares folders, registry or a copy of the package in it, and then starts a WizardSession,
// because the wizard has to find those changes when it starts. GoToOptions brings it to page 2,
// and the test sets folder and options there, clicks Next, answers the messages and waits for page
// 4. The results are read from the host side through HostPath, which turns a Windows path into one
// std::filesystem can open.
constexpr const char* kPartialSuccess =
    "Strumbolt has been installed, but some items could not be installed. Would you like to "
    "launch it now?";

// Counts regular files directly in the folder, adding each bool as 0 or 1; subfolders are not
// entered. A folder that is not there gives 0, so a count check fails with a number instead of
// directory_iterator throwing.
std::size_t FileCount(const std::string& folder) {
    std::size_t count = 0;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file();
    return count;
}

// Tells whether the box is in the expected state, not whether it is ticked: with checked = false,
// a cleared box gives true.
bool IsChecked(const WizardSession& wizard, const std::string& option, bool checked) {
    return wizard.Shows("checked", option, checked ? "1\n" : "0\n");
}

// Whether a window with that title comes to show the text.
bool Says(const WizardSession& wizard, const std::string& title, const std::string& text) {
    return Eventually([&] { return Contains(wizard.Text(title), text); });
}

// The run's message names the failure; once it is answered, the completion
// page says that some items could not be installed.
void ExpectFailureThenPartialSuccess(const WizardSession& wizard, const std::string& failure) {
    // The result is kept so that OK is clicked just on the expected message. Other windows of the
    // wizard, such as the folder prompt, carry the same title.
    const bool reported = Says(wizard, kSetupTitle, failure);
    EXPECT_TRUE(reported) << wizard.Text(kSetupTitle);
    if (reported) {
        ASSERT_EQ(wizard.DoOn(kSetupTitle, "click", "OK"), 0);
    }
    // A failed ASSERT returns from this function alone, so the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to end the test too.
    ASSERT_TRUE(wizard.ShowsPage(4));
    EXPECT_TRUE(Contains(wizard.Text(), kPartialSuccess)) << wizard.Text();
}

// Next from page 0 to the options page.
void GoToOptions(const WizardSession& wizard, bool capture = false) {
    // Pages 0 and 1 both have a "Next >" button. Waiting for the page before each click keeps the
    // second click from landing on the page that is just being left.
    ASSERT_TRUE(wizard.ShowsPage(0));
    if (capture) wizard.Capture("page0-welcome");
    ASSERT_EQ(wizard.Do("click", "Next >"), 0);
    ASSERT_TRUE(wizard.ShowsPage(1));
    if (capture) wizard.Capture("page1-terms");
    ASSERT_EQ(wizard.Do("click", "Next >"), 0);
    ASSERT_TRUE(wizard.ShowsPage(2));
}

// The program, its data, the lessons and the uninstaller beside the folder.
void ExpectProgramInstalled(const WinePrefix& wine, const std::string& chosen) {
    // The chosen folder is the parent: "C:\Apps" puts the program into "C:\Apps\Strumbolt 3.6",
    // while the uninstaller lies in "C:\Apps" itself.
    const std::string i = wine.HostPath(chosen + "\\Strumbolt 3.6") + "/";
    for (const char* name : {"sb360.exe", "sb3.languagedata", "sb3.websitelinks"})
        EXPECT_TRUE(fs::is_regular_file(i + name)) << name;
    EXPECT_EQ(FileCount(i + "My Guitar Lessons"), 8u);
    // The package's own copy, as a signed release signs it.
    const std::string uninstaller = wine.HostPath(chosen + "\\Uninstall Strumbolt 3.6.exe");
    ASSERT_TRUE(fs::is_regular_file(uninstaller));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binaries into the log on a
    // mismatch.
    EXPECT_TRUE(ReadHostFile(uninstaller) ==
                ReadHostFile(PackageDir() + "/include/Uninstall Strumbolt 3.6.exe"))
        << "the installed uninstaller is not the package's";
}

// Points the image's Certificate Table entry at K bytes appended to it, which
// leaves its digest as it was: PE32 and PE32+ alike.
std::string WithBytesBehindItsCertificateEntry(std::string image, std::uint32_t appended) {
    // Reads a little-endian number from its highest byte down: the bytes 0B 02 give 0x02, then
    // 0x020B. The cast to unsigned char keeps a byte from 0x80 up from being sign-extended over
    // the higher bits, and at() throws if the image is too short.
    const auto le = [&](std::size_t at, int size) {
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(image.at(at + i));
        return value;
    };
    // Writes the lowest byte first, so 4096 (0x1000) becomes 00 10 00 00.
    const auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) image.at(at + i) = static_cast<char>(value >> (8 * i));
    };
    // Offset 0x3C holds the position of the PE signature. The optional header follows the 4-byte
    // signature and the 20-byte file header: with the signature at 0x80 it starts at 0x98.
    const std::size_t optional = le(0x3C, 4) + 24;
    // The magic 0x20B marks PE32+, whose data directories start 112 bytes into the optional
    // header; in PE32 they start at 96.
    const std::size_t directories = le(optional, 2) == 0x20B ? 112 : 96;
    // A directory entry takes 8 bytes and the Certificate Table is entry 4. For a PE32+ image with
    // its optional header at 0x98 this gives 152 + 112 + 32 = 296.
    const std::size_t entry = optional + directories + 8 * 4;
    // Unlike the other directories, this one holds a file offset and not a memory address, so the
    // old file size points exactly at the first appended byte.
    put(entry, static_cast<std::uint32_t>(image.size()));
    put(entry + 4, appended);
    return image + std::string(appended, 'x');
}

// Names are compared with their exact case on a case-sensitive host file system, unlike the
// lookups through FileInAnyCase.
void ExpectComponentsIn(const std::string& hostFolder) {
    for (const char* name : kComponents)
        EXPECT_TRUE(fs::is_regular_file(hostFolder + "/" + name)) << hostFolder << " " << name;
}

}  // namespace

TEST(WizardUnderWine, DefaultInstallThenNoEndsTheProgram) {
    SKIP_UNLESS_BUILD_RUNS();
    WinePrefix wine;
    WizardSession wizard(wine);
    GoToOptions(wizard, true);

    // The defaults: Program Files from the registry, options 1110.
    std::string lists;
    wizard.Do("lists", "", &lists);
    const std::string programFiles = ProgramFilesFolder();
    // The drive and the folder are shown apart, so substr(3) cuts off the drive: "C:\Program
    // Files" is listed as "Program Files".
    EXPECT_TRUE(Contains(lists, "drop-down: c:\n")) << lists;
    EXPECT_TRUE(Contains(lists, "list: " + programFiles.substr(3) + "\n")) << lists;
    for (int option = 0; option < 4; ++option)
        EXPECT_TRUE(IsChecked(wizard, kOptions[option], option < 3)) << option;
    wizard.Capture("page2-options");

    ASSERT_EQ(wizard.Do("click", "Next >"), 0);
    // Page 3 shows while the run goes on. With no message to hold it there, it could be gone
    // before a check, so the test waits straight for page 4.
    ASSERT_TRUE(wizard.ShowsPage(4));
    EXPECT_TRUE(Contains(wizard.Text(), kSuccess)) << wizard.Text();
    wizard.Capture("page4-complete");

    const std::string installDir = programFiles + "\\Strumbolt 3.6";
    const std::string i = wine.HostPath(installDir) + "/";
    ExpectProgramInstalled(wine, programFiles);
    EXPECT_EQ(FileCount(i + "Sample Music"), 5u);
    EXPECT_EQ(FileCount(i + "Sample Drumbeats"), 33u);
    // With the last option clear, the components go beside the program and not into a system
    // folder.
    ExpectComponentsIn(i);

    const std::string program = installDir + "\\sb360.exe";
    // The extension names a document class, and the class holds the open command. Both the program
    // and %1 must be quoted there, since either path may contain spaces.
    EXPECT_TRUE(Contains(wine.RegQuery("HKCR\\.sb4"), "REG_SZ    Strumbolt 3.6 Music.Document"));
    const std::string command =
        wine.RegQuery("HKCR\\Strumbolt 3.6 Music.Document\\shell\\open\\command");
    EXPECT_TRUE(Contains(command, "REG_SZ    \"" + program + "\" \"%1\"")) << command;

    const struct {
        std::string link;
        std::string target;
    } links[] = {
        {wine.DesktopFolder() + "\\Strumbolt 3.6.lnk", program},
        {wine.StartMenuFolder() + "\\Strumbolt 3.6.lnk", program},
        {wine.StartMenuFolder() + "\\Uninstall Strumbolt.lnk",
         programFiles + "\\Uninstall Strumbolt 3.6.exe"},
    };
    for (const auto& l : links) {
        const std::string file = wine.HostPath(l.link);
        ASSERT_TRUE(fs::is_regular_file(file)) << l.link;
        std::string info;
        HostCommand("lnkinfo '" + file + "' 2>&1", info);
        // The line end is part of the match, so a longer target that merely begins with the
        // expected path does not pass.
        EXPECT_TRUE(Contains(info, "Local path\t\t\t: " + l.target + "\n")) << info;
    }

    // The close box still asks on the last page; "No" ends without a question.
    ASSERT_EQ(wizard.Do("closebox"), 0);
    EXPECT_TRUE(Says(wizard, kConfirmation, kCancelQuestion));
    // This "No" answers the cancel question and keeps the wizard open; the "No" clicked below is
    // the completion page's own button and ends it.
    ASSERT_EQ(wizard.DoOn(kConfirmation, "click", "No"), 0);
    EXPECT_TRUE(wizard.ShowsPage(4));
    ASSERT_EQ(wizard.Do("click", "No"), 0);
    EXPECT_EQ(wizard.Ended(), 0);
}

TEST(WizardUnderWine, EveryOptionClearedIntoAFolderOpenedInTheList) {
    SKIP_UNLESS_BUILD_RUNS();
    WinePrefix wine;
    fs::create_directories(wine.HostPath("C:\\Apps"));
    WizardSession wizard(wine);
    GoToOptions(wizard);

    // A user opens C:\ and then Apps by double clicks.
    ASSERT_EQ(wizard.Do("open", "C:\\"), 0);
    ASSERT_EQ(wizard.Do("open", "Apps"), 0);
    EXPECT_TRUE(Eventually([&] {
        std::string lists;
        wizard.Do("lists", "", &lists);
        return Contains(lists, "list: Apps\n");
    }));
    // The fourth option is clear from the start, so clearing the first three leaves none ticked.
    for (int option = 0; option < 3; ++option) {
        ASSERT_EQ(wizard.Do("untick", kOptions[option]), 0);
        EXPECT_TRUE(IsChecked(wizard, kOptions[option], false)) << option;
    }
    wizard.Capture("options-cleared");
    ASSERT_EQ(wizard.Do("click", "Next >"), 0);
    ASSERT_TRUE(wizard.ShowsPage(4));
    EXPECT_TRUE(Contains(wizard.Text(), kSuccess)) << wizard.Text();
    ASSERT_EQ(wizard.Do("click", "No"), 0);
    EXPECT_EQ(wizard.Ended(), 0);

    const std::string i = wine.HostPath("C:\\Apps\\Strumbolt 3.6") + "/";
    ExpectProgramInstalled(wine, "C:\\Apps");
    ExpectComponentsIn(i);
    // Checked with exists and not FileCount, which would also give 0 for a folder that was created
    // but left empty.
    EXPECT_FALSE(fs::exists(i + "Sample Music"));
    EXPECT_FALSE(fs::exists(i + "Sample Drumbeats"));
    // The folder opened in the list must replace the default one, not add a second installation.
    EXPECT_FALSE(fs::exists(wine.HostPath(ProgramFilesFolder() + "\\Strumbolt 3.6")));
    EXPECT_FALSE(fs::exists(wine.HostPath(wine.DesktopFolder() + "\\Strumbolt 3.6.lnk")));
    EXPECT_FALSE(fs::exists(wine.HostPath(wine.StartMenuFolder() + "\\Strumbolt 3.6.lnk")));
    EXPECT_FALSE(fs::exists(wine.HostPath(wine.StartMenuFolder() + "\\Uninstall Strumbolt.lnk")));
    EXPECT_FALSE(Contains(wine.RegQuery("HKCR\\.sb4"), "Strumbolt"));
}

TEST(WizardUnderWine, WithoutTheProgramFilesValueTheListStartsInTheFolderItWasStartedIn) {
    SKIP_UNLESS_BUILD_RUNS();
    WinePrefix wine;
    // Windows keeps separate 32-bit and 64-bit views of HKLM\SOFTWARE. The value has to be deleted
    // from the view that a setup program of this architecture reads, or it would still find the
    // default folder.
    const std::string view = BuildArchitecture() == "i686" ? "/reg:32" : "/reg:64";
    wine.RunSetUpStep({"reg", "delete", "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "/v",
                       "ProgramFilesDir", "/f", view});
    WizardSession wizard(wine);
    GoToOptions(wizard);
    // The folder listed is the one the wizard was started in. The program then goes into a new
    // "Strumbolt 3.6" inside it, which is why kDownloadedPackage is passed as the chosen folder
    // below.
    EXPECT_TRUE(wizard.Shows("lists", "", "drop-down: c:\nlist: Strumbolt 3.6\n"));
    ASSERT_EQ(wizard.Do("click", "Next >"), 0);
    ASSERT_TRUE(wizard.ShowsPage(4));
    ASSERT_EQ(wizard.Do("click", "No"), 0);
    EXPECT_EQ(wizard.Ended(), 0);
    ExpectProgramInstalled(wine, kDownloadedPackage);
}

TEST(WizardUnderWine, SystemInstallIntoTheFolderTheUserTyped) {
    SKIP_UNLESS_BUILD_RUNS();
    WinePrefix wine;
    const std::string systemFolder = "C:\\Windows\\System";
    const std::string system = wine.HostPath("C:\\windows\\system");
    fs::create_directories(system);
    // Two originals with different fates: the first is replaced and must turn up in the backup,
    // the second must stay because the package's copy of it is changed below.
    std::ofstream(system + "/Midifl32.ocx", std::ios::binary) << "original system file";
    std::ofstream(system + "/msvbvm60.dll", std::ios::binary) << "original runtime";
    // Anyone who can write to the unzipped folder could swap a component.
    const std::string package = wine.HostPath(kDownloadedPackage);
    // fs::copy creates the target folder but not its parents.
    fs::create_directories(fs::path(package).parent_path());
    fs::copy(PackageDir(), package, fs::copy_options::recursive);
    const std::string changed = FileInAnyCase(package, "msvbvm60.dll");
    std::string bytes = ReadHostFile(changed);
    // Flips the lowest bit of the middle byte, for example 0x40 to 0x41. The length stays the
    // same, so the content alone gives the change away.
    bytes[bytes.size() / 2] ^= 1;
    std::ofstream(changed, std::ios::binary | std::ios::trunc) << bytes;
    WizardSession wizard(wine);
    GoToOptions(wizard);
    const std::string option = kOptions[3];

    // A folder that is not there counts as a cancel.
    ASSERT_EQ(wizard.Do("tick", option), 0);
    EXPECT_TRUE(Contains(wizard.Text(kSetupTitle),
                         "Please type the path of your Windows System Folder, usually "
                         "C:\\Windows\\System or C:\\Windows\\System32 :"))
        << wizard.Text(kSetupTitle);
    wizard.Capture("system-folder-prompt");
    ASSERT_EQ(wizard.DoOn(kSetupTitle, "type", "C:\\No Such Folder"), 0);
    ASSERT_EQ(wizard.DoOn(kSetupTitle, "click", "OK"), 0);
    // The message has the same title as the prompt, so its text is awaited before the next OK,
    // which could otherwise go to the prompt.
    EXPECT_TRUE(Says(wizard, kSetupTitle, "The folder \"C:\\No Such Folder\" was not found."));
    ASSERT_EQ(wizard.DoOn(kSetupTitle, "click", "OK"), 0);
    // The box is read once no window with this title is left, when the answer has been taken.
    ASSERT_EQ(wine.Ui({"gone", kSetupTitle}), 0);
    EXPECT_TRUE(IsChecked(wizard, option, false));

    ASSERT_EQ(wizard.Do("tick", option), 0);
    // Cancel must leave the box clear and still let a later tick bring the prompt up again.
    ASSERT_EQ(wizard.DoOn(kSetupTitle, "click", "Cancel"), 0);
    ASSERT_EQ(wine.Ui({"gone", kSetupTitle}), 0);
    EXPECT_TRUE(IsChecked(wizard, option, false));

    ASSERT_EQ(wizard.Do("tick", option), 0);
    ASSERT_EQ(wizard.DoOn(kSetupTitle, "type", systemFolder), 0);
    ASSERT_EQ(wizard.DoOn(kSetupTitle, "click", "OK"), 0);
    ASSERT_EQ(wine.Ui({"gone", kSetupTitle}), 0);
    EXPECT_TRUE(IsChecked(wizard, option, true));

    // The run stops on its Backup message with the Installing page showing.
    ASSERT_EQ(wizard.Do("click", "Next >"), 0);
    EXPECT_TRUE(Says(wizard, "Backup", "System files have been backed up to"));
    EXPECT_TRUE(wizard.ShowsPage(3));
    wizard.Capture("page3-installing");
    ASSERT_EQ(wizard.DoOn("Backup", "click", "OK"), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectFailureThenPartialSuccess(
        wizard,
        "C:\\Windows\\System\\msvbvm60.dll: the package's file is not the one this "
        "setup program was built with"));

    // Closing from the last page, answered Yes.
    ASSERT_EQ(wizard.Do("closebox"), 0);
    // "Yes" here confirms leaving the wizard; it is not the completion page's "Yes", which starts
    // the program.
    ASSERT_EQ(wizard.DoOn(kConfirmation, "click", "Yes"), 0);
    EXPECT_EQ(wizard.Ended(), 0);

    const std::string i = wine.HostPath(ProgramFilesFolder() + "\\Strumbolt 3.6") + "/";
    ExpectProgramInstalled(wine, ProgramFilesFolder());
    EXPECT_EQ(ReadHostFile(i + "Backed up System Files/midifl32.ocx"), "original system file");
    EXPECT_EQ(ReadHostFile(FileInAnyCase(system, "msvbvm60.dll")), "original runtime");
    for (const char* name : kComponents) {
        // The changed component is left out because its original was kept. The others must match
        // the package, which shows that one refused file does not stop the rest.
        if (std::string(name) != "msvbvm60.dll") {
            EXPECT_EQ(ReadHostFile(FileInAnyCase(system, name)),
                      ReadHostFile(FileInAnyCase(PackageDir(), name)))
                << name;
        }
        // With the system option ticked, the components belong in the system folder and must not
        // also lie beside the program.
        EXPECT_FALSE(fs::exists(FileInAnyCase(i, name))) << name;
    }
    // No name starting with '~' may remain in the folder after the run, even though one component
    // was refused.
    for (const auto& entry : fs::directory_iterator(system))
        EXPECT_NE(entry.path().filename().string().front(), '~') << entry.path();
}

TEST(WizardUnderWine, AnUninstallerWithBytesBehindItsCertificateEntryIsNotInstalledAndNamed) {
    SKIP_UNLESS_BUILD_RUNS();
    WinePrefix wine;
    const std::string package = wine.HostPath(kDownloadedPackage);
    fs::create_directories(fs::path(package).parent_path());
    fs::copy(PackageDir(), package, fs::copy_options::recursive);
    const std::string uninstaller = package + "/include/Uninstall Strumbolt 3.6.exe";
    const std::string original = ReadHostFile(uninstaller);
    const std::string lengthened = WithBytesBehindItsCertificateEntry(original, 4096);
    // The digest alone takes it for the built file: only where the table lies tells it apart.
    ASSERT_EQ(platform::DigestOf(lengthened), platform::DigestOf(original));
    std::ofstream(uninstaller, std::ios::binary | std::ios::trunc) << lengthened;
    WizardSession wizard(wine);
    GoToOptions(wizard);
    ASSERT_EQ(wizard.Do("click", "Next >"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectFailureThenPartialSuccess(
        wizard,
        "Uninstall Strumbolt 3.6.exe: the package's file is not the one this setup "
        "program was built with"));
    const std::string programFiles = wine.HostPath(ProgramFilesFolder());
    EXPECT_FALSE(fs::exists(programFiles + "/Uninstall Strumbolt 3.6.exe"));
    // The refused uninstaller must not keep the program itself from being installed.
    EXPECT_TRUE(fs::is_regular_file(programFiles + "/Strumbolt 3.6/sb360.exe"));
    for (const auto& entry : fs::directory_iterator(programFiles))
        EXPECT_NE(entry.path().filename().string().front(), '~') << entry.path();
    ASSERT_EQ(wizard.Do("click", "No"), 0);
    EXPECT_EQ(wizard.Ended(), 0);
}

TEST(WizardUnderWine, AFailedItemIsReportedAndYesStartsTheProgramInItsFolder) {
    SKIP_UNLESS_BUILD_RUNS();
    WinePrefix wine;
    const std::string installDir = ProgramFilesFolder() + "\\Strumbolt 3.6";
    // The program left read-only by an earlier install: no copy can replace it.
    const std::string program = installDir + "\\sb360.exe";
    fs::create_directories(wine.HostPath(installDir));
    // The package's real program is used and not a dummy, because "Yes" has to start this very
    // copy after the setup fails to replace it.
    fs::copy_file(PackageDir() + "/include/sb360.exe", wine.HostPath(program));
    wine.RunSetUpStep({"attrib", "+r", program});
    WizardSession wizard(wine);
    GoToOptions(wizard);
    ASSERT_EQ(wizard.Do("click", "Next >"), 0);

    const std::string report = wizard.Text(kSetupTitle);
    EXPECT_TRUE(Contains(report, "Some items could not be installed:")) << report;
    EXPECT_TRUE(Contains(report, program)) << report;
    wizard.Capture("failure-message");
    ASSERT_EQ(wizard.DoOn(kSetupTitle, "click", "OK"), 0);
    ASSERT_TRUE(wizard.ShowsPage(4));
    EXPECT_TRUE(Contains(wizard.Text(), kPartialSuccess)) << wizard.Text();
    EXPECT_FALSE(Contains(wizard.Text(), kSuccess));
    wizard.Capture("page4-with-failures");

    ASSERT_EQ(wizard.Do("click", "Yes"), 0);
    EXPECT_EQ(wizard.Ended(), 0);
    const std::string standIn = "Strumbolt 3.6";
    // The wizard has already ended here, so the program is found by its own window title and must
    // outlive the wizard.
    ASSERT_EQ(wine.Ui({"wait", standIn}), 0) << "the installed program did not start";
    std::string shown, state;
    wine.Ui({"text", standIn}, &shown);
    EXPECT_TRUE(Contains(shown, "Started without a document.")) << shown;
    // The working folder must be the installation folder, not the one the wizard ran in; the line
    // end rules out a deeper folder.
    EXPECT_TRUE(Contains(shown, "Working folder: " + installDir + "\n")) << shown;
    wine.Ui({"state", standIn}, &state);
    EXPECT_EQ(state, "normal\n");
    Screenshot("wizard-launched-program");
    EXPECT_EQ(wine.Ui({"close", standIn}), 0);
}

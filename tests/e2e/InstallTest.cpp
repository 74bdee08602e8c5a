// The install run on the real Windows layer under wine64: one run with every
// option into a folder with a blank in its name, read back with Wine's own
// tools and lnkinfo, and a document opened through the new association.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "PollUntil.h"
#include "WineHarness.h"

namespace fs = std::filesystem;

namespace {

// Checks one finished installation from several sides. The suite's set-up copies the package into
// a new prefix, runs the install tool once, answers its message, and keeps the exit code, report
// and message text in static members. The tests compare those, the files on the host, the registry
// and the shortcuts with the expected values, so a failed set-up shows up in several of them at
// once. The last test goes further and starts the installed program, which leaves a log in the
// installation folder.
constexpr const char* kChosen = "C:\\My Apps";
constexpr const char* kInstallDir = "C:\\My Apps\\Strumbolt 3.6";
constexpr const char* kSystemFolder = "C:\\sysdir";
constexpr const char* kTool = "C:\\pkg\\installrun.exe";
constexpr const char* kOriginal = "original system file\r\n";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::size_t FileCount(const std::string& folder) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file();
    return count;
}

class InstallUnderWine : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        SKIP_UNLESS_BUILD_RUNS();
        wine_ = std::make_unique<WinePrefix>();
        const std::string package = PackageDir();
        ASSERT_TRUE(fs::exists(package + "/include")) << "build the package target first";
        fs::copy(package, wine_->HostPath("C:\\pkg"), fs::copy_options::recursive);
        // Goes in after the package, because copying the package is what creates C:\pkg.
        fs::copy_file(WindowsBuildDir() + "/tests/e2e/installrun.exe", wine_->HostPath(kTool));
        fs::create_directories(wine_->HostPath(kChosen));
        fs::create_directories(wine_->HostPath(kSystemFolder));
        // Gives the install one existing component to find. Its text differs from the package's
        // copy, so the tests can tell the backup from the replacement. The stream is a temporary,
        // so the file is closed and complete before the tool starts.
        std::ofstream(wine_->HostPath(std::string(kSystemFolder) + "\\Midifl32.ocx"),
                      std::ios::binary)
            << kOriginal;

        // Started without waiting, since the tool cannot end until its message is answered from
        // here. Wait then collects the exit code, after the click.
        const pid_t run =
            wine_->Start({kTool, "run", "C:\\pkg\\report.txt", kChosen, "1111", kSystemFolder});
        // The system install waits on its Backup message.
        wine_->Ui({"text", "Backup"}, &backupText_);
        Screenshot("install-backup-message");
        backupClicked_ = wine_->Ui({"click", "Backup", "OK"});
        exitCode_ = wine_->Wait(run);
        const std::string report = wine_->HostPath("C:\\pkg\\report.txt");
        // A missing report becomes a readable text instead of a failed read, and the tests print
        // it next to their own failures.
        report_ = fs::exists(report) ? ReadHostFile(report) : "no report: the run did not end";
    }
    static void TearDownTestSuite() { wine_.reset(); }
    // Repeats the suite's check for each test, because wine_ is still null when the set-up stopped
    // early and the tests use it unchecked.
    void SetUp() override { SKIP_UNLESS_BUILD_RUNS(); }

    static std::string Host(const std::string& windowsPath) { return wine_->HostPath(windowsPath); }

    static std::unique_ptr<WinePrefix> wine_;
    static std::string report_;
    static std::string backupText_;
    static int backupClicked_;
    static int exitCode_;
};

std::unique_ptr<WinePrefix> InstallUnderWine::wine_;
std::string InstallUnderWine::report_;
std::string InstallUnderWine::backupText_;
// Starts at -1, as does the exit code, so that a set-up that never got this far cannot pass for
// the 0 the first test expects.
int InstallUnderWine::backupClicked_ = -1;
int InstallUnderWine::exitCode_ = -1;

}  // namespace

TEST_F(InstallUnderWine, RunEndsWithoutFailuresAfterTheBackupMessage) {
    EXPECT_EQ(exitCode_, 0) << report_;
    EXPECT_TRUE(Contains(report_, std::string("InstallDir=") + kInstallDir)) << report_;
    EXPECT_EQ(backupClicked_, 0);
    EXPECT_TRUE(Contains(backupText_,
                         "System files have been backed up to C:\\My Apps\\Strumbolt "
                         "3.6\\Backed Up System Files."))
        << backupText_;
}

TEST_F(InstallUnderWine, InstalledLayout) {
    // Ends in a backslash, so names are appended to it directly.
    const std::string i = std::string(kInstallDir) + "\\";
    EXPECT_TRUE(fs::is_regular_file(Host(std::string(kChosen) + "\\Uninstall Strumbolt 3.6.exe")));
    for (const char* name : {"sb360.exe", "sb3.languagedata", "sb3.websitelinks"})
        EXPECT_TRUE(fs::is_regular_file(Host(i + name))) << name;
    // The lowercase copies landed in the folder made with a capital L.
    EXPECT_EQ(FileCount(Host(i + "My Guitar Lessons")), 8u);
    EXPECT_FALSE(fs::exists(Host(i + "My Guitar lessons")));
    EXPECT_EQ(FileCount(Host(i + "Sample Music")), 5u);
    EXPECT_EQ(FileCount(Host(i + "Sample Drumbeats")), 33u);
    EXPECT_TRUE(fs::is_regular_file(Host(i + "Sample Drumbeats\\Halfs - Punk(1 & 3).sbd")));

    // Only the component found in the system folder was backed up.
    EXPECT_EQ(FileCount(Host(i + "Backed up System Files")), 1u);
    // The old bytes in the backup show that it was taken before the component was overwritten; the
    // loop below finds the package's bytes under the same name in the system folder. On disk the
    // folder is spelt "Backed up", while the message says "Backed Up".
    EXPECT_EQ(ReadHostFile(Host(i + "Backed up System Files\\midifl32.ocx")), kOriginal);
    for (const char* name : {"Midifl32.ocx", "msvbvm60.dll", "Tabctl32.ocx", "comdlg32.ocx",
                             "Mscomctl.ocx", "richtx32.ocx"})
        EXPECT_EQ(ReadHostFile(Host(std::string(kSystemFolder) + "\\" + name)),
                  ReadHostFile(PackageDir() + "/" + name))
            << name;
    EXPECT_FALSE(fs::exists(Host(i + "midifl32.ocx")));
}

TEST_F(InstallUnderWine, RegistryReadBackWithRegQuery) {
    // Both parts are quoted because both can hold blanks: without the quotes around %1, a document
    // such as "first song.sb4" would reach the program as two arguments.
    const std::string command = "\"C:\\My Apps\\Strumbolt 3.6\\sb360.exe\" \"%1\"";
    const struct {
        const char* key;
        std::string line;
    } cases[] = {
        {"HKCR\\.sb4", "(Default)    REG_SZ    Strumbolt 3.6 Music.Document"},
        {"HKCR\\Strumbolt 3.6 Music.Document",
         "(Default)    REG_SZ    Strumbolt 3.6 Music Document"},
        {"HKCR\\Strumbolt 3.6 Music.Document\\shell\\open\\command",
         "(Default)    REG_SZ    " + command},
        {"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.sb4",
         "Application    REG_SZ    sb360.exe"},
        {"HKCR\\Applications\\sb360.exe\\shell\\open\\command",
         "(Default)    REG_SZ    " + command},
    };
    for (const auto& c : cases) {
        const std::string output = wine_->RegQuery(c.key);
        EXPECT_TRUE(Contains(output, c.line)) << c.key << "\n" << output;
    }
}

TEST_F(InstallUnderWine, ShortcutsReadBackWithLnkinfo) {
    const std::string program = std::string(kInstallDir) + "\\sb360.exe";
    const std::string uninstaller = std::string(kChosen) + "\\Uninstall Strumbolt 3.6.exe";
    const struct {
        std::string link;
        std::string target;
        std::string folder;
    } cases[] = {
        {wine_->DesktopFolder() + "\\Strumbolt 3.6.lnk", program, kInstallDir},
        {wine_->StartMenuFolder() + "\\Strumbolt 3.6.lnk", program, kInstallDir},
        {wine_->StartMenuFolder() + "\\Uninstall Strumbolt.lnk", uninstaller, kChosen},
    };
    for (const auto& c : cases) {
        const std::string file = Host(c.link);
        // Stops the test here, as the checks below all read this file.
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        std::string info;
        // The quotes keep the blanks in the path together, and 2>&1 puts lnkinfo's own errors into
        // the text that a failed check prints.
        HostCommand("lnkinfo '" + file + "' 2>&1", info);
        EXPECT_TRUE(Contains(info, "Local path\t\t\t: " + c.target)) << info;
        EXPECT_TRUE(Contains(info, "Icon location\t\t\t: " + c.target)) << info;
        // The line break makes the match exact: without it, the expected C:\My Apps would also be
        // found in C:\My Apps\Strumbolt 3.6.
        EXPECT_TRUE(Contains(info, "Working directory\t\t: " + c.folder + "\n")) << info;
        // lnkinfo misreports the show command; the header holds it at 0x3C.
        const std::string bytes = ReadHostFile(file);
        // The four bytes read at 0x3C end at 0x40, so a shorter file has no show command to read.
        ASSERT_GE(bytes.size(), 0x40u);
        // 1 is SW_SHOWNORMAL, an ordinary window.
        EXPECT_EQ(LittleEndian32(bytes, 0x3C), 1u) << c.link;
    }
}

// Opened in this process and through the desktop's shell, the way an
// elevated setup program starts the installed program as the user.
TEST_F(InstallUnderWine, OpeningADocumentStartsTheInstalledProgramWithItsWholePath) {
    const std::string document = "C:\\My Songs\\first song.sb4";
    fs::create_directories(Host("C:\\My Songs"));
    std::ofstream(Host(document)) << "song\n";
    const std::string log = Host(std::string(kInstallDir) + "\\sb360-opened.txt");

    for (const char* way : {"open", "open-from-desktop"}) {
        SCOPED_TRACE(way);
        // Removes the line left by the previous way, which would otherwise let the second round
        // pass without starting anything.
        fs::remove(log);
        EXPECT_EQ(wine_->Run({kTool, way, document}), 0);

        // The program writes its line and then ends it.
        const auto lineWritten = [&] {
            return fs::exists(log) && ReadHostFile(log).ends_with("\n");
        };
        // The tool's exit does not tell when the program it opened has written its log, so the
        // file is polled, up to 30 seconds. Waiting for the line's end avoids comparing half a
        // line.
        ASSERT_TRUE(
            PollUntil(lineWritten, std::chrono::milliseconds(100), std::chrono::seconds(30)))
            << "the installed program was not started";
        // Compares the whole file: a path cut at a blank or a second start would both differ.
        EXPECT_EQ(ReadHostFile(log), document + "\r\n");
    }
}

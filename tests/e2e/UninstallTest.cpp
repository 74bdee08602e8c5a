// The real uninstaller under wine64: answered through its message boxes, it
// removes an installation made from the assembled package and its shortcuts,
// and leaves the rest of the prefix as it was before the install.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "WineHarness.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUninstallerName = "Uninstall Strumbolt 3.6.exe";

// Every path below drive_c except those Wine itself changes while programs run.
std::set<std::string> Snapshot(const WinePrefix& wine) {
    std::set<std::string> paths;
    const fs::path root = wine.DriveC();
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string relative = fs::relative(it->path(), root).generic_string();
        if (relative.rfind("windows", 0) == 0 || relative.find("/Temp") != std::string::npos) {
            if (it->is_directory() && !it->is_symlink()) it.disable_recursion_pending();
            continue;
        }
        paths.insert(relative);
    }
    return paths;
}

std::set<std::string> Minus(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::set<std::string> rest;
    for (const auto& item : a)
        if (!b.count(item)) rest.insert(item);
    return rest;
}

std::string Join(const std::set<std::string>& items) {
    std::string text;
    for (const auto& item : items) text += item + "\n";
    return text;
}

// A Windows path on drive C as the snapshot names it.
std::string Relative(const std::string& windowsPath) {
    std::string path = windowsPath.substr(3);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

void WriteHost(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// What the application's own folders collect in use, in the installation
// folder `b` on the host.
void AddFilesOfUse(const std::string& b) {
    WriteHost(b + "/My Gigs/Friday.gig", "set list");
    WriteHost(b + "/My Tunings/Open G.tun", "D G D G B D");
    WriteHost(b + "/My Websites/links.txt", "lessons");
}

// The installed layout a full install from the package gives, plus what the
// application's own folders hold after some use, made by copying on the host.
void LayOutInstallation(const WinePrefix& wine, const std::string& chosenFolder) {
    const std::string b = wine.HostPath(chosenFolder + "\\Strumbolt 3.6");
    const std::string include = PackageDir() + "/include";
    fs::create_directories(b);
    fs::copy_file(include + "/" + kUninstallerName,
                  wine.HostPath(chosenFolder) + "/" + kUninstallerName,
                  fs::copy_options::overwrite_existing);
    for (const auto& entry : fs::directory_iterator(include)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        std::string folder;
        if (ext == ".rtf") folder = "/My Guitar Lessons";
        if (ext == ".mid" || ext == ".sb4") folder = "/Sample Music";
        if (ext == ".sbd") folder = "/Sample Drumbeats";
        if (name == kUninstallerName) continue;
        fs::create_directories(b + folder);
        fs::copy_file(entry.path(), b + folder + "/" + name);
    }
    for (const auto& entry : fs::directory_iterator(PackageDir())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != "setupwiz.exe") {
            fs::copy_file(entry.path(), b + "/" + name);
            fs::create_directories(b + "/Backed up System Files");
            fs::copy_file(entry.path(), b + "/Backed up System Files/" + name);
        }
    }
    AddFilesOfUse(b);
    WriteHost(wine.HostPath(wine.DesktopFolder()) + "/Strumbolt 3.6.lnk", "link");
    WriteHost(wine.HostPath(wine.StartMenuFolder()) + "/Strumbolt 3.6.lnk", "link");
    WriteHost(wine.HostPath(wine.StartMenuFolder()) + "/Uninstall Strumbolt.lnk", "link");
}

// Starts the uninstaller, answers its question, and returns the final
// message's text ("" when none appeared).
std::string RunUninstaller(const WinePrefix& wine, const std::string& uninstaller,
                           const std::string& answer) {
    const pid_t process = wine.Start({uninstaller});
    std::string question;
    EXPECT_EQ(wine.Ui({"text", "Confirmation Required"}, &question), 0);
    EXPECT_NE(question.find("Are you sure you want to uninstall Strumbolt 3.6?"), std::string::npos)
        << question;
    Screenshot("uninstaller-question");
    EXPECT_EQ(wine.Ui({"click", "Confirmation Required", answer}), 0);
    std::string done;
    if (answer == "Yes") {
        EXPECT_EQ(wine.Ui({"text", "Done"}, &done), 0);
        Screenshot(done.find("Complete") != std::string::npos ? "uninstaller-complete"
                                                              : "uninstaller-items-left");
        EXPECT_EQ(wine.Ui({"click", "Done", "OK"}), 0);
    }
    EXPECT_EQ(wine.Wait(process, 60), 0);
    return done;
}

// Every path that `after` added to `before`, but the system folder's.
std::string AddedOutsideTheSystemFolder(const std::set<std::string>& after,
                                        const std::set<std::string>& before) {
    std::set<std::string> added = Minus(after, before);
    for (auto it = added.begin(); it != added.end();) {
        it = it->rfind("sysdir/", 0) == 0 ? added.erase(it) : std::next(it);
    }
    return Join(added);
}

// A private install and then a system install, each made from the package
// and removed by the real uninstaller. Left on purpose: the uninstaller, the
// association, the install tool's report, and after the system install the
// components in the system folder and the originals they replaced, kept byte
// for byte and named in the closing box.
TEST(UninstallUnderWine, RemovesARealInstallationAndKeepsTheReplacedSystemFiles) {
    SKIP_UNLESS_BUILD_RUNS();
    WinePrefix wine;
    const std::string chosen = "C:\\My Apps";
    const std::string tool = "C:\\pkg\\installrun.exe";
    const std::string report = "C:\\pkg\\report.txt";
    fs::copy(PackageDir(), wine.HostPath("C:\\pkg"), fs::copy_options::recursive);
    fs::copy_file(WindowsBuildDir() + "/tests/e2e/installrun.exe", wine.HostPath(tool));
    fs::create_directories(wine.HostPath(chosen));
    // Read under these names, kept under the names the install writes.
    const struct {
        const char* read;
        const char* kept;
        const char* bytes;
    } originals[] = {{"Midifl32.ocx", "midifl32.ocx", "original midi control"},
                     {"msvbvm60.dll", "msvbvm60.dll", "original runtime"},
                     {"comdlg32.ocx", "comdlg32.ocx", "original dialogs"}};
    for (const auto& original : originals)
        WriteHost(wine.HostPath(std::string("C:\\sysdir\\") + original.read), original.bytes);
    const std::set<std::string> before = Snapshot(wine);
    const std::string uninstaller = chosen + "\\" + kUninstallerName;

    // Without the system install: everything of it goes.
    const pid_t privateInstall = wine.Start({tool, "run", report, chosen, "1110"});
    ASSERT_EQ(wine.Wait(privateInstall), 0) << ReadHostFile(wine.HostPath(report));
    AddFilesOfUse(wine.HostPath(chosen + "\\Strumbolt 3.6"));
    const std::set<std::string> installed = Snapshot(wine);
    for (const std::string& made :
         {Relative(wine.DesktopFolder() + "\\Strumbolt 3.6.lnk"),
          Relative(wine.StartMenuFolder() + "\\Uninstall Strumbolt.lnk")}) {
        ASSERT_TRUE(installed.count(made)) << made;
    }
    RunUninstaller(wine, uninstaller, "No");
    EXPECT_EQ(Snapshot(wine), installed) << "answering No changed the prefix";
    EXPECT_NE(RunUninstaller(wine, uninstaller, "Yes").find("Uninstall Complete."),
              std::string::npos);
    const std::set<std::string> after = Snapshot(wine);
    EXPECT_EQ(AddedOutsideTheSystemFolder(after, before),
              "My Apps/Uninstall Strumbolt 3.6.exe\npkg/report.txt\n");
    EXPECT_EQ(Join(Minus(before, after)), "");
    EXPECT_NE(wine.RegQuery("HKCR\\.sb4").find("Strumbolt 3.6 Music.Document"), std::string::npos);
    EXPECT_NE(RunUninstaller(wine, uninstaller, "Yes").find("Uninstall Complete."),
              std::string::npos)
        << "a second run";
    EXPECT_EQ(Snapshot(wine), after);

    // Every option, the system install into C:\sysdir with its Backup message.
    const pid_t systemInstall = wine.Start({tool, "run", report, chosen, "1111", "C:\\sysdir"});
    EXPECT_EQ(wine.Ui({"click", "Backup", "OK"}), 0);
    ASSERT_EQ(wine.Wait(systemInstall), 0) << ReadHostFile(wine.HostPath(report));
    AddFilesOfUse(wine.HostPath(chosen + "\\Strumbolt 3.6"));
    const std::string kept = RunUninstaller(wine, uninstaller, "Yes");
    EXPECT_NE(kept.find("C:\\My Apps\\Strumbolt 3.6\\Backed up System Files (kept: it holds the "
                        "original system files replaced at setup)"),
              std::string::npos)
        << kept;
    const std::string backup = "My Apps/Strumbolt 3.6/Backed up System Files";
    std::set<std::string> left = {"My Apps/Strumbolt 3.6", backup,
                                  "My Apps/Uninstall Strumbolt 3.6.exe", "pkg/report.txt"};
    for (const auto& original : originals) {
        EXPECT_EQ(ReadHostFile(wine.HostPath(chosen + "\\Strumbolt 3.6\\Backed up System Files\\" +
                                             original.kept)),
                  original.bytes)
            << original.kept;
        left.insert(backup + "/" + original.kept);
    }
    EXPECT_EQ(AddedOutsideTheSystemFolder(Snapshot(wine), before), Join(left));
}

TEST(UninstallUnderWine, NamesWhatCouldNotBeRemoved) {
    SKIP_UNLESS_BUILD_RUNS();
    WinePrefix wine;
    const std::string chosen = "C:\\Apps";
    LayOutInstallation(wine, chosen);
    const std::string b = wine.HostPath(chosen + "\\Strumbolt 3.6");
    WriteHost(b + "/My Gigs/2025/Saturday.gig", "kept");

    const std::string message = RunUninstaller(wine, chosen + "\\" + kUninstallerName, "Yes");
    EXPECT_NE(message.find("Uninstall finished, but some items were not removed:"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("C:\\Apps\\Strumbolt 3.6\\My Gigs"), std::string::npos) << message;
    EXPECT_EQ(ReadHostFile(b + "/My Gigs/2025/Saturday.gig"), "kept");
    EXPECT_FALSE(fs::exists(b + "/My Gigs/Friday.gig"));
    EXPECT_FALSE(fs::exists(b + "/sb360.exe"));
    EXPECT_FALSE(fs::exists(b + "/My Guitar Lessons"));
    EXPECT_TRUE(fs::exists(b + "/Backed up System Files/msvbvm60.dll"));
}

TEST(UninstallerProgram, CarriesItsIconAsA32By32With256Colours) {
    const std::string exe = ShippedBuildDir() + "/uninstaller/" + kUninstallerName;
    const std::string folder = fs::temp_directory_path() / "strumbolt-uninstaller-icon";
    fs::create_directories(folder);
    const std::string icon = folder + "/icon.ico";
    const std::string command =
        "wrestool -x --type=14 -o '" + icon + "' '" + exe + "' && icotool -l '" + icon + "'";
    std::string listing;
    ASSERT_EQ(HostCommand(command, listing), 0) << command;
    EXPECT_EQ(listing,
              "--icon --index=1 --width=32 --height=32 --bit-depth=8 --palette-size=256\n");
    fs::remove_all(folder);
}

}  // namespace

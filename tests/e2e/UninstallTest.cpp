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

TEST(UninstallUnderWine, RemovesARealInstallationAndLeavesTheRestAsBefore) {
    SKIP_UNLESS_BUILD_RUNS();
    WinePrefix wine;
    const std::string chosen = "C:\\My Apps";
    const std::string tool = "C:\\pkg\\installrun.exe";
    fs::copy(PackageDir(), wine.HostPath("C:\\pkg"), fs::copy_options::recursive);
    fs::copy_file(WindowsBuildDir() + "/tests/e2e/installrun.exe", wine.HostPath(tool));
    fs::create_directories(wine.HostPath(chosen));
    WriteHost(wine.HostPath("C:\\sysdir\\Midifl32.ocx"), "original system file");
    const std::set<std::string> before = Snapshot(wine);

    // Every option, the system install into C:\sysdir with its Backup message.
    const pid_t install =
        wine.Start({tool, "run", "C:\\pkg\\report.txt", chosen, "1111", "C:\\sysdir"});
    EXPECT_EQ(wine.Ui({"click", "Backup", "OK"}), 0);
    ASSERT_EQ(wine.Wait(install), 0) << ReadHostFile(wine.HostPath("C:\\pkg\\report.txt"));
    AddFilesOfUse(wine.HostPath(chosen + "\\Strumbolt 3.6"));
    const std::set<std::string> installed = Snapshot(wine);
    for (const std::string& made :
         {std::string("My Apps/Strumbolt 3.6/Backed up System Files/midifl32.ocx"),
          Relative(wine.DesktopFolder() + "\\Strumbolt 3.6.lnk"),
          Relative(wine.StartMenuFolder() + "\\Uninstall Strumbolt.lnk")}) {
        ASSERT_TRUE(installed.count(made)) << made;
    }
    const std::string uninstaller = chosen + "\\" + kUninstallerName;

    RunUninstaller(wine, uninstaller, "No");
    EXPECT_EQ(Snapshot(wine), installed) << "answering No changed the prefix";

    EXPECT_NE(RunUninstaller(wine, uninstaller, "Yes").find("Uninstall Complete."),
              std::string::npos);
    const std::set<std::string> after = Snapshot(wine);
    // Left on purpose: the uninstaller, the components the system install put
    // into the system folder (and the install tool's report), and the association.
    std::set<std::string> added = Minus(after, before);
    for (auto it = added.begin(); it != added.end();) {
        it = it->rfind("sysdir/", 0) == 0 ? added.erase(it) : std::next(it);
    }
    EXPECT_EQ(Join(added), "My Apps/Uninstall Strumbolt 3.6.exe\npkg/report.txt\n");
    EXPECT_EQ(Join(Minus(before, after)), "");
    EXPECT_NE(wine.RegQuery("HKCR\\.sb4").find("Strumbolt 3.6 Music.Document"), std::string::npos);

    EXPECT_NE(RunUninstaller(wine, uninstaller, "Yes").find("Uninstall Complete."),
              std::string::npos)
        << "a second run";
    EXPECT_EQ(Snapshot(wine), after);
}

TEST(UninstallUnderWine, NamesWhatCouldNotBeRemoved) {
    SKIP_UNLESS_BUILD_RUNS();
    WinePrefix wine;
    const std::string chosen = "C:\\Apps";
    LayOutInstallation(wine, chosen);
    const std::string b = wine.HostPath(chosen + "\\Strumbolt 3.6");
    WriteHost(b + "/My Gigs/2025/Saturday.gig", "kept");

    const std::string message = RunUninstaller(wine, chosen + "\\" + kUninstallerName, "Yes");
    EXPECT_NE(message.find("Uninstall finished, but some items could not be removed:"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("C:\\Apps\\Strumbolt 3.6\\My Gigs"), std::string::npos) << message;
    EXPECT_EQ(ReadHostFile(b + "/My Gigs/2025/Saturday.gig"), "kept");
    EXPECT_FALSE(fs::exists(b + "/My Gigs/Friday.gig"));
    EXPECT_FALSE(fs::exists(b + "/sb360.exe"));
    EXPECT_FALSE(fs::exists(b + "/My Guitar Lessons"));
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

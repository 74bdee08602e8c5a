// The setup wizard killed under Wine at several moments of a system install of
// a large package, then run again to its end: the machine ends as after a clean
// install, every original system file is kept, and no temporary file is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "PollUntil.h"
#include "WizardSession.h"
#include "platform/CaseInsensitive.h"

namespace fs = std::filesystem;

namespace {

// The large program tests/e2e/large-program.py makes: big enough that its copy,
// in 1 MB chunks, lasts a tenth of a second or more, which a poll every
// millisecond cannot miss; every run copies it, so no bigger.
constexpr std::uintmax_t kLargeProgramSize = 64u << 20;
// A system file whose backup, the last one made, can be cut in the middle.
constexpr const char* kLargeOriginal = "richtx32.ocx";
constexpr std::uintmax_t kLargeOriginalSize = 32u << 20;
constexpr const char* kSystemFolder = "C:\\Windows\\System";
constexpr const char* kRegisterDependencies = "Register Dependencies";
// With the large one, the originals of this machine's system folder, each
// different from its component.
const std::map<std::string, std::string> kSmallOriginals = {
    {"Midifl32.ocx", "the machine's own midifl32.ocx\n"},
    {"COMDLG32.OCX", "the machine's own comdlg32.ocx, named in capitals\n"},
};

bool IsCopyTemporary(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.size() > 5 && name.front() == '~' &&
           platform::SameName(name.substr(name.size() - 4), ".tmp");
}

// Mostly holes, so that it is made at once; marked bytes at both ends and in
// the middle show a copy that is cut short or misplaced.
void WriteLargeFile(const std::string& file, std::uintmax_t size, std::uint32_t seed) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    std::string mark(64 * 1024, '\0');
    for (char& c : mark) c = static_cast<char>((seed = seed * 1664525u + 1013904223u) >> 24);
    for (const std::uintmax_t at : {std::uintmax_t{0}, size / 2, size - mark.size()}) {
        out.seekp(static_cast<std::streamoff>(at));
        out.write(mark.data(), static_cast<std::streamsize>(mark.size()));
    }
}

using Digests = std::map<std::string, std::string>;

// Size and a hash of the bytes: enough to tell two installs apart.
std::string Digest(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string chunk(1 << 20, '\0');
    std::size_t hash = 0;
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        const std::string_view read(chunk.data(), static_cast<std::size_t>(in.gcount()));
        hash = hash * 1099511628211u ^ std::hash<std::string_view>{}(read);
    }
    return std::to_string(fs::file_size(file)) + " bytes, hash " + std::to_string(hash);
}

void PlantOriginals(const std::string& folder) {
    for (const auto& [name, bytes] : kSmallOriginals)
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    WriteLargeFile(folder + "/" + kLargeOriginal, kLargeOriginalSize, 7);
}

// Where a system install puts things, as host paths in the prefix.
struct Machine {
    explicit Machine(WinePrefix& prefix)
        : wine(prefix),
          package(prefix.HostPath(kDownloadedPackage)),
          programFiles(prefix.HostPath(ProgramFilesFolder())),
          installDir(programFiles + "/Strumbolt 3.6"),
          backupDir(installDir + "/Backed up System Files"),
          uninstaller(programFiles + "/Uninstall Strumbolt 3.6.exe"),
          system(prefix.HostPath("C:\\windows\\system")),
          links{prefix.HostPath(prefix.DesktopFolder() + "\\Strumbolt 3.6.lnk"),
                prefix.HostPath(prefix.StartMenuFolder() + "\\Strumbolt 3.6.lnk"),
                prefix.HostPath(prefix.StartMenuFolder() + "\\Uninstall Strumbolt.lnk")} {}

    WinePrefix& wine;
    std::string package;
    std::string programFiles;
    std::string installDir;
    std::string backupDir;
    std::string uninstaller;
    std::string system;
    std::vector<std::string> links;
};

// What an install leaves: every file below the installation folder and in
// the system folder with its bytes, the uninstaller, where each shortcut
// leads, and the file type.
Digests Installed(const Machine& m) {
    Digests state;
    for (const auto& [label, folder] :
         {std::pair{"installation", m.installDir}, std::pair{"system folder", m.system}}) {
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string name =
                std::string(label) + ": " + fs::relative(entry.path(), folder).generic_string();
            state[name] = entry.is_directory() ? "folder" : Digest(entry.path());
        }
    }
    state["uninstaller"] = fs::exists(m.uninstaller) ? Digest(m.uninstaller) : "missing";
    for (const auto& link : m.links) {
        std::string info = "missing";
        if (fs::exists(link)) HostCommand("lnkinfo '" + link + "' 2>&1 | grep 'Local path'", info);
        state["shortcut " + fs::path(link).filename().string() + " in " +
              fs::path(link).parent_path().filename().string()] = info;
    }
    for (const char* key :
         {"HKCR\\.sb4", "HKCR\\Strumbolt 3.6 Music.Document\\shell\\open\\command"})
        state[key] = m.wine.RegQuery(key);
    return state;
}

// Whether the system folder holds every component of the package, byte for byte.
bool ComponentsInPlace(const Machine& m) {
    for (const char* component : kComponents) {
        const std::string inSystem = FileInAnyCase(m.system, component);
        if (!fs::exists(inSystem) ||
            Digest(inSystem) != Digest(FileInAnyCase(m.package, component)))
            return false;
    }
    return true;
}

// Every original of the system folder, byte for byte, there or in its backup.
void ExpectOriginalsKept(const Machine& m, const Digests& originals) {
    for (const auto& [name, digest] : originals) {
        const std::string inSystem = FileInAnyCase(m.system, name);
        const std::string backup = FileInAnyCase(m.backupDir, name);
        const bool kept = (fs::exists(inSystem) && Digest(inSystem) == digest) ||
                          (fs::exists(backup) && Digest(backup) == digest);
        EXPECT_TRUE(kept) << "original lost: " << name;
    }
}

void ExpectNoTemporaries(const Machine& m) {
    std::vector<fs::path> found;
    for (const auto& folder : {m.installDir, m.system})
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (IsCopyTemporary(entry.path())) found.push_back(entry.path());
    for (const auto& entry : fs::directory_iterator(m.programFiles))
        if (IsCopyTemporary(entry.path())) found.push_back(entry.path());
    for (const auto& link : m.links)
        for (const auto& entry : fs::directory_iterator(fs::path(link).parent_path()))
            if (IsCopyTemporary(entry.path())) found.push_back(entry.path());
    for (const auto& file : found) ADD_FAILURE() << "temporary left: " << file;
}

// The machine as before any install: no program, its shortcuts and file type
// gone, and the system folder holding only its originals.
void Reset(const Machine& m) {
    fs::remove_all(m.installDir);
    fs::remove(m.uninstaller);
    for (const auto& link : m.links) fs::remove(link);
    fs::create_directories(m.system);
    for (const auto& entry : fs::directory_iterator(m.system)) {
        const std::string name = entry.path().filename().string();
        const bool isComponent =
            std::any_of(std::begin(kComponents), std::end(kComponents),
                        [&](const char* component) { return platform::SameName(name, component); });
        if (isComponent || IsCopyTemporary(entry.path())) fs::remove(entry.path());
    }
    PlantOriginals(m.system);
    std::ofstream(m.wine.HostPath("C:\\forget-file-type.reg"))
        << "REGEDIT4\r\n\r\n[-HKEY_CLASSES_ROOT\\.sb4]\r\n\r\n"
           "[-HKEY_CLASSES_ROOT\\Strumbolt 3.6 Music.Document]\r\n\r\n"
           "[-HKEY_CLASSES_ROOT\\Applications\\sb360.exe]\r\n\r\n"
           "[-HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\"
           ".sb4]\r\n";
    m.wine.RunSetUpStep({"regedit", "/s", "C:\\forget-file-type.reg"});
}

std::uintmax_t SizeOr0(const std::string& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    return error ? 0 : size;
}

bool HoldsAFile(const std::string& folder) {
    std::error_code error;
    fs::directory_iterator files(folder, error);
    return !error && files != fs::directory_iterator();
}

// From the first page to the Installing page, every option ticked and the
// system folder typed into its prompt.
void StartSystemInstall(WizardSession& wizard) {
    ASSERT_TRUE(wizard.ShowsPage(0));
    ASSERT_EQ(wizard.Do("click", "Next >"), 0);
    ASSERT_TRUE(wizard.ShowsPage(1));
    ASSERT_EQ(wizard.Do("click", "Next >"), 0);
    ASSERT_TRUE(wizard.ShowsPage(2));
    ASSERT_EQ(wizard.Do("tick", kRegisterDependencies), 0);
    ASSERT_EQ(wizard.DoOn(kSetupTitle, "type", kSystemFolder), 0);
    ASSERT_EQ(wizard.DoOn(kSetupTitle, "click", "OK"), 0);
    ASSERT_TRUE(wizard.Shows("checked", kRegisterDependencies, "1\n"));
    for (const char* option : {"Install Sample Tablature / Drum Beats / MIDI Files",
                               "Install Shortcuts (Desktop and Start Menu)",
                               "Create Association (for double-click opening of files)"})
        ASSERT_TRUE(wizard.Shows("checked", option, "1\n")) << option;
    ASSERT_EQ(wizard.Do("click", "Next >"), 0);
}

void AnswerBackupMessage(WizardSession& wizard) {
    ASSERT_TRUE(Eventually(
        [&] { return Contains(wizard.Text("Backup"), "System files have been backed up to"); }));
    ASSERT_EQ(wizard.DoOn("Backup", "click", "OK"), 0);
}

void RunToTheEnd(WizardSession& wizard) {
    StartSystemInstall(wizard);
    AnswerBackupMessage(wizard);
    ASSERT_TRUE(wizard.ShowsPage(4));
    EXPECT_TRUE(Contains(wizard.Text(), kSuccess)) << wizard.Text();
    ASSERT_EQ(wizard.Do("click", "No"), 0);
    EXPECT_EQ(wizard.Ended(), 0);
}

void InstallToTheEnd(WinePrefix& wine) {
    WizardSession wizard(wine);
    RunToTheEnd(wizard);
    // A run that went astray must not linger into the next one.
    wizard.Kill();
}

struct KillPoint {
    const char* moment;
    // The run stops on its Backup message; answered before waiting.
    bool pastBackupMessage;
    // When the wizard is killed.
    std::function<bool(const Machine&)> reached;
    // What shows, after the kill, that it came at that moment.
    std::function<bool(const Machine&)> cameThen;
};

// How much of a copy is written, under the target's own name or another.
std::uintmax_t Written(const std::string& folder, const std::string& name) {
    return std::max(SizeOr0(folder + "/" + name), SizeOr0(folder + "/~" + name + ".tmp"));
}

std::uintmax_t LargeCopyWritten(const Machine& m) {
    return Written(m.installDir, "sb360.exe");
}

std::uintmax_t LargeBackupWritten(const Machine& m) {
    return Written(m.backupDir, kLargeOriginal);
}

// Each point is checked with the wizard held still, the moment it is seen.
const KillPoint kKillPoints[] = {
    {"while the lessons are copied", false,
     [](const Machine& m) { return HoldsAFile(m.installDir + "/My Guitar Lessons"); },
     [](const Machine& m) { return !fs::exists(m.installDir + "/sb360.exe"); }},
    {"in the middle of the large copy", false,
     [](const Machine& m) { return LargeCopyWritten(m) > 0; },
     [](const Machine& m) { return LargeCopyWritten(m) < kLargeProgramSize; }},
    {"in the middle of backing up a large system file", false,
     [](const Machine& m) { return LargeBackupWritten(m) > 0; },
     [](const Machine& m) {
         return SizeOr0(m.installDir + "/sb360.exe") == kLargeProgramSize &&
                LargeBackupWritten(m) < kLargeOriginalSize;
     }},
    // The originals are then only in their backups.
    {"while the shortcuts are made", true, [](const Machine& m) { return fs::exists(m.links[0]); },
     ComponentsInPlace},
};

// A run killed after it put components into the system folder leaves them
// there, and the next run keeps every system file it finds in its backup
// folder before replacing it: a component that was not in the system folder
// before may then be kept there too. Its bytes are the package's own, nothing
// of the user's, so such a backup is taken out before comparing.
Digests WithoutComponentsKeptAgain(Digests installed, const Digests& clean, const Machine& m) {
    const std::string backups = "installation: Backed up System Files/";
    for (auto it = installed.begin(); it != installed.end();) {
        const std::string& item = it->first;
        const std::string component = item.rfind(backups, 0) == 0
                                          ? FileInAnyCase(m.package, item.substr(backups.size()))
                                          : "";
        const bool kept = !component.empty() && !clean.count(item) && fs::exists(component) &&
                          it->second == Digest(component);
        it = kept ? installed.erase(it) : std::next(it);
    }
    return installed;
}

}  // namespace

// Each kill is abrupt as a crash or a power cut: the wizard's Wine process is
// stopped the moment the point is seen, checked, then killed, so neither the
// program nor Wine runs another instruction of it, however fast it copies.
TEST(WizardUnderWine, KilledDuringALargeSystemInstallThenRunAgainEndsAsACleanInstall) {
    SKIP_UNLESS_BUILD_RUNS();
    WinePrefix wine;
    const Machine m(wine);
    fs::create_directories(fs::path(m.package).parent_path());
    fs::copy(PackageDir(), m.package, fs::copy_options::recursive);
    // The package with a large program, and the setup program built for it.
    for (const auto& [built, inPackage] : {std::pair{"large-sb360.exe", "include/sb360.exe"},
                                           std::pair{"setupwiz_large_program.exe", "setupwiz.exe"}})
        fs::copy_file(WindowsBuildDir() + "/tests/e2e/" + built, m.package + "/" + inPackage,
                      fs::copy_options::overwrite_existing);
    ASSERT_EQ(fs::file_size(m.package + "/include/sb360.exe"), kLargeProgramSize);
    const std::string originalsFolder = wine.HostPath("C:\\originals");
    fs::create_directories(originalsFolder);
    PlantOriginals(originalsFolder);
    Digests originals;
    for (const auto& entry : fs::directory_iterator(originalsFolder))
        originals[entry.path().filename().string()] = Digest(entry.path());

    Reset(m);
    InstallToTheEnd(wine);
    const auto clean = Installed(m);
    // The reference itself: the large program, the components and every shortcut in place.
    ASSERT_EQ(clean.at("installation: sb360.exe"), Digest(m.package + "/include/sb360.exe"));
    ASSERT_TRUE(ComponentsInPlace(m));
    for (const auto& [item, state] : clean) {
        if (item.rfind("shortcut", 0) != 0) continue;
        ASSERT_TRUE(Contains(state, "Local path")) << item;
    }
    ExpectOriginalsKept(m, originals);

    for (const auto& point : kKillPoints) {
        SCOPED_TRACE(point.moment);
        Reset(m);
        {
            WizardSession wizard(wine);
            StartSystemInstall(wizard);
            if (point.pastBackupMessage) AnswerBackupMessage(wizard);
            // Polled often: a moment inside one copy lasts a fraction of a second.
            ASSERT_TRUE(PollUntil([&] { return point.reached(m); }, std::chrono::milliseconds(1),
                                  std::chrono::minutes(1)));
            wizard.Stop();
            EXPECT_TRUE(point.cameThen(m)) << "the kill came at another moment";
            wizard.Kill();
        }
        ExpectOriginalsKept(m, originals);

        InstallToTheEnd(wine);
        EXPECT_EQ(WithoutComponentsKeptAgain(Installed(m), clean, m), clean);
        ExpectOriginalsKept(m, originals);
        ExpectNoTemporaries(m);
    }
}

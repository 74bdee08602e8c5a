// A simulated machine with an installation for the uninstall run: what a full
// install leaves, the run itself with its question answered, and snapshots of
// the whole machine to compare.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "RunUninstall.h"
#include "platform/sim/SimMachine.h"

namespace uninstalltest {

namespace fs = std::filesystem;
using namespace platform;
using platform::sim::SimMachine;
using platform::sim::SimShell;

constexpr const char* kUninstaller = "Uninstall Strumbolt 3.6.exe";
constexpr const char* kComplete = "Uninstall Complete.";
constexpr const char* kBackupFolder = "Backed up System Files";
inline const std::string kLeftHeader = "Uninstall finished, but some items were not removed:\n\n";
inline const std::string kDesktopLink = std::string(SimShell::kDesktop) + "\\Strumbolt 3.6.lnk";
inline const std::string kStartLink = std::string(SimShell::kStartMenu) + "\\Strumbolt 3.6.lnk";
inline const std::string kUninstallLink =
    std::string(SimShell::kStartMenu) + "\\Uninstall Strumbolt.lnk";
inline const std::string kDocuments = "C:\\Users\\user\\Documents";

// Every file, folder and link on the machine, files with their bytes.
inline std::map<std::string, std::string> Snapshot(SimMachine& machine) {
    std::map<std::string, std::string> state;
    const fs::path root = machine.Files().HostRoot();
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string relative = it->path().lexically_relative(root).generic_string();
        if (it->is_symlink()) {
            state[relative] = "link to " + fs::read_symlink(it->path()).generic_string();
        } else if (it->is_directory()) {
            state[relative] = "folder";
        } else {
            std::ifstream in(it->path(), std::ios::binary);
            state[relative].assign(std::istreambuf_iterator<char>(in), {});
        }
    }
    return state;
}

// Paths in `a` that `b` lacks or holds with other content.
inline std::vector<std::string> Changed(const std::map<std::string, std::string>& a,
                                        const std::map<std::string, std::string>& b) {
    std::vector<std::string> changed;
    for (const auto& [path, bytes] : a) {
        const auto other = b.find(path);
        if (other == b.end() || other->second != bytes) changed.push_back(path);
    }
    return changed;
}

inline std::string Relative(SimMachine& machine, const std::string& windowsPath) {
    return machine.Files()
        .HostPath(windowsPath)
        .lexically_relative(machine.Files().HostRoot())
        .generic_string();
}

inline void MakeShortcuts(SimMachine& machine) {
    for (const auto& link : {kDesktopLink, kStartLink, kUninstallLink}) {
        machine.Files().WriteFile(link, "shortcut");
    }
}

// What a system install left in "Backed up System Files".
enum class Backups {
    None,       // a private install: no such folder, the components beside the program
    Empty,      // the folder made, with nothing found to back up
    Originals,  // the system files the install replaced
};

// What a full install into `chosen` leaves, plus what the application's own
// folders collect in use. Returns the installation folder.
inline std::string Install(SimMachine& machine, const std::string& chosen,
                           Backups backups = Backups::None) {
    sim::SimFileSystem& files = machine.Files();
    const std::string b = chosen + (chosen.back() == '\\' ? "" : "\\") + "Strumbolt 3.6";
    files.MakeFolders(chosen);
    files.WriteFile(chosen + (chosen.back() == '\\' ? "" : "\\") + kUninstaller, "uninstaller");
    files.MakeFolders(b);
    for (const char* name : {"sb360.exe", "sb3.languagedata", "sb3.websitelinks"}) {
        files.WriteFile(b + "\\" + name, name);
    }
    std::map<std::string, std::vector<std::string>> content = {
        {"My Guitar Lessons", {"1 - Getting Started.rtf", "8 - Harmonics.rtf"}},
        {"Sample Music", {"house.mid", "soft2.sb4", "no extension"}},
        {"Sample Drumbeats", {"Halfs - Punk(1 & 3).sbd", "4ths Basic.sbd"}},
        {"My Chord Types", {"jazz.chd"}},
        {"My Gigs", {"Friday.gig"}},
        {"My Scale Types", {"modes.scl"}},
        {"My Tunings", {"Open G.tun"}},
        {"My Websites", {"links.txt"}},
    };
    if (backups == Backups::None) {
        files.WriteFile(b + "\\midifl32.ocx", "component");
    } else {
        content[kBackupFolder] = {};
        files.WriteFile(std::string(SimMachine::kSystemFolder) + "\\msvbvm60.dll", "component");
    }
    if (backups == Backups::Originals) content[kBackupFolder] = {"midifl32.ocx", "msvbvm60.dll"};
    for (const auto& [folder, names] : content) {
        files.MakeFolders(b + "\\" + folder);
        for (const auto& name : names) files.WriteFile(b + "\\" + folder + "\\" + name, name);
    }
    machine.Registry().SetStringValue(kHkeyClassesRoot, ".sb4", "", "Strumbolt 3.6 Music");
    MakeShortcuts(machine);
    return b;
}

// The uninstaller's services, as the simulated machine hands them out.
inline UninstallMachine UninstallPart(Machine& machine) {
    return {machine.files, machine.dialogs, machine.shell, machine.program, machine.toolkit};
}

// Runs the uninstaller from `ownFolder`, answering its question; returns the
// boxes it showed.
inline std::vector<sim::ShownBox> Uninstall(SimMachine& machine, const std::string& ownFolder,
                                            int answer = kIdYes) {
    machine.Files().SetOwnFolder(ownFolder);
    machine.Dialogs().AnswerMsgBox(answer);
    if (answer == kIdYes) machine.Dialogs().AnswerMsgBox(kIdOk);
    const std::size_t shownBefore = machine.Dialogs().MessageBoxes().size();
    UninstallMachine uninstall = UninstallPart(machine.Machine());
    EXPECT_THROW(RunUninstall(uninstall), ProgramEnded);
    EXPECT_TRUE(machine.Program().Ended());
    EXPECT_TRUE(machine.Dialogs().AllAnswered());
    const auto all = machine.Dialogs().MessageBoxes();
    return {all.begin() + static_cast<std::ptrdiff_t>(shownBefore), all.end()};
}

// The final message's style and text.
inline std::pair<int, std::string> Final(const std::vector<sim::ShownBox>& boxes) {
    if (boxes.size() != 2) return {0, "<" + std::to_string(boxes.size()) + " boxes>"};
    EXPECT_EQ(boxes[1].title, "Done");
    return {boxes[1].style, boxes[1].text};
}

inline const std::pair<int, std::string> kCompleteBox{64, kComplete};

}  // namespace uninstalltest

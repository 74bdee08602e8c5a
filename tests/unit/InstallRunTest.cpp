// The install run on the simulated machine: the installed layout for every
// option combination, the status sequence, and the runs the user can set up
// by choice of folder or package.
#include <gtest/gtest.h>

#include <map>

#include "DrumBeatNames.h"
#include "InstallTestMachine.h"

using namespace installtest;

namespace {

// Whole installs are run on a simulated machine and what they leave, files, registry key,
// shortcuts, statuses and failures, is compared with expectations written out by hand.
// ExpectedLayout turns option flags into a map of relative path to bytes, and Steps and Concat
// build the expected status lists. Most tests go through the bench's Run; the last one sets the
// controls itself, because it needs boxes that are grayed or cannot be read. Each case starts on a
// new bench, except where a second install over the first is the point.
const std::string kIRelative = "Strumbolt 3.6\\";

// Every file below the chosen folder with the bytes it must hold, written out
// rather than read from the program's own tables, so a wrong table shows.
std::map<std::string, std::string> ExpectedLayout(int options) {
    std::map<std::string, std::string> files;
    // Suits only files that keep their package name, since the same name is used for the path and
    // for the bytes. Renamed files are added separately below.
    const auto copies = [&](const std::string& folder, std::initializer_list<const char*> names) {
        for (const char* name : names) files[folder + name] = PackageBytes(name);
    };
    copies("", {"Uninstall Strumbolt 3.6.exe"});
    copies(kIRelative, {"sb360.exe", "sb3.languagedata", "sb3.websitelinks"});
    copies(kIRelative + "My Guitar Lessons\\",
           {"1 - Getting Started.rtf", "2 - Picking.rtf", "3 - Playing Chords Part 1.rtf",
            "4 - Playing Chords Part 2.rtf", "5 - Hammer-ons and Pull-offs.rtf",
            "6 - String Bending.rtf", "7 - Sliding and Vibrato.rtf", "8 - Harmonics.rtf"});
    // Installed under their own spelling; with the system install the package's
    // copies go to the system folder and the originals are kept here.
    const std::pair<const char*, const char*> components[] = {
        {"Midifl32.ocx", "midifl32.ocx"}, {"msvbvm60.dll", "msvbvm60.dll"},
        {"Tabctl32.ocx", "Tabctl32.ocx"}, {"comdlg32.ocx", "comdlg32.ocx"},
        {"Mscomctl.ocx", "Mscomctl.ocx"}, {"richtx32.ocx", "richtx32.ocx"}};
    for (const auto& [source, target] : components) {
        // A component shows up below the chosen folder in either mode, but with different content:
        // the machine's original as a backup under the system install, the package's copy beside
        // the program otherwise.
        if (options & kSystemInstall)
            files[kIRelative + "Backed up System Files\\" + target] = OriginalBytes(source);
        else
            files[kIRelative + target] = PackageBytes(source);
    }
    // Without the samples neither folder has an entry, so a stray sample file makes the comparison
    // fail.
    if (options & kSamples) {
        copies(kIRelative + "Sample Music\\",
               {"house.mid", "house.sb4", "moonlight sonata.mid", "soft2.sb4", "soft1.mid"});
        const std::string beats = kIRelative + "Sample Drumbeats\\";
        // The first beat is installed under a name of its own.
        for (const std::string beat : kDrumBeatsInPackage) {
            // The installed name has no space before the bracket. The bytes are still looked up by
            // the package's name, so a beat copied from the wrong source shows too.
            const bool renamed = beat == "Halfs - Punk (1 & 3).sbd";
            files[beats + (renamed ? "Halfs - Punk(1 & 3).sbd" : beat)] = PackageBytes(beat);
        }
    }
    return files;
}

// Both ends count when the stride meets them: Steps(28, 31, 3) gives 28 and 31, and equal ends
// give one status. The stride must be positive or the loop would not end. The dots are added
// because the label shows them. Only step and text are set here; painting is checked separately.
std::vector<Status> Steps(int first, int last, int stride, const std::string& text) {
    std::vector<Status> statuses;
    for (int step = first; step <= last; step += stride) statuses.push_back({step, text + "..."});
    return statuses;
}

// Keeps the parts in the order given, which matters because the bar's sequence is compared as a
// whole.
std::vector<Status> Concat(std::initializer_list<std::vector<Status>> parts) {
    std::vector<Status> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// One line for each status, so a failed comparison can be read as a sequence. It is an overload
// beside the one that describes failures.
std::string Describe(const std::vector<Status>& statuses) {
    std::string text;
    for (const auto& status : statuses)
        text += std::to_string(status.step) + " " + status.text + "\n";
    return text;
}

}  // namespace

TEST(InstallRun, LayoutForEveryOptionCombination) {
    // The names whose spelling differs between package and installed layout.
    const auto allOn = ExpectedLayout(kSamples | kSystemInstall);
    // These two checks are on the expectation itself: they make sure that the differently spelled
    // names are in it before the runs are measured against it.
    ASSERT_TRUE(allOn.count("Strumbolt 3.6\\Sample Drumbeats\\Halfs - Punk(1 & 3).sbd"));
    ASSERT_TRUE(allOn.count("Strumbolt 3.6\\Backed up System Files\\midifl32.ocx"));

    // The options are bits in one number, so 0 to 15 goes through each combination of the four
    // once.
    for (int options = 0; options < 16; ++options) {
        SCOPED_TRACE("options " + std::to_string(options));
        InstallBench bench;
        bench.Run(options);

        EXPECT_EQ(bench.form->InstallDir, kInstallDir);
        // Whole maps are compared, so an extra file fails the test just as a missing or wrong one
        // does.
        EXPECT_EQ(bench.LayoutBelow(kChosen), ExpectedLayout(options));

        for (const auto& component : layout::kComponents) {
            const std::string systemFile = std::string(kSystem) + "\\" + component.source;
            // The system folder must change only under the system install; a private install
            // leaves the originals untouched.
            EXPECT_EQ(bench.Read(systemFile), options & kSystemInstall
                                                  ? PackageBytes(component.source)
                                                  : OriginalBytes(component.source));
        }
        const bool shortcuts = options & kShortcuts;
        EXPECT_EQ(
            bench.Exists(std::string(platform::sim::SimShell::kDesktop) + "\\Strumbolt 3.6.lnk"),
            shortcuts);
        // The comparison with 0 turns the masked bit into a bool. Compared directly, a flag other
        // than 1 would never equal true.
        EXPECT_EQ(bench.sim.Registry().KeyExists(platform::kHkeyClassesRoot, ".sb4"),
                  (options & kAssociation) != 0);

        EXPECT_TRUE(bench.form->Failures.empty()) << Describe(bench.form->Failures);
        // A failure report would be a box with this title, so none may have been shown.
        EXPECT_TRUE(bench.Boxes("Strumbolt 3.6 Setup").empty());
        EXPECT_TRUE(bench.ReachedCompletionPage());
    }
}

TEST(InstallRun, StatusSequences) {
    const auto start =
        Concat({Steps(1, 1, 1, "Getting Ready"), Steps(3, 3, 1, "Creating Program Directories")});
    // Step 6 appears only with the samples; without them the sequence jumps from 3 to 7.
    const auto sampleFolders = Steps(6, 6, 1, "Creating Additional Program Directories");
    // A stride of 2 from 7 to 21 gives eight statuses, one for each lesson. The program files then
    // come at 23, 25, 28 and 31, all with one text.
    const auto lessonsAndProgram = Concat({Steps(7, 21, 2, "Installing Free Guitar Lessons"),
                                           Steps(23, 23, 1, "Installing Program Files"),
                                           Steps(25, 25, 1, "Installing Program Files"),
                                           Steps(28, 31, 3, "Installing Program Files")});
    const auto privateInstall = Steps(32, 38, 1, "Installing Dependencies");
    // The bar moves back three times: 34 to 33, 38 to 36, 36 to 33.
    const auto systemInstall = Concat({Steps(34, 34, 1, "Backing up System Files"),
                                       Steps(33, 38, 1, "Registering Dependencies"),
                                       Steps(36, 36, 1, "Installing New System Files"),
                                       Steps(33, 38, 1, "Registering Dependencies")});
    // Six statuses from 39 to 44 and 35 from 45 to 79.
    const auto samples = Concat({Steps(39, 44, 1, "Installing Free Tablature"),
                                 Steps(45, 79, 1, "Installing Free Drum Beats")});
    const auto association = Steps(80, 80, 1, "Creating File Association");
    // Step 85 fills the bar. A run without shortcuts ends short of it: with no options the last
    // step is 38.
    const auto shortcuts = Steps(85, 85, 1, "Creating Shortcuts");

    // Each optional part is in at least one case and missing from another, so a status shown under
    // the wrong option is caught without walking every combination.
    const struct {
        int options;
        std::vector<Status> expected;
    } cases[] = {
        {0, Concat({start, lessonsAndProgram, privateInstall})},
        {kSamples | kAssociation | kShortcuts,
         Concat({start, sampleFolders, lessonsAndProgram, privateInstall, samples, association,
                 shortcuts})},
        {kSystemInstall, Concat({start, lessonsAndProgram, systemInstall})},
        {kSamples | kSystemInstall | kAssociation,
         Concat({start, sampleFolders, lessonsAndProgram, systemInstall, samples, association})},
        {kShortcuts | kSystemInstall, Concat({start, lessonsAndProgram, systemInstall, shortcuts})},
    };
    for (const auto& c : cases) {
        InstallBench bench;
        bench.Run(c.options);
        const auto& seen = bench.recorder.statuses;
        EXPECT_EQ(seen, c.expected) << "options " << c.options << "\n" << Describe(seen);
        // A new step's text is painted at once; a move of the bar within a
        // step may wait for the next frame.
        for (std::size_t at = 0; at < seen.size(); ++at) {
            const Status& status = seen[at];
            // The test for the first status comes first, so seen[at - 1] is never read at 0. A
            // step counts as new by its text: 25 after 23 keeps "Installing Program Files" and is
            // a mere move, while 33 after 34 brings a new text and must be painted at once.
            const bool newStep = at == 0 || seen[at - 1].text != status.text;
            EXPECT_TRUE(newStep ? status.repainted : status.repainted || status.paintedWhenDue)
                << "not painted: " << status.step << " " << status.text;
        }
    }
}

// The root already ends in a backslash, so joining the program's folder to it doubles the
// backslash. The files must still land in the right places, and cutting at the last backslash must
// still give the root for the uninstaller.
TEST(InstallRun, DriveRootAsChosenFolder) {
    InstallBench bench;
    bench.Run(kShortcuts, "C:\\");

    EXPECT_EQ(bench.form->InstallDir, "C:\\\\Strumbolt 3.6");
    EXPECT_EQ(bench.Read("C:\\Uninstall Strumbolt 3.6.exe"), PackageBytes(layout::kUninstaller));
    EXPECT_EQ(bench.Read("C:\\Strumbolt 3.6\\sb360.exe"), PackageBytes("sb360.exe"));
    const auto uninstall = bench.sim.ScriptHost().ShortcutAt(
        std::string(platform::sim::SimShell::kStartMenu) + "\\Uninstall Strumbolt.lnk");
    ASSERT_TRUE(uninstall);
    // The shortcut is judged by whether its target exists, not by its spelling, since the path may
    // contain the doubled backslash.
    EXPECT_TRUE(bench.Exists(uninstall->targetPath)) << uninstall->targetPath;
    EXPECT_TRUE(bench.form->Failures.empty()) << Describe(bench.form->Failures);
}

// The second run finds every target already present, which a first install never does.
TEST(InstallRun, InstallingTwiceReplacesEveryFileAndReportsNothing) {
    InstallBench bench;
    const int options = kSamples | kShortcuts | kAssociation;
    bench.Run(options);
    // One file of several kinds gets new content: the program, a lesson, the renamed beat and,
    // below, a component. A copy that skipped existing targets would leave the old bytes.
    for (const char* name : {"sb360.exe", "8 - Harmonics.rtf", "Halfs - Punk (1 & 3).sbd"})
        bench.sim.Files().WriteFile(std::string(kPackage) + "\\include\\" + name, "newer");
    bench.sim.Files().WriteFile(std::string(kPackage) + "\\Midifl32.ocx", "newer");
    // Makes the new bytes the ones the setup program was built with. Without it the second run
    // would refuse these files by their digest.
    bench.RebuildWithPackage();

    bench.Run(options);

    EXPECT_TRUE(bench.form->Failures.empty()) << Describe(bench.form->Failures);
    // These are the installed spellings, which for the beat and the component differ from the
    // package names written above.
    for (const auto& path :
         {kInstalled + "sb360.exe", kInstalled + "My Guitar Lessons\\8 - Harmonics.rtf",
          kInstalled + "Sample Drumbeats\\Halfs - Punk(1 & 3).sbd", kInstalled + "midifl32.ocx"})
        EXPECT_EQ(bench.Read(path), "newer") << path;
    EXPECT_TRUE(bench.ReachedCompletionPage());
}

TEST(InstallRun, PackageWithoutIncludeFolderStillInstallsComponents) {
    // A range-for over a braced list needs one type for all its items; the braces turn the lone
    // flag into the int that combining two flags gives.
    for (const int options : {int{kSamples}, kSamples | kSystemInstall}) {
        SCOPED_TRACE("options " + std::to_string(options));
        InstallBench bench;
        auto& files = bench.sim.Files();
        // The files go first, so the folder is empty when it is removed.
        files.DeleteFiles(std::string(kPackage) + "\\include\\*.*");
        files.RemoveFolder(std::string(kPackage) + "\\include");

        bench.Run(options);

        // Collects distinct items, so the total below counts different files and a repeated entry
        // cannot make up for a missing one.
        std::set<std::string> failed;
        for (const auto& failure : bench.form->Failures) failed.insert(failure.item);
        EXPECT_TRUE(failed.count(kInstalled + "sb360.exe"));
        EXPECT_TRUE(failed.count(kInstalled + "My Guitar lessons\\1 - Getting Started.rtf"));
        EXPECT_TRUE(failed.count(kInstalled + "Sample Drumbeats\\4ths Basic - 2 Snare.sbd"));
        EXPECT_TRUE(failed.count(layout::kUninstaller));
        // Three program files, eight lessons, five music samples, 33 drum beats and the
        // uninstaller make 50. The components lie outside the include folder and so add nothing.
        // The unsigned 1 makes the whole sum unsigned, to match size().
        EXPECT_EQ(failed.size(), 3 + 8 + 5 + 33 + 1u) << Describe(bench.form->Failures);

        for (const auto& component : layout::kComponents) {
            const std::string target = options & kSystemInstall
                                           ? std::string(kSystem) + "\\" + component.target
                                           : kInstalled + component.target;
            // The components are installed in both modes although nearly everything before and
            // after them failed, so the run does not stop at missing files.
            EXPECT_EQ(bench.Read(target), PackageBytes(component.source)) << target;
        }
        EXPECT_TRUE(bench.ReachedCompletionPage());
    }
}

// Options 0 to 2 count as checked only at value 1, but when the box cannot
// be read at all; option 3 counts at any non-zero value, and as clear when
// unreadable.
TEST(InstallRun, WhatCountsAsCheckedForEachOption) {
    const struct {
        const char* what;
        int value;  // of every box
        bool unreadable;
        // Holds only the flags that change files below the chosen folder; association and
        // shortcuts leave their traces elsewhere and have fields of their own.
        int installed;  // the options the layout shows
        bool associated, shortcuts;
    } rows[] = {
        {"unreadable boxes, the system install's set", 0, true, kSamples, true, true},
        {"grayed boxes (2)", 2, false, kSystemInstall, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        InstallBench bench;
        auto& f = bench.form->Form();
        // Set by hand because this test does not use the bench's Run, which takes option flags and
        // has no way to ask for a grayed or unreadable box.
        f.Get<platform::DirList>("Dir2").SetPath(kChosen);
        // Given before option 3 is set, the folder keeps it from clearing itself.
        bench.form->SystemFolder = kSystem;
        // Ticking option 3 asks for the folder.
        if (row.unreadable) bench.sim.Dialogs().AnswerInputBox(kSystem);
        // In the unreadable row the values are the opposite of what must come out: options 0 to 2
        // are clear but must count as checked, and option 3 is ticked but must count as clear. A
        // run that still used the stored values would fail. The other row gives every box the
        // value 2.
        for (int i = 0; i < 4; ++i)
            f.Get<platform::CheckBox>("chkOption", i).SetValue(row.unreadable ? i == 3 : row.value);
        // Done after all the values are set, so the controls can still be used normally while the
        // row is prepared.
        if (row.unreadable)
            for (int i = 0; i < 4; ++i) bench.MakeUnreadable("chkOption", i);
        // The system install shows its Backup box.
        if (row.installed & kSystemInstall) bench.sim.Dialogs().AnswerMsgBox(platform::kIdOk);

        bench.form->RunInstall();

        // Shows the samples and the system install by their files. The registry key and the Start
        // menu link below show the other two options.
        EXPECT_EQ(bench.LayoutBelow(kChosen), ExpectedLayout(row.installed));
        EXPECT_EQ(bench.sim.Registry().KeyExists(platform::kHkeyClassesRoot, ".sb4"),
                  row.associated);
        EXPECT_EQ(
            bench.Exists(std::string(platform::sim::SimShell::kStartMenu) + "\\Strumbolt 3.6.lnk"),
            row.shortcuts);
        EXPECT_TRUE(bench.ReachedCompletionPage());
    }
}

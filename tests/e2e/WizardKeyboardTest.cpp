// The setup wizard under Wine driven with the keyboard alone, by real key
// events from the X server: Tab and Shift+Tab follow each page's tab order,
// Esc changes nothing anywhere, Enter and Space press only a focused button,
// the focus comes back after another window and after a question, and a
// default installation made this way ends as the install run with the
// wizard's default options does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "WizardSession.h"

namespace fs = std::filesystem;

namespace {

using Order = std::vector<std::string>;

// The controls as the UI driver names the focused one.
const std::string kNext = "Button Next >";
const std::string kPrevious = "Button < Previous";
const std::string kQuit = "Button Quit";
const std::string kTerms = "Edit";
const std::string kDrives = "ComboBox";
const std::string kFolders = "ListBox";

std::string OptionBox(int option) {
    return std::string("Button ") + kOptions[option];
}

// Keys as the X server sends them to the window with the input focus.
void Key(const std::string& keys) {
    std::string output;
    ASSERT_EQ(HostCommand("xdotool key " + keys + " 2>&1", output), 0) << output;
}

bool FocusOn(const WizardSession& wizard, const std::string& control) {
    return wizard.Shows("focused", "", control + "\n");
}

// What a key could have changed: the page and its texts, the lists, the
// check boxes, whether a question came up.
std::string Snapshot(const WizardSession& wizard) {
    std::string state, output;
    // A driver that could not read the wizard says so in the snapshot,
    // rather than leaving an empty one to be compared.
    if (const int code = wizard.Do("text", "", &output); code != 0)
        state += "text failed with " + std::to_string(code) + ": " + output + "\n";
    else
        state += output;
    output.clear();
    if (const int code = wizard.Do("lists", "", &output); code != 0)
        state += "lists failed with " + std::to_string(code) + ": " + output + "\n";
    else
        state += output;
    if (Contains(state, kPageMarks[2])) {
        for (const char* option : kOptions) {
            output.clear();
            wizard.Do("checked", option, &output);
            state += option + (": " + output);
        }
    }
    const bool asked = wizard.DoOn(kConfirmation, "gone") != 0;
    return state + (asked ? "asked to cancel\n" : "");
}

// From the page's first control, Tab visits `order` and comes round to it;
// Shift+Tab visits it backwards. Stops at the first control missed.
void ExpectTabOrder(const WizardSession& wizard, const Order& order) {
    const std::size_t n = order.size();
    ASSERT_TRUE(FocusOn(wizard, order[0])) << "first of " << order[0];
    for (std::size_t at = 1; at <= n; ++at) {
        Key("Tab");
        ASSERT_TRUE(FocusOn(wizard, order[at % n])) << "Tab to " << order[at % n];
    }
    for (std::size_t at = n; at-- > 0;) {
        Key("shift+Tab");
        ASSERT_TRUE(FocusOn(wizard, order[at])) << "Shift+Tab to " << order[at];
    }
}

// Each key on the focused control, order[at], changes nothing: Tab still
// leaves the control for the next one (so the key has been handled and the
// page is still there), Shift+Tab comes back, and the wizard shows what it
// showed before.
void ExpectNoEffect(const WizardSession& wizard, const Order& order, std::size_t at,
                    const std::vector<std::string>& keys) {
    const std::string& control = order[at];
    const std::string before = Snapshot(wizard);
    for (const std::string& key : keys) {
        Key(key);
        Key("Tab");
        ASSERT_TRUE(FocusOn(wizard, order[(at + 1) % order.size()])) << key << " on " << control;
        Key("shift+Tab");
        ASSERT_TRUE(FocusOn(wizard, control)) << key << " on " << control;
        EXPECT_EQ(Snapshot(wizard), before) << key << " on " << control;
    }
}

// Tabs forward from wherever the focus is to `control` of the page's order.
void TabTo(const WizardSession& wizard, const Order& order, const std::string& control) {
    for (std::size_t step = 0; step < order.size(); ++step) {
        std::string focused;
        wizard.Do("focused", "", &focused);
        if (focused == control + "\n") return;
        Key("Tab");
        ASSERT_TRUE(Eventually([&] {
            std::string now;
            wizard.Do("focused", "", &now);
            return now != focused;
        })) << "Tab did not move from "
            << focused;
    }
    FAIL() << control << " not reached";
}

// Tab order, Esc on every control, and Enter (and Space, on what is not a
// check box) on every control that is not a button.
void ExpectKeysOnPage(const WizardSession& wizard, const Order& order) {
    ExpectTabOrder(wizard, order);
    if (::testing::Test::HasFatalFailure()) return;
    for (std::size_t at = 0; at < order.size(); ++at) {
        const std::string& control = order[at];
        std::vector<std::string> keys{"Escape"};
        const bool button = control.rfind("Button", 0) == 0;
        if (!button) keys.insert(keys.end(), {"Return", "space"});
        TabTo(wizard, order, control);
        if (::testing::Test::HasFatalFailure()) return;
        ExpectNoEffect(wizard, order, at, keys);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// Enter on Quit, then No chosen in the question with the keyboard: the
// focus is back on Quit.
void ExpectQuitAnsweredNoKeepsTheFocus(const WizardSession& wizard, const Order& order, int page) {
    TabTo(wizard, order, kQuit);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    Key("Return");
    ASSERT_TRUE(Eventually([&] { return Contains(wizard.Text(kConfirmation), kCancelQuestion); }));
    // Yes is the question's first button; Tab moves to No, Space presses it.
    Key("Tab");
    Key("space");
    ASSERT_EQ(wizard.DoOn(kConfirmation, "gone"), 0);
    EXPECT_TRUE(wizard.ShowsPage(page));
    EXPECT_TRUE(FocusOn(wizard, kQuit)) << "after No on page " << page;
}

// What an installation leaves: the files under the folder with their sizes,
// the uninstaller, the shortcuts and the file type.
std::string Installed(const WinePrefix& wine) {
    const std::string programFiles = ProgramFilesFolder();
    std::string listing;
    const fs::path folder = wine.HostPath(programFiles + "\\Strumbolt 3.6");
    std::vector<std::string> files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files.push_back(fs::relative(entry.path(), folder).string() + " " +
                                std::to_string(entry.file_size()));
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) listing += file + "\n";
    for (const std::string& path : {programFiles + "\\Uninstall Strumbolt 3.6.exe",
                                    wine.DesktopFolder() + "\\Strumbolt 3.6.lnk",
                                    wine.StartMenuFolder() + "\\Strumbolt 3.6.lnk",
                                    wine.StartMenuFolder() + "\\Uninstall Strumbolt.lnk"})
        listing += path + (fs::is_regular_file(wine.HostPath(path)) ? " there\n" : " missing\n");
    return listing + wine.RegQuery("HKCR\\.sb4") +
           wine.RegQuery("HKCR\\Strumbolt 3.6 Music.Document\\shell\\open\\command");
}

// What the install run leaves with the wizard's default options (all but
// Register Dependencies) into the default folder, run without a window by
// the end-to-end tests' tool; the prefix is left without it again.
std::string DefaultInstallation(WinePrefix& wine) {
    const std::string tool = "C:\\pkg\\installrun.exe";
    fs::copy(PackageDir(), wine.HostPath("C:\\pkg"), fs::copy_options::recursive);
    fs::copy_file(WindowsBuildDir() + "/tests/e2e/installrun.exe", wine.HostPath(tool));
    std::string output;
    const int failures =
        wine.Run({tool, "run", "C:\\pkg\\report.txt", ProgramFilesFolder(), "1110"}, &output);
    const std::string installed = Installed(wine);
    EXPECT_EQ(failures, 0) << output << ReadHostFile(wine.HostPath("C:\\pkg\\report.txt"));
    fs::remove_all(wine.HostPath(ProgramFilesFolder() + "\\Strumbolt 3.6"));
    fs::remove(wine.HostPath(ProgramFilesFolder() + "\\Uninstall Strumbolt 3.6.exe"));
    for (const std::string& link : {wine.DesktopFolder() + "\\Strumbolt 3.6.lnk",
                                    wine.StartMenuFolder() + "\\Strumbolt 3.6.lnk",
                                    wine.StartMenuFolder() + "\\Uninstall Strumbolt.lnk"})
        fs::remove(wine.HostPath(link));
    for (const char* key : {"HKCR\\.sb4", "HKCR\\Strumbolt 3.6 Music.Document"})
        wine.RunSetUpStep({"reg", "delete", key, "/f"});
    return installed;
}

}  // namespace

TEST(WizardUnderWine, TheKeyboardAloneWalksEveryPageAndInstallsAsTheMouseDoes) {
    SKIP_UNLESS_BUILD_RUNS();
    WinePrefix wine;
    const std::string byDefault = DefaultInstallation(wine);
    ASSERT_FALSE(HasFailure());
    WizardSession wizard(wine);
    ASSERT_TRUE(wizard.ShowsPage(0));
    ASSERT_EQ(wizard.Do("focus"), 0) << "the wizard is not in front with the focus";

    // Page 0: Previous is disabled.
    const Order welcome{kNext, kQuit};
    ExpectKeysOnPage(wizard, welcome);
    ASSERT_FALSE(HasFatalFailure());
    ExpectQuitAnsweredNoKeepsTheFocus(wizard, welcome, 0);
    TabTo(wizard, welcome, kNext);
    Key("Return");
    ASSERT_TRUE(wizard.ShowsPage(1));

    // Page 1: the terms text is left and reached with Tab, keeps the page on
    // Esc, and has the focus again after another window was in front.
    const Order terms{kQuit, kPrevious, kNext, kTerms};
    ExpectKeysOnPage(wizard, terms);
    ASSERT_FALSE(HasFatalFailure());
    TabTo(wizard, terms, kTerms);
    const pid_t other = wine.Start({"notepad"});
    ASSERT_EQ(wizard.DoOn("Untitled - Notepad", "activate"), 0);
    ASSERT_EQ(wizard.Do("activate"), 0);
    EXPECT_TRUE(FocusOn(wizard, kTerms)) << "after another window was in front";
    ASSERT_EQ(wizard.DoOn("Untitled - Notepad", "close"), 0);
    EXPECT_EQ(wine.Wait(other, 30), 0);
    ASSERT_EQ(wizard.Do("activate"), 0);
    ExpectQuitAnsweredNoKeepsTheFocus(wizard, terms, 1);
    TabTo(wizard, terms, kNext);
    Key("space");
    ASSERT_TRUE(wizard.ShowsPage(2));

    // Page 2: Space on a check box changes that box alone.
    const Order options{kNext,        kPrevious,    kQuit,   OptionBox(0), OptionBox(1),
                        OptionBox(2), OptionBox(3), kDrives, kFolders};
    ExpectKeysOnPage(wizard, options);
    ASSERT_FALSE(HasFatalFailure());
    TabTo(wizard, options, OptionBox(0));
    Key("space");
    EXPECT_TRUE(wizard.Shows("checked", kOptions[0], "0\n"));
    for (int option = 1; option < 4; ++option)
        EXPECT_TRUE(wizard.Shows("checked", kOptions[option], option < 3 ? "1\n" : "0\n"));
    Key("space");
    EXPECT_TRUE(wizard.Shows("checked", kOptions[0], "1\n"));
    ExpectQuitAnsweredNoKeepsTheFocus(wizard, options, 2);
    TabTo(wizard, options, kNext);
    Key("Return");
    ASSERT_TRUE(wizard.ShowsPage(4));
    EXPECT_TRUE(Contains(wizard.Text(), kSuccess)) << wizard.Text();

    // Page 4: "No" and "Yes"; Quit is not there.
    ExpectKeysOnPage(wizard, {"Button No", "Button Yes"});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Installed(wine), byDefault);
    TabTo(wizard, {"Button No", "Button Yes"}, "Button No");
    Key("Return");
    EXPECT_EQ(wizard.Ended(), 0);
}

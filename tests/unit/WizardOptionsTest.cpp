// The options page: the default folder from the registry, the drive change
// and its error, the system-folder prompt and its clearing rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "WizardBench.h"

using namespace wizardtest;
using platform::sim::FaultRule;
using platform::sim::RegValue;
using platform::sim::SimMachine;

namespace {

// Runs the wizard against a simulated machine and checks what its options page leaves behind. Each
// test builds a WizardBench, where needed with a callback that prepares registry, files or faults,
// then hands Play a list of actions on the form. Tests that need the options page begin with two
// clicks of cmdNext. Answers for boxes are queued before Play, because the boxes come up while it
// runs. Afterwards the tests compare the wizard's InstallDir and SystemFolder, the state of the
// controls and the recorded boxes.
constexpr const char* kPrompt =
    "Please type the path of your Windows System Folder, usually C:\\Windows\\System or "
    "C:\\Windows\\System32 :";

// Stores exactly the bytes given and adds no terminator, so a case can leave out the final NUL or
// place one in the middle.
RegValue Bytes(std::uint32_t type, const std::string& bytes) {
    return {type, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

// Adds the terminating NUL that string data in the registry normally counts: the 16 characters of
// C:\Program Files become 17 bytes.
RegValue String(const std::string& text) {
    return Bytes(platform::kRegSz, text + '\0');
}

// The value is captured by copy, so the returned callback does not depend on the argument still
// existing. C:\pkg is the folder the directory list shows whenever a case's value cannot be
// opened.
auto WithDefaultFolder(const RegValue& value) {
    return [value](SimMachine& sim) {
        sim.Registry().SetValue(platform::kHkeyLocalMachine, SimMachine::kCurrentVersionKey,
                                "ProgramFilesDir", value);
        sim.Files().SetOwnFolder("C:\\pkg");
    };
}

auto SelectDrive(const std::string& drive) {
    return [=](HeadlessForm& form) { form.UserSelectDrive("Drive2", -1, drive); };
}

}  // namespace

TEST(WizardOptions, DefaultFolderFromTheRegistry) {
    // 3 + 251 = 254 characters, or 255 bytes with the NUL. The case that appends one more letter
    // needs 256 bytes and leaves InstallDir empty.
    const std::string long254 = "C:\\" + std::string(251, 'a');
    struct Case {
        const char* name;
        RegValue value;
        std::string installDir;  // what the load handler leaves in InstallDir
        std::string listed;      // the directory list's path
    };
    // Where a value is taken, InstallDir is its data less the last byte, whatever that byte is. 17
    // bytes ending in NUL give the 16 characters of C:\Program Files, while the same text without
    // NUL loses its final s. Data with a NUL inside is built with an explicit length, since a
    // plain literal would end at the first NUL.
    const Case cases[] = {
        {"a folder", String("C:\\Program Files"), "C:\\Program Files", "C:\\Program Files"},
        {"254 characters are taken whole", String(long254), long254, "C:\\pkg"},
        {"255 characters leave it unset", String(long254 + "b"), "", "C:\\pkg"},
        {"no type check: a number's bytes",
         Bytes(platform::kRegDword, std::string("\x43\x3a\x5c\x00", 4)), "C:\\", "C:\\"},
        {"no NUL: the last byte is lost", Bytes(3, "C:\\Program Files"), "C:\\Program File",
         "C:\\pkg"},
        {"empty", Bytes(platform::kRegSz, ""), "", "C:\\pkg"},
        {"300 characters leave it unset", String("C:\\" + std::string(297, 'a')), "", "C:\\pkg"},
        // Nothing is expanded: the list cannot open it and keeps its folder.
        {"an expandable string taken as it is", Bytes(2, std::string("%ProgramFiles%\0", 15)),
         "%ProgramFiles%", "C:\\pkg"},
        {"an embedded NUL is kept and refused by the list",
         Bytes(platform::kRegSz, std::string("C:\\Program\0Files\0", 17)),
         std::string("C:\\Program\0Files", 16), "C:\\pkg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WizardBench bench(WithDefaultFolder(c.value));
        // No actions are played, so the values checked below come from loading alone.
        bench.Play({});
        EXPECT_EQ(bench.Wizard().InstallDir, c.installDir);
        // The list is checked apart from InstallDir because the two can differ: the 254-character
        // folder is kept in InstallDir while the list stays at C:\pkg.
        EXPECT_EQ(bench.Form().Get<platform::DirList>("Dir2").Path(), c.listed);
        EXPECT_EQ(bench.Form().Get<platform::DriveList>("Drive2").Drive(), "c:");
    }
}

TEST(WizardOptions, NoKeyLeavesBothListsAsTheyStarted) {
    WizardBench bench([](SimMachine& sim) {
        sim.Files().SetOwnFolder("C:\\pkg");
        // The open itself fails here, unlike the cases above, where the key opens and the value's
        // contents decide.
        sim.GetFaults().Add(
            platform::sim::FaultRule::Of("RegOpenKeyExA").Returning(platform::kErrorFileNotFound));
    });
    bench.Play({});
    EXPECT_EQ(bench.Wizard().InstallDir, "");
    EXPECT_EQ(bench.Form().Get<platform::DirList>("Dir2").Path(), "C:\\pkg");
}

TEST(WizardOptions, ADriveNotReadyDisablesNextUntilAReadyOneIsChosen) {
    WizardBench bench([](SimMachine& sim) { sim.Files().AddDrive('A', false); });
    bench.sim.Dialogs().AnswerMsgBox(platform::kIdOk);
    // Starts as the opposite of the expected result, so the test also fails if the action that
    // reads it is never run.
    bool nextAfterError = true;
    std::string listAfterError;
    // The state after the error has to be read by an action between the two drive changes, because
    // choosing c: enables the button again before Play returns.
    bench.Play({Click("cmdNext", 0), Click("cmdNext", 1), SelectDrive("a:"),
                [&](HeadlessForm& form) {
                    nextAfterError = form.Find("cmdNext", 2).Enabled();
                    listAfterError = form.Get<platform::DirList>("Dir2").Path();
                },
                SelectDrive("c:")});

    EXPECT_FALSE(nextAfterError);
    // The failed change leaves the list on the folder it showed before.
    EXPECT_EQ(listAfterError, "C:\\Program Files");
    ASSERT_EQ(bench.Boxes().size(), 1u);
    EXPECT_EQ(bench.Boxes()[0].text, "The device is not ready.");
    // 16 is the critical icon with a single OK button.
    EXPECT_EQ(bench.Boxes()[0].style, 16);
    EXPECT_EQ(bench.Boxes()[0].title, "Strumbolt 3.6 Setup");
    EXPECT_TRUE(bench.Form().Find("cmdNext", 2).Enabled());
    // Choosing the drive again leads to its root, not back to C:\Program Files. The comparison
    // ignores case because the drive was given as a lower-case c:.
    EXPECT_STRCASEEQ(bench.Form().Get<platform::DirList>("Dir2").Path().c_str(), "C:\\");
}

TEST(WizardOptions, TheSystemInstallAsksForTheFolderAndKeepsOnlyAnExistingOne) {
    struct Case {
        const char* name;
        std::vector<std::string> answers;  // one per tick of the box, "" cancels
        // An index into answers: 0 clears the box right after the first tick.
        int untick;                        // the tick after which the user clears the box, or -1
        int value;
        std::string systemFolder;
        // A box that fails instead of showing; its answer is never read.
        std::optional<FaultRule> failing = std::nullopt;
    };
    const std::string system = SimMachine::kSystemFolder;
    // Clearing by hand and cancelling differ. With answers {system, ""} and untick 0, the first
    // tick stores the folder, the manual clearing keeps it, and the cancelled second prompt leaves
    // both the box and SystemFolder empty.
    const Case cases[] = {
        {"cancelled", {""}, -1, 0, ""},
        {"a real folder", {system}, -1, 1, system},
        {"with a trailing backslash", {system + "\\"}, -1, 1, system + "\\"},
        {"cleared by hand keeps the folder", {system}, 0, 0, system},
        {"ticked again asks again", {system, "C:\\Program Files"}, 0, 1, "C:\\Program Files"},
        {"cancelling the second prompt clears both", {system, ""}, 0, 0, ""},
        {"the prompt fails", {system}, -1, 0, "", FaultRule::Of("InputBox")},
        {"the prompt fails when ticked again",
         {system, system},
         0,
         0,
         "",
         FaultRule::Of("InputBox").OnNth(2)},
        {"the not-found box fails", {"C:\\Windows\\Sytem"}, -1, 0, "", FaultRule::Of("MsgBox")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WizardBench bench;
        if (c.failing) {
            bench.sim.GetFaults().Add(*c.failing);
            // Answers the message box that reports a failed prompt.
            bench.sim.Dialogs().AnswerMsgBox(platform::kIdOk);
        }
        std::vector<std::function<void(HeadlessForm&)>> actions = {Click("cmdNext", 0),
                                                                   Click("cmdNext", 1)};
        // Each answer is queued together with the click that will ask for it, so both stay in the
        // same order. The clearing click gets no answer because it shows no prompt: two answers
        // with untick 0 make three clicks, on, off and on.
        for (std::size_t tick = 0; tick < c.answers.size(); ++tick) {
            bench.sim.Dialogs().AnswerInputBox(c.answers[tick]);
            actions.push_back(Click("chkOption", 3));
            if (static_cast<int>(tick) == c.untick) actions.push_back(Click("chkOption", 3));
        }
        bench.Play(actions);

        EXPECT_EQ(bench.Option(3).Value(), c.value);
        EXPECT_EQ(bench.Wizard().SystemFolder, c.systemFolder);
        std::vector<platform::sim::ShownBox> prompts, errorBoxes;
        // The conditional picks one of the two vectors itself, not a copy, so push_back fills the
        // chosen one.
        for (const auto& box : bench.Boxes()) (box.input ? prompts : errorBoxes).push_back(box);
        const bool promptFailed = c.failing && c.failing->kind == "InputBox";
        // A prompt that fails is not recorded as shown: two answers with the second prompt failing
        // leave one prompt.
        ASSERT_EQ(prompts.size(), c.answers.size() - (promptFailed ? 1 : 0));
        for (const auto& box : prompts) {
            EXPECT_EQ(box.text, kPrompt);
            EXPECT_EQ(box.title, "Strumbolt 3.6 Setup");
        }
        // The failure leaves the handler and is shown as any such error is,
        // unless message boxes are what fails.
        const auto caught = bench.sim.Toolkit().TakeCaughtErrors();
        // Has to stop the test on a mismatch, because the loop below reads caught[0].
        ASSERT_EQ(caught.size(), c.failing ? 1u : 0u);
        ASSERT_EQ(errorBoxes.size(), promptFailed ? 1u : 0u);
        for (const auto& box : errorBoxes) {
            EXPECT_EQ(box.text, caught[0]);
            EXPECT_EQ(box.title, "Strumbolt 3.6 Setup");
        }
    }
}

// Only a full path to an existing folder below a drive's root is taken: a
// relative one would depend on the current folder, a network share or a
// drive's root is never the system folder, and Windows cannot reach a path
// of MAX_PATH characters.
TEST(WizardOptions, AnAnswerThatIsNoUsableFolderSaysWhyAndCountsAsCancelled) {
    // 11 + 200 + 1 + 60 = 272 characters, beyond the 260 of MAX_PATH, though each folder name
    // alone is short enough.
    const std::string tooLong =
        "C:\\Windows\\" + std::string(200, 'a') + "\\" + std::string(60, 'b');
    const std::string notFound = " was not found.";
    const std::string notFullLocal =
        " cannot be used: it is not the full path of a folder below the root of a local drive.";
    const struct {
        std::string answer;
        // A reference to one of the two strings above, which outlive the table.
        const std::string& why;
    } rows[] = {
        {"C:\\Windows\\Sytem", notFound},
        {"C:\\Program Files\\..\\nowhere", notFound},
        {"   ", notFound},
        {std::string(SimMachine::kSystemFolder) + "\\msvbvm60.dll", notFound},
        {"\\\\server\\share\\system32", notFound},
        {tooLong, notFound},
        {"Windows\\system32", notFullLocal},
        {"C:Windows\\system32", notFullLocal},
        {"\\Windows\\system32", notFullLocal},
        {"C:\\", notFullLocal},
        {"C:", notFullLocal},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        // The long folder is created so that its row is refused for its length and not because it
        // is absent.
        WizardBench bench([&](SimMachine& sim) { sim.Files().MakeFolders(tooLong); });
        bench.sim.Dialogs().AnswerInputBox(row.answer);
        bench.sim.Dialogs().AnswerMsgBox(platform::kIdOk);
        bench.Play({Click("cmdNext", 0), Click("cmdNext", 1), Click("chkOption", 3)});

        EXPECT_EQ(bench.Option(3).Value(), 0);
        EXPECT_EQ(bench.Wizard().SystemFolder, "");
        // Counts message boxes only; the prompt that was answered is not among them.
        const auto boxes = bench.sim.Dialogs().MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        // The answer is quoted just as typed, even when it is only spaces.
        EXPECT_EQ(boxes[0].text, "The folder \"" + row.answer + "\"" + row.why);
        // 48 is the exclamation icon with a single OK button, so a refused answer is shown as a
        // warning and not as an error.
        EXPECT_EQ(boxes[0].style, 48);
        EXPECT_EQ(boxes[0].title, "Strumbolt 3.6 Setup");
    }
}

TEST(WizardOptions, TheOtherOptionsOnlyToggleThemselves) {
    WizardBench bench;
    // Options 0 and 2 are clicked once and end cleared, so they start ticked; option 1 is clicked
    // twice and returns to ticked. Option 3 is never touched and must stay clear.
    bench.Play({Click("cmdNext", 0), Click("cmdNext", 1), Click("chkOption", 0),
                Click("chkOption", 1), Click("chkOption", 2), Click("chkOption", 1)});
    EXPECT_EQ(bench.Option(0).Value(), 0);
    EXPECT_EQ(bench.Option(1).Value(), 1);
    EXPECT_EQ(bench.Option(2).Value(), 0);
    EXPECT_EQ(bench.Option(3).Value(), 0);
    EXPECT_TRUE(bench.Boxes().empty());
}

// Controls: the check box's click on program changes, the text box's
// selection rules, the directory and drive lists, labels, visibility and
// containers.
#include <optional>

#include "contract/ErrorOf.h"
#include "contract/ToolkitFixture.h"
#include "platform/PlatformError.h"

using platform::CheckBox;
using platform::ControlKind;
using platform::DirList;
using platform::DriveList;
using platform::ErrorKind;
using platform::Label;
using platform::PlatformError;
using platform::TextBox;
using Log = std::vector<std::string>;

namespace {

// Exercises controls on forms built from small tables, either directly through the references Get
// returns or through user actions that are queued first and played by ShowModal. Most checks
// compare the exact sequence of raised events with the log, so a missing or extra event fails as
// surely as a wrong value. State that matters while the form is open is captured in its unload
// handler. KindOf reduces an expected PlatformError to its kind; when nothing is thrown it records
// a failure itself and returns Other, while exceptions of other types pass through.
ErrorKind KindOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const PlatformError& error) {
        return error.Kind();
    }
    ADD_FAILURE() << "no PlatformError";
    return ErrorKind::Other;
}

class ToolkitControlsTest : public ToolkitTest {};

TEST_F(ToolkitControlsTest, CheckBoxRaisesClickOnlyWhenItsValueChanges) {
    // Both boxes share a name and differ only by index, so the last check can show that setting
    // member 3 leaves member 0 at 0.
    auto form = toolkit.CreateForm(Window({Make(ControlKind::CheckBox, "chkOption", 0, "Samples"),
                                           Make(ControlKind::CheckBox, "chkOption", 3, "System")}));
    form->SetEvents(Logging());
    auto& box = form->Get<CheckBox>("chkOption", 3);
    box.SetValue(1);
    box.SetValue(1);
    box.SetValue(0);
    box.SetValue(0);
    // Of the four sets only 0 to 1 and 1 to 0 are changes; the repeated 1 and the repeated 0 add
    // nothing to the log.
    EXPECT_EQ(log, (Log{"click chkOption(3)", "click chkOption(3)"}));
    EXPECT_EQ(box.Value(), 0);
    EXPECT_EQ(form->Get<CheckBox>("chkOption", 0).Value(), 0);
}

// The handler clears the box it was called for: the clearing raises one more
// click, which sees the box clear, and nothing after it.
TEST_F(ToolkitControlsTest, CheckBoxClearedInsideItsOwnClickRaisesOneMoreClick) {
    auto form = toolkit.CreateForm(Window({Make(ControlKind::CheckBox, "chkOption", 3, "System")}));
    platform::FormEvents events;
    events.click = [&](const std::string&, int index) {
        auto& box = form->Get<CheckBox>("chkOption", index);
        log.push_back("click value " + std::to_string(box.Value()));
        // The user's click takes the box from 0 to 1, and this call takes it back to 0, which runs
        // the handler again. That second run sets 0 on a box already at 0, which is no change, so
        // the chain ends.
        box.SetValue(0);
    };
    events.unload = [&](bool&) { log.push_back("unload"); };
    form->SetEvents(events);
    user->Click("chkOption", 3);
    user->RequestClose();
    form->ShowModal(nullptr);
    EXPECT_EQ(log, (Log{"click value 1", "click value 0", "unload"}));
    EXPECT_EQ(form->Get<CheckBox>("chkOption", 3).Value(), 0);
}

TEST_F(ToolkitControlsTest, UserClickTogglesTheBoxAndReportsItsIndex) {
    auto form =
        toolkit.CreateForm(Window({Make(ControlKind::CheckBox, "chkOption", 0, "Samples"),
                                   Make(ControlKind::CheckBox, "chkOption", 1, "Shortcuts")}));
    // Set before SetEvents, so this change leaves no click in the log. Box 1 therefore starts
    // checked and box 0 clear.
    form->Get<CheckBox>("chkOption", 1).SetValue(1);
    Log values;
    platform::FormEvents events = Logging();
    // Replaces the logging unload handler, which is why the expected log has no "unload" entry.
    // The values are read here, after both clicks.
    events.unload = [&](bool&) {
        for (int i = 0; i < 2; ++i) {
            values.push_back(std::to_string(form->Get<CheckBox>("chkOption", i).Value()));
        }
    };
    form->SetEvents(events);
    user->Click("chkOption", 1);
    user->Click("chkOption", 0);
    user->RequestClose();
    form->ShowModal(nullptr);
    EXPECT_EQ(log, (Log{"load", "click chkOption(1)", "click chkOption(0)"}));
    // Box 0 went from 0 to 1 and box 1 from 1 to 0, listed in index order although box 1 was
    // clicked first.
    EXPECT_EQ(values, (Log{"1", "0"}));
}

// Grayed (2) is a value of its own: set by the program it raises the click
// like any change and stays 2; a click by the user checks it, as Windows moves
// an automatic box whose checked bit is clear.
TEST_F(ToolkitControlsTest, GrayedCheckBoxKeepsItsValueAndTheUserChecksIt) {
    platform::ControlSpec grayed = Make(ControlKind::CheckBox, "chkOption", 1, "Shortcuts");
    // A value given in the design is the starting state: the box reads 2 before any event handler
    // is attached.
    grayed.value = 2;
    auto form = toolkit.CreateForm(
        Window({Make(ControlKind::CheckBox, "chkOption", 0, "Samples"), grayed}));
    EXPECT_EQ(form->Get<CheckBox>("chkOption", 1).Value(), 2);
    platform::FormEvents events = Logging();
    events.click = [&](const std::string& name, int index) {
        log.push_back("click " + name + "(" + std::to_string(index) + ") value " +
                      std::to_string(form->Get<CheckBox>(name, index).Value()));
    };
    form->SetEvents(events);
    auto& box = form->Get<CheckBox>("chkOption", 0);
    box.SetValue(2);
    box.SetValue(2);
    // A refused value must leave both the box and the log alone: the value stays 2, and the single
    // entry comes from the first SetValue(2).
    EXPECT_EQ(KindOf([&] { box.SetValue(3); }), ErrorKind::Invalid);
    EXPECT_EQ(KindOf([&] { box.SetValue(-1); }), ErrorKind::Invalid);
    EXPECT_EQ(box.Value(), 2);
    EXPECT_EQ(log, (Log{"click chkOption(0) value 2"}));

    log.clear();
    // Box 0 stands at 2 here, so its two clicks give 1 and then 0. Box 1 still has its design
    // value 2, and its one click gives 1.
    user->Click("chkOption", 0);
    user->Click("chkOption", 0);
    user->Click("chkOption", 1);
    user->RequestClose();
    form->ShowModal(nullptr);
    EXPECT_EQ(log, (Log{"load", "click chkOption(0) value 1", "click chkOption(0) value 0",
                        "click chkOption(1) value 1", "unload"}));
}

TEST_F(ToolkitControlsTest, TextBoxSelectionFollowsTheRules) {
    auto form = toolkit.CreateForm(Window({Make(ControlKind::TextBox, "Text2", -1, "start")}));
    auto& text = form->Get<TextBox>("Text2");
    EXPECT_EQ(text.Text(), "start");
    form->SetEvents(Logging());
    // Like an edit control, every set raises change, even of the same text.
    text.SetText("C:\\Program Files");
    text.SetText("C:\\Program Files");
    EXPECT_EQ(log, (Log{"change Text2(-1)", "change Text2(-1)"}));
    // Setting the text leaves an empty selection at the start.
    EXPECT_EQ(text.SelStart(), 0);
    EXPECT_EQ(text.SelLength(), 0);

    struct Case {
        int start, length;
        int wantStart, wantLength;
        std::string selected;
    };
    // The text has 16 characters, and selections are clipped to it: start 11 with length 50 leaves
    // 16 - 11 = 5, "Files". Start 40 moves back to 16, the end, where no length remains. A start
    // of exactly 16 is allowed and also selects nothing.
    const Case cases[] = {
        {3, 7, 3, 7, "Program"},  {0, 16, 0, 16, "C:\\Program Files"},
        {11, 50, 11, 5, "Files"}, {16, 1, 16, 0, ""},
        {40, 3, 16, 0, ""},       {2, 0, 2, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + "," + std::to_string(c.length));
        // The start has to be set before the length, because setting it collapses the selection to
        // length 0. Each case begins with the selection of the one before, so the check below sees
        // that collapse.
        text.SetSelStart(c.start);
        EXPECT_EQ(text.SelLength(), 0);
        text.SetSelLength(c.length);
        EXPECT_EQ(text.SelStart(), c.wantStart);
        EXPECT_EQ(text.SelLength(), c.wantLength);
        EXPECT_EQ(text.SelText(), c.selected);
    }

    text.SetSelStart(3);
    text.SetSelLength(7);
    EXPECT_EQ(KindOf([&] { text.SetSelStart(-1); }), ErrorKind::Invalid);
    EXPECT_EQ(KindOf([&] { text.SetSelLength(-1); }), ErrorKind::Invalid);
    // The refused start of -1 must not collapse the selection as an accepted start would, so
    // "Program" is still selected after both errors.
    EXPECT_EQ(text.SelText(), "Program");
}

TEST_F(ToolkitControlsTest, TypingReplacesTheTextAndRaisesChange) {
    auto form = toolkit.CreateForm(Window({Make(ControlKind::TextBox, "Text1", -1, "old")}));
    std::string seen;
    platform::FormEvents events = Logging();
    events.unload = [&](bool&) { seen = form->Get<TextBox>("Text1").Text(); };
    form->SetEvents(events);
    user->Type("Text1", "C:\\Windows\\System32");
    user->RequestClose();
    form->ShowModal(nullptr);
    EXPECT_EQ(seen, "C:\\Windows\\System32");
    // The whole typed text counts as one change, not one for each character.
    EXPECT_EQ(log, (Log{"load", "change Text1(-1)"}));
}

TEST_F(ToolkitControlsTest, DirListTakesExistingFoldersRejectsMissingOnesAndReportsChanges) {
    const std::string scratch = env->Scratch();
    env->MakeFolder(scratch + "\\Alpha");
    env->MakeFolder(scratch + "\\Alpha\\Inner");
    auto form = toolkit.CreateForm(Window({Make(ControlKind::DirList, "Dir2")}));
    auto& dir = form->Get<DirList>("Dir2");
    form->SetEvents(Logging());

    dir.SetPath(scratch + "\\Alpha");
    EXPECT_EQ(dir.Path(), scratch + "\\Alpha");
    // A failed SetPath keeps the previous folder and raises no change, which the log check at the
    // end relies on.
    EXPECT_EQ(KindOf([&] { dir.SetPath(scratch + "\\Missing"); }), ErrorKind::NotFound);
    EXPECT_EQ(dir.Path(), scratch + "\\Alpha");

    // A doubled backslash counts as one separator.
    dir.SetPath(scratch + "\\\\Alpha\\Inner");
    EXPECT_EQ(dir.Path(), scratch + "\\Alpha\\Inner");

    env->WriteFile(scratch + "\\file.txt", "x");
    // An existing file is no folder and is refused like the empty path. Only the exception type is
    // checked here, not its kind.
    EXPECT_THROW(dir.SetPath(scratch + "\\file.txt"), PlatformError);
    EXPECT_THROW(dir.SetPath(""), PlatformError);
    EXPECT_EQ(dir.Path(), scratch + "\\Alpha\\Inner");

    // Only a new folder raises change.
    dir.SetPath(scratch + "\\Alpha\\Inner");
    // Of the six SetPath calls, three fail and one repeats the current folder. Only the moves to
    // Alpha and to Alpha\Inner are logged.
    EXPECT_EQ(log, (Log{"change Dir2(-1)", "change Dir2(-1)"}));
}

TEST_F(ToolkitControlsTest, DirListOpensFoldersTheUserDoubleClicks) {
    const std::string scratch = env->Scratch();
    env->MakeFolder(scratch + "\\Alpha");
    env->MakeFolder(scratch + "\\Beta");
    env->MakeFolder(scratch + "\\Beta\\Inner");
    auto form = toolkit.CreateForm(Window({Make(ControlKind::DirList, "Dir2")}));
    auto& dir = form->Get<DirList>("Dir2");
    dir.SetPath(scratch);
    Log paths;
    platform::FormEvents events;
    events.unload = [&](bool&) { paths.push_back(dir.Path()); };
    form->SetEvents(events);
    user->OpenFolder("Dir2", scratch + "\\Beta");
    // Inner can be opened only once Beta is the list's path, since the list offers its own path,
    // that path's ancestors and its direct sub-folders. The two actions must stay in this order.
    user->OpenFolder("Dir2", scratch + "\\Beta\\Inner");
    user->RequestClose();
    form->ShowModal(nullptr);
    // Shows that unload ran exactly once, and guards the access to paths[0] below.
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], scratch + "\\Beta\\Inner");
}

TEST_F(ToolkitControlsTest, DriveListSelectsKnownDrivesOnly) {
    auto form = toolkit.CreateForm(Window({Make(ControlKind::DriveList, "Drive2")}));
    auto& drive = form->Get<DriveList>("Drive2");
    // The test needs a machine that has a drive c: and no drive q:.
    drive.SetDrive("c:");
    EXPECT_EQ(drive.Drive(), "c:");
    EXPECT_THROW(drive.SetDrive("q:"), PlatformError);
    EXPECT_EQ(drive.Drive(), "c:");
}

TEST_F(ToolkitControlsTest, LabelsKeepCaptionBoldAndPlace) {
    auto title = Make(ControlKind::Label, "lblInstall", 0, "Welcome to Setup");
    // With a design width of 0 the label takes its width from its caption: it is above 0 from the
    // start and grows when a longer caption is set.
    title.width = 0;
    title.font.bold = true;
    auto form = toolkit.CreateForm(Window({title}));
    auto& label = form->Get<Label>("lblInstall", 0);
    EXPECT_TRUE(label.Bold());
    const int shortWidth = label.Width();
    EXPECT_GT(shortWidth, 0);
    label.SetCaption("Installation Complete and more");
    EXPECT_GT(label.Width(), shortWidth);
    label.SetBold(false);
    label.SetTop(720);
    EXPECT_FALSE(label.Bold());
    EXPECT_EQ(label.Top(), 720);
    EXPECT_EQ(label.Caption(), "Installation Complete and more");
}

// A form table that names a container the real toolkit cannot create the
// control in must fail natively too, not leave the control hidden.
TEST_F(ToolkitControlsTest, ContainerMustBeAPictureBoxDeclaredBeforeItsControls) {
    auto page = Make(ControlKind::PictureBox, "picInstall", 0);
    page.width = 4935;
    page.height = 4935;
    auto next = Make(ControlKind::CommandButton, "cmdNext", 0, "Next >");
    // Spelled in another case than the "picInstall" of the page, so the first row also checks that
    // container names match without regard to case.
    next.container = "PICINSTALL";
    next.containerIndex = 0;
    auto label = Make(ControlKind::Label, "lblInstall", 0, "Installing");
    auto inLabel = next;
    inLabel.container = "lblInstall";
    // A copy of next with one field changed, like inLabel above, so each row fails for a single
    // reason: here the page exists, but with index 0 instead of 1.
    auto otherIndex = next;
    otherIndex.containerIndex = 1;
    const struct {
        const char* name;
        std::vector<platform::ControlSpec> controls;
        // An empty optional means that creation must succeed; ErrorOf gives the same when nothing
        // is thrown.
        std::optional<ErrorKind> error;
    } cases[] = {
        {"declared before, name in any case", {page, next}, std::nullopt},
        {"declared after", {next, page}, ErrorKind::NotFound},
        {"not declared", {next}, ErrorKind::NotFound},
        {"another member of the array", {page, otherIndex}, ErrorKind::NotFound},
        {"not a picture box", {label, inLabel}, ErrorKind::NotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf([&] { toolkit.CreateForm(Window(c.controls)); }), c.error);
    }
}

TEST_F(ToolkitControlsTest, VisibleAndEnabledAreKeptPerControl) {
    auto page = Make(ControlKind::PictureBox, "picInstall", 0);
    page.width = 4935;
    page.height = 4935;
    auto next = Make(ControlKind::CommandButton, "cmdNext", 0, "Next >");
    next.container = "picInstall";
    next.containerIndex = 0;
    auto form = toolkit.CreateForm(Window({page, next}));
    auto& button = form->Get<platform::CommandButton>("cmdNext", 0);
    button.SetEnabled(false);
    EXPECT_FALSE(button.Enabled());
    button.SetEnabled(true);
    form->Find("picInstall", 0).SetVisible(false);
    EXPECT_FALSE(form->Find("picInstall", 0).Visible());
    // Visible reports the control's own setting, so the button still reads true although the
    // picture box that contains it is hidden.
    EXPECT_TRUE(button.Visible());
}

}  // namespace

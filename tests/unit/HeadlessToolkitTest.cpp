// What only the headless toolkit does: playing and checking the user script,
// letting the program's end through, drives that are not ready, the screen
// record, form surfaces and printed text.
#include <gtest/gtest.h>

#include "CaughtHandlerErrors.h"
#include "platform/PlatformError.h"
#include "platform/sim/HeadlessForm.h"
#include "platform/sim/SimMachine.h"

namespace {

using platform::ControlKind;
using platform::ControlSpec;
using platform::FormSpec;
using platform::sim::HeadlessForm;
using platform::sim::ScriptError;

// Tries out the headless toolkit with small forms built on a simulated machine. Control fills in
// one control's design and Make turns such designs into a form. Tests that need a user attach
// handlers, queue actions and then show the form modally, which plays the actions in order until
// the form is hidden or closed or an exception ends the show; the actions have to be queued first,
// as a show that runs out of them throws. Surfaces, prints and the screen record are read without
// playing any action.
ControlSpec Control(ControlKind kind, const char* name, int index = -1) {
    ControlSpec design;
    design.kind = kind;
    design.name = name;
    design.index = index;
    design.width = 1215;
    design.height = 375;
    return design;
}

class HeadlessToolkitTest : public ::testing::Test {
  protected:
    void TearDown() override {
        EXPECT_TRUE(NoHandlerErrorCaught(machine.Toolkit().CaughtErrors()));
    }
    std::unique_ptr<platform::Form> Make(
        std::vector<ControlSpec> controls,
        platform::BorderStyle border = platform::BorderStyle::FixedSingle) {
        FormSpec design;
        design.caption = "Test";
        design.border = border;
        design.clientWidth = 7530;
        design.clientHeight = 4830;
        design.controls = std::move(controls);
        return machine.Machine().toolkit.CreateForm(design);
    }
    HeadlessForm& Headless(platform::Form& form) { return dynamic_cast<HeadlessForm&>(form); }
    void Queue(std::function<void(HeadlessForm&)> action) {
        machine.Toolkit().QueueUserAction(std::move(action));
    }

    platform::sim::SimMachine machine;
};

TEST_F(HeadlessToolkitTest, ProgramEndInsideAHandlerLeavesEveryModalShow) {
    auto outer = Make({});
    auto inner = Make({Control(ControlKind::CommandButton, "cmdQuit")});
    platform::FormEvents outerEvents;
    // The inner form is shown from the outer one's load handler, so two modal shows are on the
    // stack when the click ends the program.
    outerEvents.load = [&] { inner->ShowModal(outer.get()); };
    outer->SetEvents(outerEvents);
    platform::FormEvents innerEvents;
    innerEvents.click = [&](const std::string&, int) { machine.Machine().program.EndProgram(); };
    inner->SetEvents(innerEvents);
    // The outer form is still loading when this is played, so it goes to the inner form, the only
    // one with cmdQuit.
    Queue([](HeadlessForm& form) { form.UserClick("cmdQuit"); });
    EXPECT_THROW(outer->ShowModal(nullptr), platform::ProgramEnded);
    EXPECT_TRUE(machine.Program().Ended());
    // The exception has passed the click handler and both shows by now, and must leave no form
    // active and no action unplayed.
    EXPECT_EQ(machine.Toolkit().ActiveForm(), nullptr);
    EXPECT_FALSE(machine.Toolkit().HasUserAction());
}

TEST_F(HeadlessToolkitTest, ScriptThatCannotGoOnFailsTheTest) {
    auto page = Control(ControlKind::PictureBox, "picInstall", 0);
    auto inside = Control(ControlKind::CommandButton, "cmdNext", 0);
    inside.container = "picInstall";
    inside.containerIndex = 0;
    auto off = Control(ControlKind::CommandButton, "cmdPrev", 0);
    off.enabled = false;
    auto form = Make({page, inside, off});
    // Hiding the page leaves cmdNext visible and enabled by its own settings, yet out of the
    // user's reach.
    form->Find("picInstall", 0).SetVisible(false);

    const std::vector<std::function<void(HeadlessForm&)>> unreachable = {
        [](HeadlessForm& f) { f.UserClick("cmdNext", 0); },  // its page is hidden
        [](HeadlessForm& f) { f.UserClick("cmdPrev", 0); },  // disabled
        [](HeadlessForm& f) { f.UserClick("cmdMissing"); },
        [](HeadlessForm& f) { f.UserClick("picInstall", 0); },  // no button
    };
    for (std::size_t i = 0; i < unreachable.size(); ++i) {
        SCOPED_TRACE(i);
        Queue(unreachable[i]);
        // Each failed show must leave the form fit to be shown again, as the same form serves
        // every case.
        EXPECT_THROW(form->ShowModal(nullptr), ScriptError);
    }
    // No action left while the form waits.
    EXPECT_THROW(form->ShowModal(nullptr), ScriptError);
    EXPECT_EQ(machine.Toolkit().ActiveForm(), nullptr);
}

TEST_F(HeadlessToolkitTest, HidingAModalFormEndsItsShow) {
    auto form = Make({Control(ControlKind::CommandButton, "cmdNext", 0)});
    platform::FormEvents events;
    // Hiding the form from its own handler is what lets ShowModal return. No further action is
    // queued, so a show that went on waiting would throw.
    events.click = [&](const std::string&, int) { form->SetVisible(false); };
    form->SetEvents(events);
    Queue([](HeadlessForm& f) { f.UserClick("cmdNext", 0); });
    form->ShowModal(nullptr);
    EXPECT_FALSE(Headless(*form).Visible());
}

TEST_F(HeadlessToolkitTest, DrivesThatAreNotReadyCanBeSelectedButNotOpened) {
    machine.Files().AddDrive('A', false);
    machine.Files().MakeFolders("C:\\Games");
    auto form =
        Make({Control(ControlKind::DriveList, "Drive2"), Control(ControlKind::DirList, "Dir2")});
    std::vector<std::string> changes;
    platform::FormEvents events;
    events.change = [&](const std::string& name, int) {
        // Changes of the folder list are passed over, so only drive selections are recorded.
        if (name != "Drive2") return;
        auto& dir = form->Get<platform::DirList>("Dir2");
        try {
            dir.SetPath(form->Get<platform::DriveList>("Drive2").Drive());
            changes.push_back(name + " -> " + dir.Path());
        } catch (const platform::PlatformError& error) {
            // Caught here, inside the handler, since an error that escaped would be kept by the
            // toolkit and fail the test in TearDown.
            changes.push_back(name + " failed " + std::to_string(int(error.Kind())));
        }
    };
    form->SetEvents(events);
    // Starting in a folder shows that choosing c: later goes to the root and not back to C:\Games.
    form->Get<platform::DirList>("Dir2").SetPath("C:\\Games");
    Queue([](HeadlessForm& f) { f.UserSelectDrive("Drive2", -1, "a:"); });
    Queue([](HeadlessForm& f) { f.UserSelectDrive("Drive2", -1, "c:"); });
    Queue([](HeadlessForm& f) { f.UserClose(); });
    form->ShowModal(nullptr);
    const std::string unavailable = std::to_string(int(platform::ErrorKind::Unavailable));
    EXPECT_EQ(changes,
              (std::vector<std::string>{"Drive2 failed " + unavailable, "Drive2 -> c:\\"}));
    EXPECT_EQ(Headless(*form).View("Drive2").text, "c:");
}

TEST_F(HeadlessToolkitTest, DirListShowsAncestorsAndSubFolders) {
    machine.Files().MakeFolders("C:\\Program Files\\Zeta\\Deep");
    machine.Files().MakeFolders("C:\\Program Files\\alpha");
    machine.Files().WriteFile("C:\\Program Files\\readme.txt", "x");
    auto form = Make({Control(ControlKind::DirList, "Dir2")});
    auto& dir = dynamic_cast<platform::sim::HeadlessDirList&>(form->Find("Dir2"));
    using Entries = std::vector<std::string>;
    struct Case {
        std::string set, path;
        Entries entries;
    };
    // Ancestors come first from the root down, then the folder itself, then its subfolders sorted
    // without regard to case, alpha before Zeta. Files such as readme.txt are not listed, a
    // trailing backslash is dropped, and the drive letter keeps the case it was set with.
    const Case cases[] = {
        {"C:\\Program Files\\",
         "C:\\Program Files",
         {"C:\\", "C:\\Program Files", "C:\\Program Files\\alpha", "C:\\Program Files\\Zeta"}},
        {"C:\\Program Files\\Zeta",
         "C:\\Program Files\\Zeta",
         {"C:\\", "C:\\Program Files", "C:\\Program Files\\Zeta", "C:\\Program Files\\Zeta\\Deep"}},
        {"c:", "c:\\", {"c:\\", "c:\\Program Files"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        dir.SetPath(c.set);
        EXPECT_EQ(dir.Path(), c.path);
        Entries shown = dir.Entries();
        // The machine's own folders come after what the case names.
        shown.resize(std::min(shown.size(), c.entries.size()));
        // Only the leading entries are compared, so an unexpected folder among the named ones
        // still fails.
        EXPECT_EQ(shown, c.entries);
    }
    dir.SetPath("C:\\Program Files\\Zeta\\Deep");
    // The list for Deep does not offer alpha, so the user first opens the ancestor whose
    // subfolders include it.
    Queue([](HeadlessForm& f) { f.UserOpenFolder("Dir2", -1, "C:\\Program Files"); });
    Queue([](HeadlessForm& f) { f.UserOpenFolder("Dir2", -1, "C:\\Program Files\\alpha"); });
    Queue([](HeadlessForm& f) { f.UserClose(); });
    form->ShowModal(nullptr);
    EXPECT_EQ(dir.Path(), "C:\\Program Files\\alpha");
}

TEST_F(HeadlessToolkitTest, ScreenRecordShowsWhatTheUserSees) {
    auto page = Control(ControlKind::PictureBox, "picInstall", 1);
    auto title = Control(ControlKind::Label, "lblInstall", 10);
    title.container = "picInstall";
    title.containerIndex = 1;
    title.caption = "Terms and Conditions of Use";
    title.font.bold = true;
    auto option = Control(ControlKind::CheckBox, "chkOption", 0);
    option.caption = "Install Sample Tablature / Drum Beats / MIDI Files";
    option.value = 1;
    auto form = Make({page, title, option});
    HeadlessForm& headless = Headless(*form);
    EXPECT_FALSE(headless.View("lblInstall", 10).shown);  // the form is not shown yet
    form->SetVisible(true);
    form->Find("picInstall", 1).SetVisible(false);
    const auto views = headless.Screen();
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[1].caption, "Terms and Conditions of Use");
    EXPECT_TRUE(views[1].bold);
    // The label keeps its own visible setting while shown turns false, because shown also takes in
    // the hidden page around it.
    EXPECT_TRUE(views[1].visible);
    EXPECT_FALSE(views[1].shown);
    EXPECT_EQ(views[2].value, 1);
    EXPECT_TRUE(views[2].shown);
}

TEST_F(HeadlessToolkitTest, FormSurfaceFollowsTheClientSizeAndPrintsAreRecorded) {
    auto form = Make({}, platform::BorderStyle::None);
    auto& gdi = machine.Gdi();
    // The design's 7530 by 4830 twips, at 15 to a pixel, make 502 by 322.
    EXPECT_EQ(gdi.Width(form->Hdc()), 502);
    EXPECT_EQ(gdi.Height(form->Hdc()), 322);
    machine.Toolkit().SetScreenSize(800, 600);
    const auto& toolkit = machine.Machine().toolkit;
    // Bounds are in twips, so 800 by 600 pixels are passed as 12000 by 9000, and the surface must
    // follow to the new size.
    form->SetBounds(0, 0, toolkit.ScreenWidthTwips(), toolkit.ScreenHeightTwips());
    EXPECT_EQ(gdi.Width(form->Hdc()), 800);
    EXPECT_EQ(gdi.Height(form->Hdc()), 600);

    platform::Font title{"Trebuchet MS", 22, false, true};
    // Font, colour and position are set before Print, since the record is expected to hold the
    // values in force when the text was printed.
    form->SetFont(title);
    form->SetForeColour(platform::kWhite);
    form->SetCurrentPosition(122, 122);
    form->Print("Strumbolt 3.6 Setup");
    const auto& printed = Headless(*form).Printed();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].x, 122);
    EXPECT_EQ(printed[0].y, 122);
    EXPECT_EQ(printed[0].text, "Strumbolt 3.6 Setup");
    EXPECT_STREQ(printed[0].font.name, "Trebuchet MS");
    EXPECT_TRUE(printed[0].font.italic);
    EXPECT_EQ(printed[0].colour, platform::kWhite);
}

TEST_F(HeadlessToolkitTest, PictureBoxSizesItselfToItsPicture) {
    std::vector<std::uint32_t> strip(1000);
    // Every pixel holds its own column number, so a shift or a repeat shows up in the loop at the
    // end.
    for (int x = 0; x < 1000; ++x) strip[x] = std::uint32_t(x);
    machine.Toolkit().AddPicture("STRIP", 1000, 1, strip);
    auto picture = Control(ControlKind::PictureBox, "Picture1");
    picture.resource = "STRIP";
    picture.border = true;
    picture.visible = false;
    auto form = Make({picture});
    auto& box = form->Get<platform::PictureBox>("Picture1");
    // 1000 pixels are 15000 twips and 1 pixel is 15, and the bordered box is 60 twips larger each
    // way. The surface checked below has the picture's size without that extra.
    EXPECT_EQ(box.Width(), 15060);
    EXPECT_EQ(box.Height(), 75);
    auto& gdi = machine.Gdi();
    ASSERT_EQ(gdi.Width(box.Hdc()), 1000);
    ASSERT_EQ(gdi.Height(box.Hdc()), 1);
    for (int x = 0; x < 1000; ++x) ASSERT_EQ(gdi.Pixel(box.Hdc(), x, 0), std::uint32_t(x));
}

TEST_F(HeadlessToolkitTest, CheckBoxRejectsValuesOutsideItsStates) {
    auto form = Make({Control(ControlKind::CheckBox, "chkOption", 3)});
    auto& box = form->Get<platform::CheckBox>("chkOption", 3);
    for (int value : {-1, 3}) EXPECT_THROW(box.SetValue(value), platform::PlatformError);
    // A refused value must leave the box as it was, here at 0.
    EXPECT_EQ(box.Value(), 0);
}

TEST_F(HeadlessToolkitTest, DirListPathCanBeMadeToFail) {
    machine.Files().MakeFolders("C:\\Games");
    // The rule picks SetPath calls by part of the path, so C:\Games fails while C:\Windows, set at
    // the end without removing the rule, goes through.
    platform::sim::FaultRule rule;
    rule.kind = "SetPath";
    rule.path = "Games";
    rule.error = platform::ErrorKind::AccessDenied;
    machine.GetFaults().Add(rule);
    auto form = Make({Control(ControlKind::DirList, "Dir2")});
    auto& dir = form->Get<platform::DirList>("Dir2");
    const std::string before = dir.Path();
    // A catch is used in place of EXPECT_THROW so that the error's kind can be checked as well.
    try {
        dir.SetPath("C:\\Games");
        ADD_FAILURE() << "the fault did not fire";
    } catch (const platform::PlatformError& error) {
        EXPECT_EQ(error.Kind(), platform::ErrorKind::AccessDenied);
    }
    EXPECT_EQ(dir.Path(), before);
    dir.SetPath("C:\\Windows");
    EXPECT_EQ(dir.Path(), "C:\\Windows");
}

}  // namespace

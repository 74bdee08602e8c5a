// Forms: modal show and its end, button clicks with their index, the close
// request and its cancel flag, and errors that handlers let escape.
#include <stdexcept>

#include "contract/ToolkitFixture.h"
#include "platform/PlatformError.h"

using platform::CommandButton;
using platform::ControlKind;
using Log = std::vector<std::string>;

namespace {

// Covers the life of a modal form: load, the queued user actions, the close request and the return
// of ShowModal. Actions must be queued before ShowModal, because that call blocks until a close is
// accepted. Most tests share the four buttons of MakeButtons and compare the log with the full
// expected order of events. Handlers that replace those of Logging add the detail a test needs,
// such as visibility or a refusal.
class ToolkitFormTest : public ToolkitTest {
  protected:
    std::unique_ptr<platform::Form> MakeButtons() {
        return toolkit.CreateForm(
            Window({Make(ControlKind::CommandButton, "cmdNext", 0, "Next >"),
                    Make(ControlKind::CommandButton, "cmdNext", 1, "Next >"),
                    Make(ControlKind::CommandButton, "cmdNext", 2, "Next >"),
                    Make(ControlKind::CommandButton, "cmdQuit", -1, "Quit")}));
    }
};

TEST_F(ToolkitFormTest, ArrayMembersAreFoundByIndexAndCounted) {
    auto form = MakeButtons();
    EXPECT_EQ(form->Count("cmdNext"), 3);
    EXPECT_EQ(form->Count("cmdQuit"), 1);
    // The place comes from Make: 120 + 2 * 480 = 1080 for index 2.
    EXPECT_EQ(form->Get<CommandButton>("cmdNext", 2).Top(), 120 + 2 * 480);
    EXPECT_EQ(form->Get<CommandButton>("cmdQuit").Caption(), "Quit");
    try {
        // Index 3 equals the count, so it is the first one past the last member.
        form->Find("cmdNext", 3);
        FAIL() << "found a member that does not exist";
    } catch (const platform::PlatformError& error) {
        EXPECT_EQ(error.Kind(), platform::ErrorKind::NotFound);
    }
}

TEST_F(ToolkitFormTest, ShowModalRaisesLoadRunsClicksAndReturnsWhenClosed) {
    auto form = MakeButtons();
    bool returned = false;
    platform::FormEvents events = Logging();
    events.click = [&](const std::string& name, int index) {
        log.push_back("click " + name + "(" + std::to_string(index) + ")" +
                      (returned ? " after return" : ""));
    };
    form->SetEvents(events);
    user->Click("cmdNext", 2);
    user->Click("cmdNext", 0);
    user->Click("cmdQuit");
    user->RequestClose();
    form->ShowModal(nullptr);
    returned = true;
    EXPECT_EQ(log,
              (Log{"load", "click cmdNext(2)", "click cmdNext(0)", "click cmdQuit(-1)", "unload"}));
}

TEST_F(ToolkitFormTest, CancelledCloseKeepsTheFormOpen) {
    auto form = MakeButtons();
    int requests = 0;
    platform::FormEvents events = Logging();
    events.unload = [&](bool& cancel) {
        // The comparison binds before the assignment: the first request gives 1 == 1 and cancels,
        // the second gives 2 == 1 and lets the form close.
        cancel = ++requests == 1;
        log.push_back(cancel ? "unload cancelled" : "unload");
    };
    form->SetEvents(events);
    user->RequestClose();
    // This click comes after the cancelled request and must still reach the form, which shows that
    // it went on running.
    user->Click("cmdNext", 1);
    user->RequestClose();
    form->ShowModal(nullptr);
    EXPECT_EQ(log, (Log{"load", "unload cancelled", "click cmdNext(1)", "unload"}));
}

TEST_F(ToolkitFormTest, ModalFormShownFromLoadTakesTheActionsUntilItCloses) {
    auto backdrop = toolkit.CreateForm(Window({Make(ControlKind::CommandButton, "cmdOuter")}));
    auto wizard = MakeButtons();
    wizard->SetEvents(Logging());
    platform::FormEvents outer;
    outer.load = [&] {
        log.push_back("outer load");
        // Blocks inside the outer load handler until the wizard closes, so "inner returned" must
        // follow the wizard's "unload" and precede any outer click.
        wizard->ShowModal(backdrop.get());
        log.push_back("inner returned");
    };
    outer.click = [&](const std::string& name, int) { log.push_back("outer click " + name); };
    outer.unload = [&](bool&) { log.push_back("outer unload"); };
    backdrop->SetEvents(outer);
    // All four actions are queued before either form is shown. The first click and close go to the
    // wizard as the innermost modal form; the second pair waits until the backdrop has finished
    // loading.
    user->Click("cmdNext", 1);
    user->RequestClose();
    user->Click("cmdOuter");
    user->RequestClose();
    backdrop->ShowModal(nullptr);
    EXPECT_EQ(log, (Log{"outer load", "load", "click cmdNext(1)", "unload", "inner returned",
                        "outer click cmdOuter", "outer unload"}));
}

// Load runs before the window appears: a load handler sees the form hidden
// unless it shows the form itself (as the backdrop does before drawing), and
// hiding it there does not cancel the show. The user then meets a visible form.
TEST_F(ToolkitFormTest, FormBecomesVisibleOnlyAfterItsLoadHandler) {
    enum class InLoad { Nothing, Show, Hide };
    const struct {
        InLoad action;
        const char* seen;
    } cases[] = {{InLoad::Nothing, "hidden"}, {InLoad::Show, "visible"}, {InLoad::Hide, "hidden"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.action));
        // The machine, the user and the log are shared by the three cases, so the log is emptied
        // and a new form is made for each.
        log.clear();
        auto form = MakeButtons();
        auto state = [&] { return std::string(form->Visible() ? "visible" : "hidden"); };
        platform::FormEvents events = Logging();
        events.load = [&] {
            // In the Nothing case visibility is left untouched, so what the handler sees is the
            // form's state as ShowModal left it.
            if (test.action != InLoad::Nothing) form->SetVisible(test.action == InLoad::Show);
            log.push_back("load sees " + state());
        };
        events.click = [&](const std::string&, int) { log.push_back("click sees " + state()); };
        form->SetEvents(events);
        EXPECT_FALSE(form->Visible());
        user->Click("cmdNext", 0);
        user->RequestClose();
        form->ShowModal(nullptr);
        EXPECT_EQ(log,
                  (Log{"load sees " + std::string(test.seen), "click sees visible", "unload"}));
        // Closing hides the form again, even in the case where the load handler had shown it.
        EXPECT_FALSE(form->Visible());
    }
}

// Showing a form modally again while it is shown modally is refused with an
// error the handler can trap; the first show goes on, and once it has ended
// the form can be shown again.
TEST_F(ToolkitFormTest, SecondModalShowOfAShownFormIsRefused) {
    auto form = MakeButtons();
    platform::FormEvents events = Logging();
    events.click = [&](const std::string& name, int index) {
        log.push_back("click " + name + "(" + std::to_string(index) + ")");
        // The error is caught inside the handler. If it escaped, it would be recorded as a handler
        // error and TearDown would fail the test.
        try {
            form->ShowModal(nullptr);
            log.push_back("shown again");
        } catch (const platform::PlatformError& error) {
            log.push_back(error.Kind() == platform::ErrorKind::Invalid ? "refused" : "other error");
        }
    };
    form->SetEvents(events);
    user->Click("cmdNext", 0);
    user->Click("cmdNext", 1);
    user->RequestClose();
    form->ShowModal(nullptr);
    // The first show used up the earlier close request, so the second needs its own, queued before
    // the call, or nothing would end it. Load is raised again on this show.
    user->RequestClose();
    form->ShowModal(nullptr);
    EXPECT_EQ(log, (Log{"load", "click cmdNext(0)", "refused", "click cmdNext(1)", "refused",
                        "unload", "load", "unload"}));
}

// Each handler is abandoned where it threw, its error shown in a box with the
// program's title, and the form goes on to its next event.
TEST_F(ToolkitFormTest, ErrorsEscapingHandlersAreShownAndStayInTheDispatch) {
    auto form = MakeButtons();
    platform::FormEvents events = Logging();
    events.errorTitle = "Program Title";
    events.load = [&] {
        log.push_back("load");
        throw std::runtime_error("load failed");
    };
    events.click = [&](const std::string& name, int index) {
        log.push_back("click " + name + "(" + std::to_string(index) + ")");
        // The click is logged before the throw, so the log shows that the second click was still
        // delivered after the first one failed.
        throw platform::PlatformError(platform::ErrorKind::Other, "click failed");
    };
    form->SetEvents(events);
    // One answer for the load error and one for each of the two clicks; the unload handler does
    // not throw. They are queued in advance because the boxes show while ShowModal is running.
    for (int box = 0; box < 3; ++box) user->AnswerMessageBox();
    user->Click("cmdNext", 0);
    user->Click("cmdNext", 1);
    user->RequestClose();
    EXPECT_NO_THROW(form->ShowModal(nullptr));
    EXPECT_EQ(log, (Log{"load", "click cmdNext(0)", "click cmdNext(1)", "unload"}));
    EXPECT_EQ(user->AnsweredBoxes(),
              (Log{"Program Title: load failed", "Program Title: click failed",
                   "Program Title: click failed"}));
    // Taking the errors here also empties the record, so TearDown finds nothing left to complain
    // about.
    EXPECT_EQ(env->TakeCaughtHandlerErrors(), (Log{"load failed", "click failed", "click failed"}));
}

}  // namespace

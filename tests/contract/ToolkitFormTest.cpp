// Forms: modal show and its end, button clicks with their index, the close
// request and its cancel flag, and errors that handlers let escape.
#include <stdexcept>

#include "contract/ToolkitFixture.h"
#include "platform/PlatformError.h"

using platform::CommandButton;
using platform::ControlKind;
using Log = std::vector<std::string>;

namespace {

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
    EXPECT_EQ(form->Get<CommandButton>("cmdNext", 2).Top(), 120 + 2 * 480);
    EXPECT_EQ(form->Get<CommandButton>("cmdQuit").Caption(), "Quit");
    try {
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
        cancel = ++requests == 1;
        log.push_back(cancel ? "unload cancelled" : "unload");
    };
    form->SetEvents(events);
    user->RequestClose();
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
        wizard->ShowModal(backdrop.get());
        log.push_back("inner returned");
    };
    outer.click = [&](const std::string& name, int) { log.push_back("outer click " + name); };
    outer.unload = [&](bool&) { log.push_back("outer unload"); };
    backdrop->SetEvents(outer);
    user->Click("cmdNext", 1);
    user->RequestClose();
    user->Click("cmdOuter");
    user->RequestClose();
    backdrop->ShowModal(nullptr);
    EXPECT_EQ(log, (Log{"outer load", "load", "click cmdNext(1)", "unload", "inner returned",
                        "outer click cmdOuter", "outer unload"}));
}

TEST_F(ToolkitFormTest, ErrorsEscapingHandlersStayInTheDispatch) {
    auto form = MakeButtons();
    platform::FormEvents events = Logging();
    events.load = [&] {
        log.push_back("load");
        throw std::runtime_error("load failed");
    };
    events.click = [&](const std::string& name, int index) {
        log.push_back("click " + name + "(" + std::to_string(index) + ")");
        throw platform::PlatformError(platform::ErrorKind::Other, "click failed");
    };
    form->SetEvents(events);
    user->Click("cmdNext", 0);
    user->Click("cmdNext", 1);
    user->RequestClose();
    EXPECT_NO_THROW(form->ShowModal(nullptr));
    EXPECT_EQ(log, (Log{"load", "click cmdNext(0)", "click cmdNext(1)", "unload"}));
}

}  // namespace

// Attaching the wizard's controls: a control its code works with that is
// missing from the table, or of another kind there, stops the window being
// made and is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frmMainControls.h"
#include "frmMainLayout.h"
#include "platform/PlatformError.h"
#include "platform/sim/SimMachine.h"

namespace {

using platform::ControlKind;
using platform::ControlSpec;

struct TableChange {
    const char* name;
    int index;
    // Another kind for the row; without one the row is left out.
    bool changeKind;
    ControlKind kind;
    const char* message;
};

// The error attaching gives on the changed table; "" when it attaches.
std::string AttachError(const TableChange* change) {
    platform::FormSpec design = frmMainLayout();
    if (change != nullptr) {
        auto row = std::find_if(
            design.controls.begin(), design.controls.end(), [&](const ControlSpec& control) {
                return std::string(control.name) == change->name && control.index == change->index;
            });
        if (row == design.controls.end()) return "the table has no such row";
        if (change->changeKind)
            row->kind = change->kind;
        else
            design.controls.erase(row);
    }
    platform::sim::SimMachine sim;
    const auto form = sim.Toolkit().CreateForm(design);
    try {
        frmMainControls controls(*form);
    } catch (const platform::PlatformError& error) {
        EXPECT_EQ(error.Kind(), platform::ErrorKind::NotFound);
        return error.what();
    }
    return "";
}

TEST(WizardControls, TheWizardsOwnTableAttaches) {
    EXPECT_EQ(AttachError(nullptr), "");
}

TEST(WizardControls, AMissingOrMistypedControlFailsAtLoadNamingIt) {
    const std::vector<TableChange> changes = {
        {"Dir2", -1, false, {}, "the form has no directory list Dir2"},
        {"cmdNext", 3, false, {}, "the form has no command button cmdNext(3)"},
        {"lblInstall", 20, false, {}, "the form has no label lblInstall(20)"},
        {"chkOption", 0, false, {}, "the form has no check box chkOption(0)"},
        {"Text2", -1, false, {}, "the form has no text box Text2"},
        {"chkOption", 3, true, ControlKind::Label, "the form has no check box chkOption(3)"},
        {"Shape3", -1, true, ControlKind::Label, "the form has no shape Shape3"},
        {"Drive2", -1, true, ControlKind::DirList, "the form has no drive list Drive2"},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(std::string(change.name) + "(" + std::to_string(change.index) + ")");
        EXPECT_EQ(AttachError(&change), change.message);
    }
}

}  // namespace

// Shared set-up of the toolkit contract tests: a machine, the user's hands,
// a small form table and a log of the events the form raised.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CaughtHandlerErrors.h"
#include "contract/ContractEnv.h"
#include "contract/UserActions.h"

// Base of the toolkit tests, holding the environment, the simulated user and the event log. A test
// builds a form table with Make and Window, attaches events, queues actions on user, runs
// ShowModal and compares log. env must stay declared before machine, toolkit and user, since each
// is initialised from what precedes it and env has to outlive them.
class ToolkitTest : public ::testing::Test {
  protected:
    // Any handler error left over fails the test, so a test that provokes errors has to take them
    // itself before it ends.
    void TearDown() override { EXPECT_TRUE(NoHandlerErrorCaught(env->TakeCaughtHandlerErrors())); }

    static platform::ControlSpec Make(platform::ControlKind kind, const char* name, int index = -1,
                                      const char* caption = "") {
        platform::ControlSpec design;
        design.kind = kind;
        design.name = name;
        design.index = index;
        design.caption = caption;
        design.left = 120;
        // Places array members 480 apart: index 2 lands at 120 + 960 = 1080. Index -1, meaning no
        // array, is placed like index 0.
        design.top = 120 + 480 * (index < 0 ? 0 : index);
        design.width = 1215;
        design.height = 375;
        return design;
    }

    static platform::FormSpec Window(std::vector<platform::ControlSpec> controls) {
        platform::FormSpec design;
        design.caption = "Contract";
        design.clientWidth = 7530;
        design.clientHeight = 4830;
        design.controls = std::move(controls);
        return design;
    }

    // Events that write "click name(index)", "change name(index)", "load", "unload".
    platform::FormEvents Logging() {
        platform::FormEvents events;
        // The handlers capture this, so a form must not raise them after the fixture is gone.
        events.load = [this] { log.push_back("load"); };
        events.unload = [this](bool&) { log.push_back("unload"); };
        events.click = [this](const std::string& name, int index) {
            log.push_back("click " + name + "(" + std::to_string(index) + ")");
        };
        events.change = [this](const std::string& name, int index) {
            log.push_back("change " + name + "(" + std::to_string(index) + ")");
        };
        return events;
    }

    std::unique_ptr<ContractEnv> env = MakeContractEnv();
    platform::Machine& machine = env->Machine();
    platform::Toolkit& toolkit = machine.toolkit;
    std::unique_ptr<UserActions> user = MakeUserActions(machine);
    std::vector<std::string> log;
};

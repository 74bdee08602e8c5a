// Scripted message and input boxes: answers in order, the record of what was
// shown, and loud failures for scripts that do not fit.
#include <gtest/gtest.h>

#include <stdexcept>

#include "contract/ErrorOf.h"
#include "platform/sim/SimDialogs.h"

namespace {

using namespace platform;
using platform::sim::FaultRule;
using platform::sim::SimDialogs;

class SimDialogsTest : public ::testing::Test {
  protected:
    // Must be declared before the dialogs, which are built with a reference to it; rules added
    // later in a test still reach them.
    sim::Faults faults;
    SimDialogs dialogs{faults};
};

TEST_F(SimDialogsTest, AnswersInOrderAndRecordsEveryBox) {
    // Message and input boxes draw on separate queues: the third answer scripted is OK for a
    // message box, yet the third box shown is an input box and gets the empty text.
    dialogs.AnswerMsgBox(kIdNo);
    dialogs.AnswerInputBox("C:\\WINDOWS\\SYSTEM32");
    dialogs.AnswerMsgBox(kIdOk);
    dialogs.AnswerInputBox("");

    EXPECT_EQ(dialogs.MsgBox("Quit?", kMbYesNo + kMbQuestion, "Confirmation Required"), kIdNo);
    EXPECT_EQ(dialogs.InputBox("Folder:", "Setup"), "C:\\WINDOWS\\SYSTEM32");
    EXPECT_EQ(dialogs.InputBox("Again:", "Setup"), "");
    EXPECT_EQ(dialogs.MsgBox("Done", kMbOk + kMbInformation, "Setup"), kIdOk);
    EXPECT_TRUE(dialogs.AllAnswered());

    ASSERT_EQ(dialogs.Shown().size(), 4u);
    EXPECT_FALSE(dialogs.Shown()[0].input);
    // Yes/No is 4 and the question icon is 32, together 36.
    EXPECT_EQ(dialogs.Shown()[0].style, 36);
    EXPECT_EQ(dialogs.Shown()[0].title, "Confirmation Required");
    EXPECT_TRUE(dialogs.Shown()[1].input);
    EXPECT_EQ(dialogs.Shown()[2].text, "Again:");
    // Leaves out the input boxes, so the fourth box shown is at index 1 here.
    ASSERT_EQ(dialogs.MessageBoxes().size(), 2u);
    EXPECT_EQ(dialogs.MessageBoxes()[1].text, "Done");
}

TEST_F(SimDialogsTest, ScriptsThatDoNotFitFailTheTest) {
    EXPECT_THROW(dialogs.MsgBox("unexpected", kMbOk, "t"), std::logic_error);
    EXPECT_THROW(dialogs.InputBox("unexpected", "t"), std::logic_error);
    dialogs.AnswerMsgBox(kIdYes);
    // An OK box cannot return Yes, so the script is at fault and the call throws.
    EXPECT_THROW(dialogs.MsgBox("an OK box", kMbOk + kMbCritical, "t"), std::logic_error);
    // The answer that did not fit waits for the box it was meant for.
    EXPECT_EQ(dialogs.MsgBox("a question", kMbYesNo, "t"), kIdYes);
    dialogs.AnswerMsgBox(kIdOk);
    EXPECT_THROW(dialogs.MsgBox("another question", kMbYesNo, "t"), std::logic_error);
    // Of five calls only the one that got a fitting answer is recorded.
    EXPECT_EQ(dialogs.Shown().size(), 1u);
}

TEST_F(SimDialogsTest, InjectedFaultThrowsWithoutUsingAnAnswer) {
    // For a dialog the rule's path is matched against the text, here a part of "Uninstall
    // Complete."
    faults.Add(FaultRule::Of("MsgBox").OnPath("Complete").Throwing(ErrorKind::Unavailable));
    dialogs.AnswerMsgBox(kIdOk);
    EXPECT_EQ(ErrorOf([&] { dialogs.MsgBox("Uninstall Complete.", kMbOk, "t"); }),
              ErrorKind::Unavailable);
    // The fault struck before the queue was touched, so the OK is still there for the next box.
    EXPECT_EQ(dialogs.MsgBox("Other", kMbOk, "t"), kIdOk);
    EXPECT_EQ(dialogs.Shown().size(), 1u);
}

}  // namespace

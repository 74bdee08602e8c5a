// The user's actions on the headless toolkit: queued for its modal loop.
#include <memory>

#include "contract/UserActions.h"
#include "platform/sim/HeadlessForm.h"
#include "platform/sim/HeadlessToolkit.h"
#include "platform/sim/SimDialogs.h"

namespace {

using platform::sim::HeadlessForm;
using platform::sim::HeadlessToolkit;

// Each form action becomes a lambda that the toolkit runs later against a HeadlessForm, so a test
// can script the user before the form is waiting. The lambdas capture their strings by value,
// because the caller's arguments may be gone by the time they run. Message boxes take another
// path: answers go straight to the toolkit's dialogs, and the answered boxes are read back from
// there.
class SimUserActions : public UserActions {
  public:
    explicit SimUserActions(HeadlessToolkit& toolkit) : toolkit_(toolkit) {}

    void Click(const std::string& name, int index) override {
        toolkit_.QueueUserAction(
            [name, index](HeadlessForm& form) { form.UserClick(name, index); });
    }
    void OpenFolder(const std::string& dirList, const std::string& folderPath) override {
        toolkit_.QueueUserAction([dirList, folderPath](HeadlessForm& form) {
            form.UserOpenFolder(dirList, -1, folderPath);
        });
    }
    void SelectDrive(const std::string& driveList, const std::string& drive) override {
        toolkit_.QueueUserAction(
            [driveList, drive](HeadlessForm& form) { form.UserSelectDrive(driveList, -1, drive); });
    }
    void Type(const std::string& textBox, const std::string& text) override {
        toolkit_.QueueUserAction(
            [textBox, text](HeadlessForm& form) { form.UserType(textBox, -1, text); });
    }
    void RequestClose() override {
        toolkit_.QueueUserAction([](HeadlessForm& form) { form.UserClose(); });
    }
    // Reaches the dialogs during the call itself, not through the action queue.
    void AnswerMessageBox() override { toolkit_.Dialogs().AnswerMsgBox(platform::kIdOk); }
    std::vector<std::string> AnsweredBoxes() override {
        std::vector<std::string> boxes;
        for (const auto& box : toolkit_.Dialogs().MessageBoxes())
            boxes.push_back(box.title + ": " + box.text);
        return boxes;
    }

  private:
    HeadlessToolkit& toolkit_;
};

}  // namespace

std::unique_ptr<UserActions> MakeUserActions(platform::Machine& machine) {
    // The cast throws std::bad_cast for a machine with another toolkit; the result keeps a
    // reference, so the machine must outlive it.
    return std::make_unique<SimUserActions>(dynamic_cast<HeadlessToolkit&>(machine.toolkit));
}

// Acting as the user in the contract suite, on either layer: actions are
// queued before a form is shown modally and are performed in order, each on
// the innermost modal form once it has loaded and waits for the user.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Machine.h"

class UserActions {
  public:
    virtual ~UserActions() = default;

    // A command button or check box, by name and array index (-1: no array).
    virtual void Click(const std::string& name, int index = -1) = 0;
    // Opens a folder shown in a directory list (the list's path, one of its
    // ancestors or one of its sub-folders) as a double click does.
    virtual void OpenFolder(const std::string& dirList, const std::string& folderPath) = 0;
    // Picks a drive ("d:") in a drive list.
    virtual void SelectDrive(const std::string& driveList, const std::string& drive) = 0;
    // Replaces a text box's text as typing does.
    virtual void Type(const std::string& textBox, const std::string& text) = 0;
    // Asks the form to close, as the close box does.
    virtual void RequestClose() = 0;
    // Answers OK to one more message box, whenever it shows.
    virtual void AnswerMessageBox() = 0;
    // The boxes answered so far, each as "title: text".
    virtual std::vector<std::string> AnsweredBoxes() = 0;
};

// Defined once per layer: tests/contract/sim and tests/contract/win32.
std::unique_ptr<UserActions> MakeUserActions(platform::Machine& machine);

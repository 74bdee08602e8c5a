// Message and input boxes answered from a script the test writes beforehand,
// with a record of every box shown.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "Faults.h"
#include "platform/Dialogs.h"

namespace platform::sim {

struct ShownBox {
    bool input = false;  // an input box; otherwise a message box
    std::string text;    // the message or the prompt
    int style = 0;       // message boxes only
    std::string title;
};

class SimDialogs : public Dialogs {
  public:
    explicit SimDialogs(Faults& faults) : faults_(faults) {}

    // A box nobody scripted an answer for, or an answer its buttons cannot
    // give, throws std::logic_error: the test is wrong, not the program.
    int MsgBox(const std::string& text, int style, const std::string& title) override;
    std::string InputBox(const std::string& prompt, const std::string& title) override;

    // Answers in the order the boxes will be shown (kIdOk, kIdYes, kIdNo).
    void AnswerMsgBox(int answer) { msgBoxAnswers_.push_back(answer); }
    // The typed text; "" stands for Cancel.
    void AnswerInputBox(const std::string& text) { inputBoxAnswers_.push_back(text); }
    bool AllAnswered() const { return msgBoxAnswers_.empty() && inputBoxAnswers_.empty(); }
    // Drops the answers no box has used.
    void ForgetAnswers() {
        msgBoxAnswers_.clear();
        inputBoxAnswers_.clear();
    }

    const std::vector<ShownBox>& Shown() const { return shown_; }
    std::vector<ShownBox> MessageBoxes() const;

  private:
    Faults& faults_;
    std::deque<int> msgBoxAnswers_;
    std::deque<std::string> inputBoxAnswers_;
    std::vector<ShownBox> shown_;
};

}  // namespace platform::sim

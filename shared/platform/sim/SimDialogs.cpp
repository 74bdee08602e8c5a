// Scripted answers for the simulated message and input boxes.
#include "SimDialogs.h"

#include <stdexcept>
#include <utility>

namespace platform::sim {
namespace {

bool ButtonsCanGive(int style, int answer) {
    // The low four bits of the style name the button set. A set other than yes/no or a lone OK
    // fits no answer, so such a box always ends in the logic_error of MsgBox.
    const int buttons = style & 0xF;
    if (buttons == kMbYesNo) return answer == kIdYes || answer == kIdNo;
    return buttons == kMbOk && answer == kIdOk;
}

}  // namespace

int SimDialogs::MsgBox(const std::string& text, int style, const std::string& title) {
    faults_.ThrowIfFailing("MsgBox", text, title);
    if (msgBoxAnswers_.empty()) throw std::logic_error("unscripted message box: " + text);
    const int answer = msgBoxAnswers_.front();
    // Checked before the answer leaves the queue, so a box that throws changes neither the script
    // nor the record of shown boxes.
    if (!ButtonsCanGive(style, answer)) {
        throw std::logic_error("scripted answer " + std::to_string(answer) +
                               " does not fit the buttons of: " + text);
    }
    msgBoxAnswers_.pop_front();
    shown_.push_back({false, text, style, title});
    return answer;
}

std::string SimDialogs::InputBox(const std::string& prompt, const std::string& title) {
    // A fault comes before the queue is touched: the box is not recorded and its scripted answer
    // waits for the next one.
    faults_.ThrowIfFailing("InputBox", prompt, title);
    if (inputBoxAnswers_.empty()) throw std::logic_error("unscripted input box: " + prompt);
    std::string answer = std::move(inputBoxAnswers_.front());
    inputBoxAnswers_.pop_front();
    shown_.push_back({true, prompt, 0, title});
    return answer;
}

std::vector<ShownBox> SimDialogs::MessageBoxes() const {
    std::vector<ShownBox> boxes;
    for (const auto& box : shown_) {
        if (!box.input) boxes.push_back(box);
    }
    return boxes;
}

}  // namespace platform::sim

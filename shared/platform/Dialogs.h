// Modal message and input boxes, owned by the active window.
#pragma once

#include <string>

namespace platform {

// Message box styles: a button set plus an icon.
constexpr int kMbOk = 0;
constexpr int kMbYesNo = 4;
constexpr int kMbCritical = 16;
constexpr int kMbQuestion = 32;
constexpr int kMbExclamation = 48;
constexpr int kMbInformation = 64;

// Message box answers.
constexpr int kIdOk = 1;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // Returns kIdOk, kIdYes or kIdNo. Throws PlatformError when no box can be shown.
    virtual int MsgBox(const std::string& text, int style, const std::string& title) = 0;
    // A one-line entry with OK and Cancel and an empty default; returns the typed
    // text, or "" on Cancel. Throws PlatformError when no box can be shown.
    virtual std::string InputBox(const std::string& prompt, const std::string& title) = 0;
};

}  // namespace platform

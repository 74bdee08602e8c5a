// Modal message and input boxes owned by the active window.
#pragma once

#include "Dialogs.h"

namespace platform::win32 {

class Win32Dialogs : public Dialogs {
  public:
    int MsgBox(const std::string& text, int style, const std::string& title) override;
    std::string InputBox(const std::string& prompt, const std::string& title) override;
};

}  // namespace platform::win32

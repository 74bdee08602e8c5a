// The running process: its token's elevation and user, and ending it at
// once, with no window closed one by one.
#pragma once

#include "Program.h"

namespace platform::win32 {

class Win32Program : public Program {
  public:
    bool RunsElevated() override;
    bool RunsAsDesktopUser() override;
    [[noreturn]] void EndProgram() override;
};

}  // namespace platform::win32

// The program on the simulated machine: elevated or not, and as the desktop's
// user or another, as a test sets it; its end recorded, then unwound to the
// test by throwing ProgramEnded.
#pragma once

#include "platform/Program.h"

namespace platform::sim {

class SimProgram : public Program {
  public:
    bool RunsElevated() override { return elevated_; }
    bool RunsAsDesktopUser() override { return desktopUser_; }
    [[noreturn]] void EndProgram() override;
    bool Ended() const { return ended_; }
    // A setup program asks for administrator rights, so it runs elevated
    // unless a test says otherwise.
    void SetElevated(bool elevated) { elevated_ = elevated; }
    // Another user's name and password typed at the elevation prompt make it
    // run as that user.
    void SetDesktopUser(bool desktopUser) { desktopUser_ = desktopUser; }

  private:
    bool elevated_ = true;
    bool desktopUser_ = true;
    bool ended_ = false;
};

}  // namespace platform::sim

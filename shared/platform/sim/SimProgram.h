// The program on the simulated machine: elevated or not as a test sets it,
// and its end recorded, then unwound to the test by throwing ProgramEnded.
#pragma once

#include "platform/Program.h"

namespace platform::sim {

class SimProgram : public Program {
  public:
    bool RunsElevated() override { return elevated_; }
    [[noreturn]] void EndProgram() override;
    bool Ended() const { return ended_; }
    // A setup program asks for administrator rights, so it runs elevated
    // unless a test says otherwise.
    void SetElevated(bool elevated) { elevated_ = elevated; }

  private:
    bool elevated_ = true;
    bool ended_ = false;
};

}  // namespace platform::sim

// Ending the program on the simulated machine: recorded, then unwound to the
// test by throwing ProgramEnded.
#pragma once

#include "platform/Program.h"

namespace platform::sim {

class SimProgram : public Program {
  public:
    [[noreturn]] void EndProgram() override;
    bool Ended() const { return ended_; }

  private:
    bool ended_ = false;
};

}  // namespace platform::sim

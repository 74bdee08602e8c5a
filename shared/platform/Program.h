// Ending the running program.
#pragma once

namespace platform {

class Program {
  public:
    virtual ~Program() = default;
    // Terminates the process at once: no unload or close event runs. The
    // simulation records the end and throws ProgramEnded instead of returning.
    [[noreturn]] virtual void EndProgram() = 0;
};

// Thrown by the simulated machine's EndProgram; never caught by the step runners.
struct ProgramEnded {};

}  // namespace platform

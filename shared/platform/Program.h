// The running program: the rights and the user it runs with, and ending it.
#pragma once

namespace platform {

class Program {
  public:
    virtual ~Program() = default;
    // Whether it runs with administrator rights the user's own programs do not
    // have (an elevated token); false where the system cannot say.
    virtual bool RunsElevated() = 0;
    // Whether it runs as the user whose desktop it is on, and not as another
    // user whose name was typed at the elevation prompt; false where the
    // system cannot say.
    virtual bool RunsAsDesktopUser() = 0;
    // Terminates the process at once: no unload or close event runs. The
    // simulation records the end and throws ProgramEnded instead of returning.
    [[noreturn]] virtual void EndProgram() = 0;
};

// Thrown by the simulated machine's EndProgram; never caught by the step runners.
struct ProgramEnded {};

}  // namespace platform

// The simulated end of the program.
#include "SimProgram.h"

namespace platform::sim {

void SimProgram::EndProgram() {
    ended_ = true;
    throw ProgramEnded{};
}

}  // namespace platform::sim

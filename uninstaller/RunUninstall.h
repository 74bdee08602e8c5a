// The uninstaller's startup procedure: asks, removes the installation beside the
// program and its three shortcuts, reports what is left and ends the program;
// it never returns.
#pragma once

#include "UninstallMachine.h"

void RunUninstall(UninstallMachine& machine);

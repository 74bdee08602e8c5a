// Every service of the platform layer in one bundle, so the programs' logic
// runs unchanged on real Windows and on the simulated machine.
#pragma once

#include "Dialogs.h"
#include "FileSystem.h"
#include "Gdi.h"
#include "Program.h"
#include "Registry.h"
#include "ScriptHost.h"
#include "Shell.h"
#include "Toolkit.h"

namespace platform {

struct Machine {
    FileSystem& files;
    Dialogs& dialogs;
    Registry& registry;
    Shell& shell;
    ScriptHost& scriptHost;
    Program& program;
    Gdi& gdi;
    Toolkit& toolkit;
};

}  // namespace platform

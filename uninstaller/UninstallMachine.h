// The services the uninstaller uses: a part of the platform layer, so that the
// program links no registry, script host or drawing it never calls.
#pragma once

#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Program.h"
#include "platform/Shell.h"
#include "platform/Toolkit.h"

struct UninstallMachine {
    platform::FileSystem& files;
    platform::Dialogs& dialogs;
    platform::Shell& shell;
    platform::Program& program;
    // Makes the hidden Form1 only: a toolkit without controls will do.
    platform::Toolkit& toolkit;
};

// The real Windows services in one bundle: owns every win32 service object and
// hands them out as the platform::Machine the programs' logic runs on.
#pragma once

#include "ComInit.h"
#include "Machine.h"
#include "Win32Dialogs.h"
#include "Win32FileSystem.h"
#include "Win32Gdi.h"
#include "Win32Program.h"
#include "Win32Registry.h"
#include "Win32ScriptHost.h"
#include "Win32Shell.h"
#include "Win32Toolkit.h"

namespace platform::win32 {

// Create one, on the GUI thread, for the life of the program.
class Win32Machine {
  public:
    Win32Machine();
    Win32Machine(const Win32Machine&) = delete;
    Win32Machine& operator=(const Win32Machine&) = delete;

    platform::Machine& Machine() { return machine_; }

  private:
    ComInit com_;  // first in, last out: the script host's objects need it
    Win32FileSystem files_;
    Win32Dialogs dialogs_;
    Win32Registry registry_;
    Win32Shell shell_;
    Win32ScriptHost scriptHost_;
    Win32Program program_;
    Win32Gdi gdi_;
    Win32Toolkit toolkit_;
    platform::Machine machine_;
};

}  // namespace platform::win32

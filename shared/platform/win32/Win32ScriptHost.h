// The script host's "WScript.Shell" object through COM late binding, as a
// script would use it: names resolved at run time through IDispatch.
#pragma once

#include "ScriptHost.h"

namespace platform::win32 {

class Win32ScriptHost : public ScriptHost {
  public:
    // Needs COM initialised on the calling thread.
    std::unique_ptr<WshShell> CreateObject(const std::string& progId) override;
};

}  // namespace platform::win32

// Initialises COM on the GUI thread for the script host and the shell, and
// uninitialises only when this call was the one that initialised it.
#pragma once

#include <objbase.h>

namespace platform::win32 {

class ComInit {
  public:
    // S_FALSE (already initialised here) still needs its own CoUninitialize.
    ComInit() : initialised_(SUCCEEDED(::CoInitialize(nullptr))) {}
    ComInit(const ComInit&) = delete;
    ComInit& operator=(const ComInit&) = delete;
    ~ComInit() {
        if (initialised_) ::CoUninitialize();
    }

  private:
    bool initialised_;
};

}  // namespace platform::win32

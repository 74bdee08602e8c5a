// The uninstaller's hidden form: loaded, never shown, so that the special-folder
// lookups have an owner window.
#pragma once

#include <memory>

#include "platform/Toolkit.h"

class Form1 {
  public:
    explicit Form1(platform::Toolkit& toolkit);
    platform::WindowHandle Handle();

  private:
    std::unique_ptr<platform::Form> form_;
};

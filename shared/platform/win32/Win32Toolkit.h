// The GUI toolkit on real windows: forms and controls created from a FormSpec,
// sized from the display's real DPI.
#pragma once

#include <memory>

#include "Toolkit.h"

namespace platform::win32 {

class Win32Toolkit : public Toolkit {
  public:
    Win32Toolkit();
    std::unique_ptr<Form> CreateForm(const FormSpec& spec) override;
    int ScreenWidthTwips() const override;
    int ScreenHeightTwips() const override;
    int TwipsPerPixelX() const override;
    int TwipsPerPixelY() const override;
};

}  // namespace platform::win32

// The GUI toolkit on real windows: forms and controls created from a FormSpec,
// sized from the display's real DPI.
#pragma once

#include <functional>
#include <memory>

#include "Toolkit.h"
#include "Win32Fonts.h"
#include "Win32Units.h"

namespace platform::win32 {

class Win32Toolkit : public Toolkit {
  public:
    // At the display's DPI.
    Win32Toolkit();
    // At a given DPI, as on a display that has it.
    explicit Win32Toolkit(Dpi dpi);
    std::unique_ptr<Form> CreateForm(const FormSpec& design) override;
    int ScreenWidthTwips() const override;
    int ScreenHeightTwips() const override;
    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;

    // For automation standing in for the user: called whenever a modal form
    // has loaded and waits with no message pending. The hook must act on the
    // form (or close it), or the wait would never end.
    void SetIdleHook(std::function<void(Form&)> hook) { idleHook_ = std::move(hook); }
    // True when a hook ran.
    bool RunIdleHook(Form& form);

    const Dpi& Metrics() const { return dpi_; }
    FontCache& Fonts() { return fonts_; }

  private:
    Dpi dpi_;
    FontCache fonts_;
    std::function<void(Form&)> idleHook_;
};

}  // namespace platform::win32

// A toolkit whose forms are bare hidden windows, for a program that needs a
// window only to own what it asks of the shell: it links none of the controls,
// drawing or modal loop of the full toolkit.
#pragma once

#include "Toolkit.h"
#include "Win32Units.h"

namespace platform::win32 {

class Win32BareToolkit : public Toolkit {
  public:
    // At the display's DPI, or at a given one as on a display that has it.
    explicit Win32BareToolkit(Dpi dpi = ScreenDpi());
    // Throws PlatformError (Unavailable) for a design with controls.
    std::unique_ptr<Form> CreateForm(const FormSpec& design) override;
    int ScreenWidthTwips() const override;
    int ScreenHeightTwips() const override;
    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;

    const Dpi& Metrics() const { return dpi_; }

  private:
    Dpi dpi_;
};

}  // namespace platform::win32

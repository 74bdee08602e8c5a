// GDI block transfers on real device contexts.
#pragma once

#include <windows.h>

#include "Gdi.h"

namespace platform::win32 {

// Carries out the block copies of the Gdi interface, stretched or at the same size, directly
// through Windows GDI; it keeps no state between calls.
class Win32Gdi : public Gdi {
  public:
    int StretchBlt(DeviceContext dst, int x, int y, int width, int height, DeviceContext src,
                   int srcX, int srcY, int srcWidth, int srcHeight, std::uint32_t rop) override;
    int BitBlt(DeviceContext dst, int x, int y, int width, int height, DeviceContext src, int srcX,
               int srcY, std::uint32_t rop) override;
};

}  // namespace platform::win32

// GDI block transfers on real device contexts, and off-screen 24-bit surfaces
// whose pixels can be read back.
#pragma once

#include <windows.h>

#include <vector>

#include "Gdi.h"
#include "ScopedHandle.h"

namespace platform::win32 {

class Win32Gdi : public Gdi {
  public:
    int StretchBlt(DeviceContext dst, int x, int y, int width, int height, DeviceContext src,
                   int srcX, int srcY, int srcWidth, int srcHeight, std::uint32_t rop) override;
    int BitBlt(DeviceContext dst, int x, int y, int width, int height, DeviceContext src, int srcX,
               int srcY, std::uint32_t rop) override;
    DeviceContext CreateMemorySurface(int width, int height) override;
    void DeleteMemorySurface(DeviceContext dc) override;
    std::uint32_t GetPixel(DeviceContext dc, int x, int y) override;
    int SetPixel(DeviceContext dc, int x, int y, std::uint32_t colour) override;

  private:
    struct Surface {
        // The bitmap outlives the DC that has it selected.
        ScopedBitmap bitmap;
        ScopedCreatedDc dc;
    };
    std::vector<Surface> surfaces_;
};

}  // namespace platform::win32

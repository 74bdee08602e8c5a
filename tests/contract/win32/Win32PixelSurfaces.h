// Memory surfaces and pixel access on real device contexts.
#pragma once

#include <windows.h>

#include <vector>

#include "contract/PixelSurfaces.h"
#include "platform/win32/ScopedHandle.h"

class Win32PixelSurfaces : public PixelSurfaces {
  public:
    platform::DeviceContext CreateMemorySurface(int width, int height) override;
    void DeleteMemorySurface(platform::DeviceContext dc) override;
    std::uint32_t GetPixel(platform::DeviceContext dc, int x, int y) override;
    int SetPixel(platform::DeviceContext dc, int x, int y, std::uint32_t colour) override;

  private:
    struct Surface {
        // The bitmap outlives the DC that has it selected.
        platform::win32::ScopedBitmap bitmap;
        platform::win32::ScopedCreatedDc dc;
    };
    std::vector<Surface> surfaces_;
};

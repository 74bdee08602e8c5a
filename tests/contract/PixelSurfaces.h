// Off-screen 24-bit surfaces with their own device context, and pixel access
// (colours 0x00BBGGRR), so the contract tests can read drawing back on any
// layer. The programs never need them, so they are no part of platform::Gdi.
#pragma once

#include <cstdint>

#include "platform/Handles.h"

class PixelSurfaces {
  public:
    virtual ~PixelSurfaces() = default;
    // Returns 0 on failure; the caller deletes what it made.
    virtual platform::DeviceContext CreateMemorySurface(int width, int height) = 0;
    virtual void DeleteMemorySurface(platform::DeviceContext dc) = 0;
    // 0xFFFFFFFF outside the surface.
    virtual std::uint32_t GetPixel(platform::DeviceContext dc, int x, int y) = 0;
    // Non-zero on success.
    virtual int SetPixel(platform::DeviceContext dc, int x, int y, std::uint32_t colour) = 0;
};

// GDI block transfers between device contexts, in pixels; results are codes.
#pragma once

#include <cstdint>

#include "Handles.h"

namespace platform {

constexpr std::uint32_t kSrcCopy = 0xCC0020;
constexpr std::uint32_t kSrcInvert = 0x660046;
constexpr std::uint32_t kWhiteness = 0xFF0062;

class Gdi {
  public:
    virtual ~Gdi() = default;
    // Non-zero on success.
    virtual int StretchBlt(DeviceContext dst, int x, int y, int width, int height,
                           DeviceContext src, int srcX, int srcY, int srcWidth, int srcHeight,
                           std::uint32_t rop) = 0;
    virtual int BitBlt(DeviceContext dst, int x, int y, int width, int height, DeviceContext src,
                       int srcX, int srcY, std::uint32_t rop) = 0;

    // Off-screen 24-bit surfaces with their own device context, and pixel
    // access (colours 0x00BBGGRR), so drawing can be read back on any layer.
    // CreateMemorySurface returns 0 on failure; the caller deletes what it made.
    virtual DeviceContext CreateMemorySurface(int width, int height) = 0;
    virtual void DeleteMemorySurface(DeviceContext dc) = 0;
    // 0xFFFFFFFF outside the surface.
    virtual std::uint32_t GetPixel(DeviceContext dc, int x, int y) = 0;
    // Non-zero on success.
    virtual int SetPixel(DeviceContext dc, int x, int y, std::uint32_t colour) = 0;
};

}  // namespace platform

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
};

}  // namespace platform

// Memory surfaces on DIB sections, read back with GetPixel.
#include "contract/win32/Win32PixelSurfaces.h"

#include <algorithm>

namespace {

// Creates 24-bit bitmaps, each selected into a memory DC of its own, and hands out the DC's value
// as the surface's handle. The vector owns both objects, so a handle is valid until
// DeleteMemorySurface or the end of this object.
HDC ToHdc(platform::DeviceContext dc) {
    return reinterpret_cast<HDC>(dc);
}

}  // namespace

platform::DeviceContext Win32PixelSurfaces::CreateMemorySurface(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down, like the screen
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Surface surface;
    surface.bitmap.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    surface.dc.Reset(::CreateCompatibleDC(nullptr));
    // If only one of the two was created, the local Surface releases it on return.
    if (!surface.bitmap || !surface.dc) return 0;
    ::SelectObject(surface.dc.Get(), surface.bitmap.Get());
    // Read before the move below, which hands ownership to the vector.
    const auto handle = reinterpret_cast<platform::DeviceContext>(surface.dc.Get());
    surfaces_.push_back(std::move(surface));
    return handle;
}

void Win32PixelSurfaces::DeleteMemorySurface(platform::DeviceContext dc) {
    // An unknown handle removes nothing.
    surfaces_.erase(
        std::remove_if(surfaces_.begin(), surfaces_.end(),
                       [&](const Surface& surface) { return surface.dc.Get() == ToHdc(dc); }),
        surfaces_.end());
}

std::uint32_t Win32PixelSurfaces::GetPixel(platform::DeviceContext dc, int x, int y) {
    return ::GetPixel(ToHdc(dc), x, y);
}

int Win32PixelSurfaces::SetPixel(platform::DeviceContext dc, int x, int y, std::uint32_t colour) {
    return ::SetPixelV(ToHdc(dc), x, y, colour) ? 1 : 0;
}

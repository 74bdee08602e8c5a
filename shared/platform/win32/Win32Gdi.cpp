// GDI block transfers and off-screen surfaces on real device contexts.
#include "Win32Gdi.h"

#include <algorithm>

namespace platform::win32 {

namespace {

HDC ToHdc(DeviceContext dc) {
    return reinterpret_cast<HDC>(dc);
}

}  // namespace

int Win32Gdi::StretchBlt(DeviceContext dst, int x, int y, int width, int height, DeviceContext src,
                         int srcX, int srcY, int srcWidth, int srcHeight, std::uint32_t rop) {
    return ::StretchBlt(ToHdc(dst), x, y, width, height, ToHdc(src), srcX, srcY, srcWidth,
                        srcHeight, rop);
}

int Win32Gdi::BitBlt(DeviceContext dst, int x, int y, int width, int height, DeviceContext src,
                     int srcX, int srcY, std::uint32_t rop) {
    return ::BitBlt(ToHdc(dst), x, y, width, height, ToHdc(src), srcX, srcY, rop);
}

DeviceContext Win32Gdi::CreateMemorySurface(int width, int height) {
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
    if (!surface.bitmap || !surface.dc) return 0;
    ::SelectObject(surface.dc.Get(), surface.bitmap.Get());
    DeviceContext handle = reinterpret_cast<DeviceContext>(surface.dc.Get());
    surfaces_.push_back(std::move(surface));
    return handle;
}

void Win32Gdi::DeleteMemorySurface(DeviceContext dc) {
    surfaces_.erase(
        std::remove_if(surfaces_.begin(), surfaces_.end(),
                       [&](const Surface& surface) { return surface.dc.Get() == ToHdc(dc); }),
        surfaces_.end());
}

std::uint32_t Win32Gdi::GetPixel(DeviceContext dc, int x, int y) {
    return ::GetPixel(ToHdc(dc), x, y);
}

int Win32Gdi::SetPixel(DeviceContext dc, int x, int y, std::uint32_t colour) {
    return ::SetPixelV(ToHdc(dc), x, y, colour) ? 1 : 0;
}

}  // namespace platform::win32

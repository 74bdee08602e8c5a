// GDI block transfers on real device contexts.
#include "Win32Gdi.h"

namespace platform::win32 {

namespace {

// Forwards both transfers to GDI with their arguments unchanged, apart from casting each
// DeviceContext to an HDC. The result is GDI's own, nonzero for success and zero for failure, and
// the device contexts are neither created nor released here.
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

}  // namespace platform::win32

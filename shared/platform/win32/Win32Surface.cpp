// A persistent drawing surface behind a window.
#include "Win32Surface.h"

#include <algorithm>

namespace platform::win32 {

void Win32Surface::Grow(HWND window, int width, int height, COLORREF background) {
    width = std::max({width, width_, 1});
    height = std::max({height, height_, 1});
    if (dc_ && width == width_ && height == height_) return;

    HDC windowDc = ::GetDC(window);
    ScopedBitmap bitmap(::CreateCompatibleBitmap(windowDc, width, height));
    ScopedCreatedDc dc(::CreateCompatibleDC(windowDc));
    ::ReleaseDC(window, windowDc);
    if (!bitmap || !dc) return;
    ::SelectObject(dc.Get(), bitmap.Get());

    RECT all{0, 0, width, height};
    ScopedBrush brush(::CreateSolidBrush(background));
    ::FillRect(dc.Get(), &all, brush.Get());
    if (dc_) ::BitBlt(dc.Get(), 0, 0, width_, height_, dc_.Get(), 0, 0, SRCCOPY);
    // The old DC goes before the old bitmap it holds selected.
    dc_ = std::move(dc);
    bitmap_ = std::move(bitmap);
    width_ = width;
    height_ = height;
}

void Win32Surface::PaintTo(HDC target, const RECT& area) const {
    if (!dc_) return;
    ::BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc_.Get(),
             area.left, area.top, SRCCOPY);
}

}  // namespace platform::win32

// A persistent drawing surface behind a window.
#include "Win32Surface.h"

#include <algorithm>

namespace platform::win32 {

// Keeps one memory DC for the surface's life and swaps ever larger bitmaps into it, so drawing
// survives a resize and can be copied back on paint. Sizes never shrink.
void Win32Surface::Grow(HWND window, int width, int height, COLORREF background) {
    // A 300 x 200 surface asked for 250 x 400 becomes 300 x 400.
    width = std::max({width, width_, 1});
    height = std::max({height, height_, 1});
    if (dc_ && width == width_ && height == height_) return;

    ScopedBitmap bitmap;
    {
        ScopedWindowDc windowDc(window);
        // Made from the window's DC, as a new memory DC would give a monochrome bitmap.
        bitmap.Reset(::CreateCompatibleBitmap(windowDc.Get(), width, height));
        if (!dc_) dc_.Reset(::CreateCompatibleDC(windowDc.Get()));
    }
    if (!bitmap || !dc_) return;
    {
        ScopedCreatedDc scratch(::CreateCompatibleDC(dc_.Get()));
        // A bitmap fits in one DC at a time, so this selection ends before dc_ takes it.
        ScopedSelect select(scratch.Get(), bitmap.Get());
        RECT all{0, 0, width, height};
        ScopedBrush brush(::CreateSolidBrush(background));
        ::FillRect(scratch.Get(), &all, brush.Get());
        if (bitmap_) ::BitBlt(scratch.Get(), 0, 0, width_, height_, dc_.Get(), 0, 0, SRCCOPY);
    }
    // The DC stays the same, so a device context handed out before keeps working.
    ::SelectObject(dc_.Get(), bitmap.Get());
    // Frees the old bitmap, which dc_ no longer holds.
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

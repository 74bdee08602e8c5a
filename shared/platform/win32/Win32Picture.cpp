// A picture from the program's resources: a bitmap or an icon.
#include "Win32Picture.h"

namespace platform::win32 {

Win32Picture Win32Picture::Load(const std::string& resource, int wantWidth, int wantHeight) {
    Win32Picture picture;
    if (resource.empty()) return picture;
    HINSTANCE module = ::GetModuleHandleA(nullptr);
    picture.bitmap_.Reset(static_cast<HBITMAP>(
        ::LoadImageA(module, resource.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (picture.bitmap_) {
        BITMAP info{};
        ::GetObjectA(picture.bitmap_.Get(), sizeof info, &info);
        picture.width_ = info.bmWidth;
        picture.height_ = info.bmHeight;
        return picture;
    }
    picture.icon_.Reset(static_cast<HICON>(
        ::LoadImageA(module, resource.c_str(), IMAGE_ICON, wantWidth, wantHeight, 0)));
    if (picture.icon_) {
        ICONINFO info{};
        if (::GetIconInfo(picture.icon_.Get(), &info)) {
            ScopedBitmap mask(info.hbmMask);
            ScopedBitmap colour(info.hbmColor);
            BITMAP bits{};
            ::GetObjectA(mask.Get(), sizeof bits, &bits);
            picture.width_ = bits.bmWidth;
            // A monochrome icon stacks its AND and XOR masks in one bitmap.
            picture.height_ = colour ? bits.bmHeight : bits.bmHeight / 2;
        }
    }
    return picture;
}

void Win32Picture::Draw(HDC dc, int x, int y, int width, int height) const {
    if (icon_) {
        ::DrawIconEx(dc, x, y, icon_.Get(), width, height, 0, nullptr, DI_NORMAL);
        return;
    }
    if (!bitmap_) return;
    ScopedCreatedDc memory(::CreateCompatibleDC(dc));
    ScopedSelect select(memory.Get(), bitmap_.Get());
    if (width == width_ && height == height_) {
        ::BitBlt(dc, x, y, width, height, memory.Get(), 0, 0, SRCCOPY);
        return;
    }
    // Halftone averages the source pixels under each one drawn; it needs the
    // brush origin set after the mode, and the mode is put back for whoever
    // draws on this DC next.
    const int oldMode = ::SetStretchBltMode(dc, HALFTONE);
    POINT oldOrigin{};
    ::SetBrushOrgEx(dc, 0, 0, &oldOrigin);
    ::StretchBlt(dc, x, y, width, height, memory.Get(), 0, 0, width_, height_, SRCCOPY);
    ::SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    ::SetStretchBltMode(dc, oldMode);
}

}  // namespace platform::win32

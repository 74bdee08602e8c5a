// Rectangles and images painted by their container.
#include "Win32Graphics.h"

#include "ScopedHandle.h"
#include "Win32Form.h"

namespace platform::win32 {

void Win32Shape::Paint(HDC dc) {
    if (!visible_) return;
    RECT rect = PixelRect();
    ScopedPen pen(
        ::CreatePen(PS_SOLID, 1, ToColorRef(spec_.line != kNoColour ? spec_.line : kBlack)));
    ScopedBrush fill(spec_.fill != kNoColour ? ::CreateSolidBrush(ToColorRef(spec_.fill))
                                             : nullptr);
    ScopedSelect selectPen(dc, pen.Get());
    // Without a fill colour the rectangle is transparent inside its border.
    ScopedSelect selectBrush(
        dc, fill ? static_cast<HGDIOBJ>(fill.Get()) : ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

Win32Image::Win32Image(Win32Form& form, const ControlSpec& spec, HWND container)
    : Win32Control(form, spec, container),
      picture_(Win32Picture::Load(spec.resource, form.Metrics().PixelsX(spec.width),
                                  form.Metrics().PixelsY(spec.height))) {
    if (picture_ && width_ == 0 && height_ == 0) {
        width_ = form.Metrics().TwipsX(picture_.Width());
        height_ = form.Metrics().TwipsY(picture_.Height());
    }
}

void Win32Image::Paint(HDC dc) {
    if (!visible_) return;
    RECT rect = PixelRect();
    picture_.Draw(dc, rect.left, rect.top);
}

}  // namespace platform::win32

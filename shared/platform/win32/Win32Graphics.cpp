// Rectangles and images painted by their container.
#include "Win32Graphics.h"

#include "ScopedHandle.h"
#include "Win32Form.h"

namespace platform::win32 {

void Win32Shape::Paint(HDC dc) {
    if (!visible_) return;
    RECT rect = PixelRect();
    ScopedPen pen(::CreatePen(PS_SOLID, 1, ToColorRef(ColourOr(design_.line, kBlack))));
    ScopedBrush fill(design_.fill != kNoColour ? ::CreateSolidBrush(ToColorRef(design_.fill))
                                               : nullptr);
    ScopedSelect selectPen(dc, pen.Get());
    // Without a fill colour the rectangle is transparent inside its border.
    ScopedSelect selectBrush(
        dc, fill ? static_cast<HGDIOBJ>(fill.Get()) : ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

Win32Image::Win32Image(Win32Form& form, const ControlSpec& design, HWND container)
    : Win32Control(form, design, container),
      picture_(Win32Picture::Load(design.resource, form.Metrics().PixelsX(design.width),
                                  form.Metrics().PixelsY(design.height))) {
    if (picture_ && width_ == 0 && height_ == 0) {
        width_ = form.Metrics().TwipsX(picture_.Width());
        height_ = form.Metrics().TwipsY(picture_.Height());
    }
}

void Win32Image::Paint(HDC dc) {
    if (!visible_) return;
    // The place scales with the DPI; the picture fills it.
    RECT rect = PixelRect();
    picture_.Draw(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

}  // namespace platform::win32

// What is drawn on a form: its persistent surface, printed text and the
// windowless controls it paints.
#include "PaintWhileBusy.h"
#include "Win32Fonts.h"
#include "Win32Form.h"

namespace platform::win32 {

// The surface is grown here to the present client size, because WM_SIZE grows it only while the
// flag is set. Turning the flag off leaves the surface in place but unused.
void Win32Form::SetAutoRedraw(bool on) {
    autoRedraw_ = on;
    if (on) {
        RECT client{};
        ::GetClientRect(window_.Get(), &client);
        surface_.Grow(window_.Get(), client.right, client.bottom, ::GetSysColor(COLOR_BTNFACE));
    }
}

HDC Win32Form::DrawingDc() const {
    // With a surface, drawing stays off screen until the next WM_PAINT copies it to the window.
    if (autoRedraw_ && surface_) return surface_.Dc();
    return ::GetDC(window_.Get());
}

DeviceContext Win32Form::Hdc() {
    return reinterpret_cast<DeviceContext>(DrawingDc());
}

void Win32Form::Refresh() {
    ::RedrawWindow(window_.Get(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Win32Form::RefreshWhenDue() {
    PaintWhileBusy();
}

void Win32Form::SetCurrentPosition(int x, int y) {
    currentX_ = x;
    currentY_ = y;
}

void Win32Form::SetFont(const Font& font) {
    font_ = font;
}

void Win32Form::Print(const std::string& text) {
    const Dpi& dpi = Metrics();
    HDC dc = DrawingDc();
    ScopedSelect font(dc, Fonts().Get(font_));
    ::SetTextColor(dc, ToColorRef(foreColour_));
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    ::TextOutA(dc, dpi.PixelsX(currentX_), dpi.PixelsY(currentY_), text.c_str(),
               static_cast<int>(text.size()));
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    ::SetBkMode(dc, oldMode);
    // Like a line printer: the next print starts at the left of the next line.
    currentX_ = 0;
    // The position is kept in twips and the text height comes in pixels: at 96 DPI, a 16-pixel
    // line moves it down 240 twips.
    currentY_ += dpi.TwipsY(metrics.tmHeight);
    // The text went to the surface, so a repaint must be asked for to show it.
    if (autoRedraw_) ::InvalidateRect(window_.Get(), nullptr, FALSE);
}

void Win32Form::PaintGraphics(HWND container, HDC dc) const {
    for (const auto& item : controls_) {
        // A null window marks a control that gets no WM_PAINT of its own, so its container must
        // draw it.
        if (item->Container() == container && item->Window() == nullptr) item->Paint(dc);
    }
}

void Win32Form::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(window_.Get(), &paint);
    // The surface goes first; copied later, it would cover the windowless controls.
    if (autoRedraw_ && surface_) surface_.PaintTo(dc, paint.rcPaint);
    PaintGraphics(window_.Get(), dc);
    ::EndPaint(window_.Get(), &paint);
}

}  // namespace platform::win32

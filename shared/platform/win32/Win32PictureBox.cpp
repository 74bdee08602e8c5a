// A picture box on a real form.
#include "Win32PictureBox.h"

#include "ScopedHandle.h"
#include "Win32Form.h"

namespace platform::win32 {

namespace {

constexpr char kPictureClass[] = "Win32ToolkitPicture";

}  // namespace

Win32PictureBox::Win32PictureBox(Win32Form& form, const ControlSpec& design, HWND container)
    : Win32Control(form, design, container),
      picture_(Win32Picture::Load(design.resource)),
      background_(::CreateSolidBrush(Background())) {
    RegisterWindowClass(kPictureClass, CS_OWNDC | CS_DBLCLKS, -1);
    DWORD exStyle = WS_EX_CONTROLPARENT | (design.border ? WS_EX_CLIENTEDGE : 0);
    if (picture_) {
        // A picture box with a picture sizes itself to it, border included.
        RECT outer{0, 0, picture_.Width(), picture_.Height()};
        ::AdjustWindowRectEx(&outer, WS_CHILD, FALSE, exStyle);
        const Dpi& dpi = form.Metrics();
        width_ = dpi.TwipsX(outer.right - outer.left);
        height_ = dpi.TwipsY(outer.bottom - outer.top);
    }
    if (CreateChild(kPictureClass, "", 0, exStyle) != nullptr) AttachTarget(window_, this);
}

COLORREF Win32PictureBox::Background() const {
    return ToColorRef(ColourOr(design_.fill, kSysButtonFace));
}

void Win32PictureBox::SetAutoRedraw(bool on) {
    if (on && !surface_) {
        RECT client{};
        ::GetClientRect(window_, &client);
        surface_.Grow(window_, client.right, client.bottom, Background());
        picture_.Draw(surface_.Dc(), 0, 0);
    }
    autoRedraw_ = on;
    ::InvalidateRect(window_, nullptr, TRUE);
}

DeviceContext Win32PictureBox::Hdc() {
    if (autoRedraw_ && surface_) return reinterpret_cast<DeviceContext>(surface_.Dc());
    // The class's own DC: valid for the window's lifetime, nothing to release.
    return reinterpret_cast<DeviceContext>(::GetDC(window_));
}

void Win32PictureBox::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(window_, &paint);
    if (autoRedraw_ && surface_) {
        surface_.PaintTo(dc, paint.rcPaint);
    } else {
        ::FillRect(dc, &paint.rcPaint, background_.Get());
        picture_.Draw(dc, 0, 0);
    }
    form_.PaintGraphics(window_, dc);
    ::EndPaint(window_, &paint);
}

LRESULT Win32PictureBox::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (Win32Item::RouteToControl(message, wParam, lParam, result)) return result;
    switch (message) {
        case WM_ERASEBKGND:
            // Paint fills the background itself, in one pass with the picture.
            return 1;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_CLOSE:
            // A multi-line text box posts it to its container on Esc; only the
            // form may close, and Esc does nothing.
            return 0;
        case WM_NEXTDLGCTL:
            // A multi-line text box asks its container to move on Tab; the
            // form owns the tab order of all its pages.
            return ::SendMessageA(form_.Window(), message, wParam, lParam);
        default:
            return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace platform::win32

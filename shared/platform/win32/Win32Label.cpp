// A label with a transparent background.
#include "Win32Label.h"

#include "Win32Fonts.h"
#include "Win32Form.h"

namespace platform::win32 {

// Shows a caption in a STATIC child window and, when the design gives it width 0, keeps that
// window as large as its text. Construction and each real change of caption or weight end in
// ApplyFont, which sends the font and then either refits the window or repaints its area.
Win32Label::Win32Label(Win32Form& form, const ControlSpec& design, HWND container)
    : Win32Control(form, design, container),
      caption_(design.caption),
      font_(design.font),
      autoSize_(design.width == 0) {
    CreateChild("STATIC", caption_, SS_LEFT | SS_NOPREFIX);
    ApplyFont();
}

void Win32Label::SetCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    ::SetWindowTextA(window_, caption_.c_str());
    ApplyFont();
}

void Win32Label::SetBold(bool bold) {
    if (bold == font_.bold) return;
    font_.bold = bold;
    ApplyFont();
}

void Win32Label::ApplyFont() {
    ::SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(form_.Fonts().Get(font_)), FALSE);
    if (autoSize_) {
        FitToText();
    } else {
        // WM_SETFONT was sent with FALSE and so does not redraw; a label of fixed size has to be
        // repainted here.
        InvalidateArea();
    }
}

void Win32Label::FitToText() {
    RECT text{0, 0, 0, 0};
    {
        ScopedWindowDc dc(window_);
        // A window's DC does not carry the font set by WM_SETFONT, so it is selected before
        // measuring. DT_CALCRECT only fills in the rectangle and draws nothing.
        ScopedSelect font(dc.Get(), form_.Fonts().Get(font_));
        ::DrawTextA(dc.Get(), caption_.c_str(), static_cast<int>(caption_.size()), &text,
                    DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    }
    const Dpi& dpi = form_.Metrics();
    Place(left_, top_, dpi.TwipsX(text.right), dpi.TwipsY(text.bottom));
}

// No brush: the container's painting shows through around the letters.
HBRUSH Win32Label::OnColour(HDC dc) {
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    ::SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

}  // namespace platform::win32

// What every control on a real form shares.
#include "Win32Control.h"

#include "Win32Fonts.h"
#include "Win32Form.h"

namespace platform::win32 {

namespace {

// Keeps each control's place in twips and its visible and enabled state, and carries changes over
// to its child window, or to the container's surface when it has none. CreateChild ties window and
// item together through a window property; FromWindow reads it back, which is how RouteToControl
// finds the item that a container's message concerns. Positions are converted to pixels only when
// needed, by PixelRect.
constexpr char kItemProperty[] = "Win32ToolkitItem";

bool IsFocusKind(ControlKind kind) {
    switch (kind) {
        case ControlKind::CommandButton:
        case ControlKind::CheckBox:
        case ControlKind::DriveList:
        case ControlKind::DirList:
        case ControlKind::TextBox:
            return true;
        default:
            return false;
    }
}

}  // namespace

Win32Item::Win32Item(Win32Form& form, const ControlSpec& design, HWND container)
    : form_(form),
      design_(design),
      container_(container),
      left_(design.left),
      top_(design.top),
      width_(design.width),
      height_(design.height),
      visible_(design.visible),
      enabled_(design.enabled) {}

// A negative tab index keeps even a focusable kind out of the tab order.
bool Win32Item::TakesFocus() const {
    return design_.tabIndex >= 0 && IsFocusKind(design_.kind);
}

Win32Item* Win32Item::FromWindow(HWND window) {
    // A property rather than the user data, which standard controls leave to anyone.
    if (window == nullptr) return nullptr;
    return static_cast<Win32Item*>(::GetPropA(window, kItemProperty));
}

// The result is meaningful only when this returns true. Menu and accelerator commands carry no
// window in lParam, so they are left to the caller.
bool Win32Item::RouteToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_COMMAND:
            if (Win32Item* item = FromWindow(reinterpret_cast<HWND>(lParam))) {
                item->OnCommand(HIWORD(wParam));
                result = 0;
                return true;
            }
            return false;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            if (Win32Item* item = FromWindow(reinterpret_cast<HWND>(lParam))) {
                HBRUSH brush = item->OnColour(reinterpret_cast<HDC>(wParam));
                result = reinterpret_cast<LRESULT>(brush);
                // A null brush counts as unhandled, so that the caller can fall back on the
                // default colours.
                return brush != nullptr;
            }
            return false;
        case WM_DRAWITEM: {
            const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (Win32Item* item = FromWindow(draw.hwndItem)) {
                item->OnDrawItem(draw);
                result = TRUE;
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

HWND Win32Item::CreateChild(const char* windowClass, const std::string& text, DWORD style,
                            DWORD exStyle) {
    RECT rect = PixelRect();
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (visible_) style |= WS_VISIBLE;
    if (!enabled_) style |= WS_DISABLED;
    if (TakesFocus()) style |= WS_TABSTOP;
    // The property is set only once this call has returned: messages that reach the container
    // during creation find no item. On failure window_ stays null, and the other methods then
    // treat the control as windowless.
    window_ = ::CreateWindowExA(
        exStyle, windowClass, text.c_str(), style, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, container_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(form_.NextChildId(container_))),
        ::GetModuleHandleA(nullptr), nullptr);
    if (window_ != nullptr) {
        ::SetPropA(window_, kItemProperty, this);
        ::SendMessageA(window_, WM_SETFONT,
                       reinterpret_cast<WPARAM>(form_.Fonts().Get(design_.font)), FALSE);
    }
    return window_;
}

// The size is converted apart from the position, so a control keeps its pixel size wherever it
// moves. At 96 DPI, left 120 and width 1200 give 8 and 80, hence a right edge of 88.
RECT Win32Item::PixelRect() const {
    const Dpi& dpi = form_.Metrics();
    int left = dpi.PixelsX(left_);
    int top = dpi.PixelsY(top_);
    return RECT{left, top, left + dpi.PixelsX(width_), top + dpi.PixelsY(height_)};
}

// The result is borrowed, from the holder or from the system, and must not be deleted by the
// caller.
HBRUSH Win32Item::ContainerBrush() const {
    const Win32Item* holder = FromWindow(container_);
    HBRUSH brush = holder != nullptr ? holder->BackgroundBrush() : nullptr;
    // The form itself: its window class's button-face background.
    return brush != nullptr ? brush : ::GetSysColorBrush(COLOR_BTNFACE);
}

void Win32Item::InvalidateArea() const {
    Invalidate(PixelRect());
}

void Win32Item::Invalidate(const RECT& area) const {
    ::RedrawWindow(container_, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32Item::Place(int left, int top, int width, int height) {
    // Taken before the fields change, since PixelRect computes from them.
    const RECT before = PixelRect();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    const RECT after = PixelRect();
    if (window_ != nullptr) {
        ::SetWindowPos(window_, nullptr, after.left, after.top, after.right - after.left,
                       after.bottom - after.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // What the container draws is invalidated where it was and where it is,
    // in one call: the progress bar moves for every file of a run.
    if (window_ == nullptr || design_.kind == ControlKind::Label) {
        // A bar growing from 8..48 to 8..60 invalidates 8..60. UnionRect ignores an empty
        // rectangle, so growing from zero width works too.
        RECT both;
        ::UnionRect(&both, &before, &after);
        Invalidate(both);
    }
}

// SW_SHOWNA shows the window without activating it. The flag is set before anything is redrawn, so
// a later paint sees the new state.
void Win32Item::Show(bool visible) {
    visible_ = visible;
    if (window_ != nullptr) {
        ::ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE);
    } else {
        InvalidateArea();
    }
}

void Win32Item::Enable(bool enabled) {
    enabled_ = enabled;
    if (window_ != nullptr) ::EnableWindow(window_, enabled ? TRUE : FALSE);
}

// Without RDW_INVALIDATE this adds no new area: it paints what is already invalid in the container
// and its children, before returning.
void Win32Item::Repaint() const {
    ::RedrawWindow(container_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace platform::win32

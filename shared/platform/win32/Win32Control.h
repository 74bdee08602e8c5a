// What every control on a real form shares: its place in twips, its window
// (or none, for the controls its container paints), and the routing of the
// notifications Windows sends to the container.
#pragma once

#include <windows.h>

#include <string>

#include "Controls.h"
#include "FormSpec.h"

namespace platform::win32 {

class Win32Form;

class Win32Item {
  public:
    Win32Item(Win32Form& form, const ControlSpec& design, HWND container);
    Win32Item(const Win32Item&) = delete;
    Win32Item& operator=(const Win32Item&) = delete;
    virtual ~Win32Item() = default;

    virtual Control& AsControl() = 0;
    const ControlSpec& Design() const { return design_; }
    // Null for the controls the container paints.
    HWND Window() const { return window_; }
    HWND Container() const { return container_; }
    bool TakesFocus() const;

    // WM_COMMAND notifications from the control's window.
    virtual void OnCommand(int /*notification*/) {}
    // WM_CTLCOLOR*: the background brush, or null for the default colours.
    virtual HBRUSH OnColour(HDC /*dc*/) { return nullptr; }
    // WM_DRAWITEM for an owner-drawn control's window.
    virtual void OnDrawItem(const DRAWITEMSTRUCT& /*draw*/) {}
    // Windowless controls draw themselves when their container paints.
    virtual void Paint(HDC /*dc*/) {}
    // What a container fills its background with; null for controls that hold none.
    virtual HBRUSH BackgroundBrush() const { return nullptr; }

    // The control owning a window made by this toolkit, or null.
    static Win32Item* FromWindow(HWND window);
    // Hands WM_COMMAND, WM_CTLCOLOR* and WM_DRAWITEM on to the control they concern; true when
    // handled.
    static bool RouteToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  protected:
    HWND CreateChild(const char* windowClass, const std::string& text, DWORD style,
                     DWORD exStyle = 0);
    RECT PixelRect() const;
    // The background of the container this control lies on.
    HBRUSH ContainerBrush() const;
    // Repaints the container under the control, so transparent and windowless
    // controls leave no trace of what they showed before.
    void InvalidateArea() const;
    void Invalidate(const RECT& area) const;
    void Place(int left, int top, int width, int height);
    void Show(bool visible);
    void Enable(bool enabled);
    void Repaint() const;

    Win32Form& form_;
    ControlSpec design_;
    HWND container_;
    HWND window_ = nullptr;
    int left_, top_, width_, height_;
    bool visible_, enabled_;
};

// Implements the Control interface for one control kind on top of Win32Item.
template <class Interface>
class Win32Control : public Interface, public Win32Item {
  public:
    using Win32Item::Win32Item;
    Control& AsControl() override { return *this; }
    int Left() const override { return left_; }
    int Top() const override { return top_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetTop(int twips) override { Place(left_, twips, width_, height_); }
    void SetWidth(int twips) override { Place(left_, top_, twips, height_); }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { Show(visible); }
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { Enable(enabled); }
    void Refresh() override { Repaint(); }
};

}  // namespace platform::win32

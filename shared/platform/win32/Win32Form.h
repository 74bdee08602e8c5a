// A form on a real top-level window: its controls made from the form's table,
// its events, its persistent surface and the modal loop that shows it.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ScopedHandle.h"
#include "Toolkit.h"
#include "Win32Control.h"
#include "Win32Picture.h"
#include "Win32Surface.h"
#include "Win32Units.h"
#include "Win32WindowClass.h"

namespace platform::win32 {

class Win32Toolkit;
class FontCache;

class Win32Form : public Form, private MessageTarget {
  public:
    Win32Form(Win32Toolkit& toolkit, const FormSpec& design);
    ~Win32Form() override;

    void SetEvents(FormEvents events) override { events_ = std::move(events); }
    WindowHandle Handle() override;
    void ShowModal(Form* owner) override;
    bool Visible() const override;
    void SetVisible(bool visible) override;
    void SetBounds(int left, int top, int width, int height) override;
    Control* Lookup(const std::string& name, int index = -1) override;
    int Count(const std::string& name) const override;
    void SetAutoRedraw(bool on) override;
    DeviceContext Hdc() override;
    void Refresh() override;
    void RefreshWhenDue() override;
    void SetCurrentPosition(int x, int y) override;
    void SetFont(const Font& font) override;
    void SetForeColour(Colour colour) override { foreColour_ = colour; }
    void Print(const std::string& text) override;

    HWND Window() const { return window_.Get(); }
    // The control owning a window of this form, or null.
    Win32Item* Item(HWND window) const;

    // For the controls.
    const Dpi& Metrics() const;
    FontCache& Fonts();
    void RaiseClick(const std::string& name, int index);
    void RaiseChange(const std::string& name, int index);
    // Draws the windowless controls of one container, in table order.
    void PaintGraphics(HWND container, HDC dc) const;
    // An id no other child of `container` has.
    int NextChildId(HWND container);

  private:
    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void CreateWindowFor(const FormSpec& design);
    void CreateControls(const FormSpec& design);
    void StackControls() const;
    void Unlink();
    // Runs a handler so that nothing it lets escape reaches a window procedure.
    void Dispatch(const std::function<void()>& handler);
    // Tells the user what a handler let escape, titled as the program asked.
    void ShowError(const char* text);
    // Raises unload; true when the handler let the form close.
    bool QueryClose();
    void Close();
    void RunModalLoop();
    bool Waiting() const;
    void KeepFocus() const;
    void SaveFocus();
    void RestoreFocus();
    void MoveFocus(WPARAM wParam, LPARAM lParam) const;
    void Paint();
    HDC DrawingDc() const;

    Win32Toolkit& toolkit_;
    FormEvents events_;
    // Destroyed after the window, whose destruction still reaches them.
    std::vector<std::unique_ptr<Win32Item>> controls_;
    // Children made so far in each container. Not counted with GetWindow:
    // under Wine each step is a round trip to the server, for every control.
    std::map<HWND, int> childCounts_;
    ScopedIcon bigIcon_;
    ScopedIcon smallIcon_;
    Win32Surface surface_;
    ScopedWindow window_;
    bool autoRedraw_ = false;
    bool modal_ = false;
    bool closed_ = false;
    HWND owner_ = nullptr;
    // The control that had the focus when the form was last deactivated.
    HWND savedFocus_ = nullptr;
    int currentX_ = 0, currentY_ = 0;
    Font font_;
    Colour foreColour_ = kBlack;
};

}  // namespace platform::win32

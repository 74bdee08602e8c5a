// Forms that are bare hidden windows.
#include "Win32BareToolkit.h"

#include <windows.h>

#include "PlatformError.h"
#include "ScopedHandle.h"
#include "Win32WindowClass.h"

namespace platform::win32 {

namespace {

// Supplies forms that are real windows but are never shown, so that a program has a window handle
// to use as an owner. CreateForm turns away designs with controls and otherwise builds a BareForm,
// which creates its window at once and destroys it with itself. Requests that a hidden window can
// ignore without misleading the caller do nothing, while those that need a surface, a font or a
// modal loop throw PlatformError.
constexpr char kBareFormClass[] = "Win32ToolkitBareForm";

// Being noreturn lets a member with a result, such as Hdc, consist of this call alone.
[[noreturn]] void Unavailable(const char* what) {
    throw PlatformError(ErrorKind::Unavailable, std::string(what) + " on a bare form");
}

// A window that stays hidden: its events never fire, it has no controls and
// no surface, and it cannot be shown modally.
class BareForm : public Form {
  public:
    explicit BareForm(const FormSpec& design) {
        RegisterWindowClass(kBareFormClass, 0, COLOR_BTNFACE);
        // Created without WS_VISIBLE and without an owner; the extended style only decides whether
        // it would count as a taskbar window.
        window_.Reset(::CreateWindowExA(design.showInTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW,
                                        kBareFormClass, design.caption, WS_OVERLAPPED,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                        nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr));
        if (!window_) throw PlatformError(ErrorKind::Unavailable, "cannot create window");
    }

    void SetEvents(FormEvents) override {}
    WindowHandle Handle() override { return reinterpret_cast<WindowHandle>(window_.Get()); }
    void ShowModal(Form*) override { Unavailable("ShowModal"); }
    bool Visible() const override { return false; }
    // Hiding is accepted, since the form is hidden already; only showing it throws.
    void SetVisible(bool visible) override {
        if (visible) Unavailable("Show");
    }
    void SetBounds(int, int, int, int) override {}
    Control* Lookup(const std::string&, int) override { return nullptr; }
    int Count(const std::string&) const override { return 0; }
    void SetAutoRedraw(bool) override { Unavailable("AutoRedraw"); }
    DeviceContext Hdc() override { Unavailable("hDC"); }
    void Refresh() override {}
    void RefreshWhenDue() override {}
    void SetCurrentPosition(int, int) override { Unavailable("CurrentX"); }
    void SetFont(const Font&) override { Unavailable("Font"); }
    void SetForeColour(Colour) override { Unavailable("ForeColor"); }
    void Print(const std::string&) override { Unavailable("Print"); }

  private:
    ScopedWindow window_;
};

}  // namespace

Win32BareToolkit::Win32BareToolkit(Dpi dpi) : dpi_(dpi) {}

std::unique_ptr<Form> Win32BareToolkit::CreateForm(const FormSpec& design) {
    // Checked before the form is made, so a refused design creates no window.
    if (!design.controls.empty()) Unavailable("controls");
    return std::make_unique<BareForm>(design);
}

int Win32BareToolkit::ScreenWidthTwips() const {
    return dpi_.TwipsX(::GetSystemMetrics(SM_CXSCREEN));
}

int Win32BareToolkit::ScreenHeightTwips() const {
    return dpi_.TwipsY(::GetSystemMetrics(SM_CYSCREEN));
}

// A twip is 1/1440 inch, so 96 DPI gives 15.0. Dividing as double keeps the fraction at 168 DPI,
// about 8.57.
double Win32BareToolkit::TwipsPerPixelX() const {
    return double(kTwipsPerInch) / dpi_.x;
}

double Win32BareToolkit::TwipsPerPixelY() const {
    return double(kTwipsPerInch) / dpi_.y;
}

}  // namespace platform::win32

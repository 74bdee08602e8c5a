// A form on a real top-level window.
#include "Win32Form.h"

#include <algorithm>
#include <exception>

#include "PlatformError.h"
#include "Win32ControlFactory.h"
#include "Win32Fonts.h"
#include "Win32Toolkit.h"

namespace platform::win32 {

namespace {

constexpr char kFormClass[] = "Win32ToolkitForm";

bool IsDescendant(HWND ancestor, HWND window) {
    return window != nullptr && (window == ancestor || ::IsChild(ancestor, window));
}

}  // namespace

Win32Form::Win32Form(Win32Toolkit& toolkit, const FormSpec& design) : toolkit_(toolkit) {
    // An own DC lets Hdc() hand out the window's DC without a release to pair it with.
    RegisterWindowClass(kFormClass, CS_OWNDC, COLOR_BTNFACE);
    try {
        CreateWindowFor(design);
        CreateControls(design);
        StackControls();
    } catch (...) {
        // No destructor runs for a half-built form, and its window is destroyed with it.
        Unlink();
        throw;
    }
}

Win32Form::~Win32Form() {
    Unlink();
}

// The window's last messages must not reach a form that is going away.
void Win32Form::Unlink() {
    if (window_) AttachTarget(window_.Get(), nullptr);
}

void Win32Form::CreateWindowFor(const FormSpec& design) {
    DWORD style = WS_CLIPSIBLINGS;
    DWORD exStyle = design.showInTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
    if (design.border == BorderStyle::FixedSingle) {
        style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
        exStyle |= WS_EX_WINDOWEDGE;
    } else {
        style |= WS_POPUP;
    }
    const Dpi& dpi = Metrics();
    RECT rect{0, 0, dpi.PixelsX(design.clientWidth), dpi.PixelsY(design.clientHeight)};
    ::AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    int left = CW_USEDEFAULT;
    int top = CW_USEDEFAULT;
    if (design.start == StartPosition::CenterScreen) {
        left = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
        top = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    }
    HWND window =
        ::CreateWindowExA(exStyle, kFormClass, design.caption.c_str(), style, left, top, width,
                          height, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr) throw PlatformError(ErrorKind::Unavailable, "cannot create window");
    window_.Reset(window);
    AttachTarget(window, this);

    if (!design.icon.empty()) {
        HINSTANCE module = ::GetModuleHandleA(nullptr);
        bigIcon_.Reset(static_cast<HICON>(::LoadImageA(module, design.icon.c_str(), IMAGE_ICON,
                                                       ::GetSystemMetrics(SM_CXICON),
                                                       ::GetSystemMetrics(SM_CYICON), 0)));
        smallIcon_.Reset(static_cast<HICON>(::LoadImageA(module, design.icon.c_str(), IMAGE_ICON,
                                                         ::GetSystemMetrics(SM_CXSMICON),
                                                         ::GetSystemMetrics(SM_CYSMICON), 0)));
        ::SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.Get()));
        ::SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.Get()));
    }
}

void Win32Form::CreateControls(const FormSpec& design) {
    // controls_ grows in table order, so a table position is also its control's.
    for (std::size_t at = 0; at < design.controls.size(); ++at) {
        const ControlSpec& control = design.controls[at];
        HWND container = control.container.empty()
                             ? window_.Get()
                             : controls_[ContainerOf(design.controls, at)]->Window();
        controls_.push_back(CreateControl(*this, control, container));
    }
}

// Dialog navigation follows the z-order, so the controls that take the focus
// stack in tab order above the rest; those keep the table's order, later on
// top. No control that takes the focus overlaps another control.
void Win32Form::StackControls() const {
    std::vector<const Win32Item*> windowed;
    for (const auto& item : controls_) {
        if (item->Window() != nullptr) windowed.push_back(item.get());
    }
    std::stable_sort(windowed.begin(), windowed.end(), [](const Win32Item* a, const Win32Item* b) {
        int tabA = a->Design().tabIndex >= 0 ? 0 : 1;
        int tabB = b->Design().tabIndex >= 0 ? 0 : 1;
        if (tabA != tabB) return tabA < tabB;
        return tabA == 0 && a->Design().tabIndex < b->Design().tabIndex;
    });
    // Untabbed controls are reversed so that the later of two lies on top.
    auto firstUntabbed = std::find_if(windowed.begin(), windowed.end(), [](const Win32Item* item) {
        return item->Design().tabIndex < 0;
    });
    std::reverse(firstUntabbed, windowed.end());
    std::vector<std::pair<HWND, HWND>> previous;  // container, last placed
    for (const Win32Item* item : windowed) {
        auto slot = std::find_if(previous.begin(), previous.end(), [&](const auto& entry) {
            return entry.first == item->Container();
        });
        HWND after = slot == previous.end() ? HWND_TOP : slot->second;
        ::SetWindowPos(item->Window(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (slot == previous.end()) {
            previous.emplace_back(item->Container(), item->Window());
        } else {
            slot->second = item->Window();
        }
    }
}

WindowHandle Win32Form::Handle() {
    return reinterpret_cast<WindowHandle>(window_.Get());
}

const Dpi& Win32Form::Metrics() const {
    return toolkit_.Metrics();
}

FontCache& Win32Form::Fonts() {
    return toolkit_.Fonts();
}

Win32Item* Win32Form::Item(HWND window) const {
    for (const auto& item : controls_) {
        if (item->Window() == window && window != nullptr) return item.get();
    }
    return nullptr;
}

Control& Win32Form::Find(const std::string& name, int index) {
    for (const auto& item : controls_) {
        if (SameName(item->Design().name, name) && item->Design().index == index) {
            return item->AsControl();
        }
    }
    throw PlatformError(
        ErrorKind::NotFound,
        "no control " + name + (index >= 0 ? "(" + std::to_string(index) + ")" : ""));
}

int Win32Form::Count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(controls_.begin(), controls_.end(),
                      [&](const auto& item) { return SameName(item->Design().name, name); }));
}

void Win32Form::Dispatch(const std::function<void()>& handler) {
    if (!handler) return;
    try {
        handler();
    } catch (const std::exception& error) {
        ::OutputDebugStringA(error.what());
    } catch (...) {
        ::OutputDebugStringA("unknown error escaped an event handler");
    }
    KeepFocus();
}

void Win32Form::RaiseClick(const std::string& name, int index) {
    Dispatch([&] {
        if (events_.click) events_.click(name, index);
    });
}

void Win32Form::RaiseChange(const std::string& name, int index) {
    Dispatch([&] {
        if (events_.change) events_.change(name, index);
    });
}

// A handler that hides or disables the focused control would leave the
// keyboard nowhere; the focus moves on to the next control that can take it.
void Win32Form::KeepFocus() const {
    HWND window = window_.Get();
    if (window == nullptr || ::GetActiveWindow() != window) return;
    HWND focus = ::GetFocus();
    if (focus != window && IsDescendant(window, focus) && ::IsWindowVisible(focus) &&
        ::IsWindowEnabled(focus)) {
        return;
    }
    HWND next = ::GetNextDlgTabItem(window, nullptr, FALSE);
    if (next != nullptr) ::SetFocus(next);
}

void Win32Form::ShowModal(Form* owner) {
    // A second show would raise load again and end with the first one's loop.
    if (modal_)
        throw PlatformError(ErrorKind::Invalid, "Form already displayed; can't show modally");
    HWND window = window_.Get();
    owner_ = owner != nullptr ? reinterpret_cast<HWND>(owner->Handle()) : nullptr;
    ::SetWindowLongPtrA(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner_));
    modal_ = true;
    closed_ = false;
    if (owner_ != nullptr) ::EnableWindow(owner_, FALSE);
    Dispatch([&] {
        if (events_.load) events_.load();
    });
    if (!closed_ && window_) {
        ::ShowWindow(window, SW_SHOW);
        ::SetForegroundWindow(window);
        KeepFocus();
        RunModalLoop();
    }
    modal_ = false;
    if (owner_ != nullptr) {
        ::EnableWindow(owner_, TRUE);
        if (window_ && ::GetActiveWindow() == window) ::SetActiveWindow(owner_);
    }
    if (window_) ::ShowWindow(window, SW_HIDE);
}

bool Win32Form::Waiting() const {
    return !closed_ && window_ && ::IsWindowVisible(window_.Get());
}

void Win32Form::RunModalLoop() {
    MSG message{};
    while (Waiting()) {
        if (!::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE) && toolkit_.RunIdleHook(*this)) {
            continue;
        }
        BOOL got = ::GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            // WM_QUIT belongs to the outermost loop; pass it on.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (got == -1) return;
        if (!::IsDialogMessageA(window_.Get(), &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
}

bool Win32Form::QueryClose() {
    bool cancel = false;
    Dispatch([&] {
        if (events_.unload) events_.unload(cancel);
    });
    return !cancel;
}

void Win32Form::Close() {
    closed_ = true;
    // The owner comes back first, so Windows activates it and not another program.
    if (modal_ && owner_ != nullptr) ::EnableWindow(owner_, TRUE);
    ::ShowWindow(window_.Get(), SW_HIDE);
}

bool Win32Form::Visible() const {
    return window_ && ::IsWindowVisible(window_.Get());
}

void Win32Form::SetVisible(bool visible) {
    ::ShowWindow(window_.Get(), visible ? SW_SHOW : SW_HIDE);
    if (visible) ::UpdateWindow(window_.Get());
}

void Win32Form::SetBounds(int left, int top, int width, int height) {
    const Dpi& dpi = Metrics();
    ::SetWindowPos(window_.Get(), nullptr, dpi.PixelsX(left), dpi.PixelsY(top), dpi.PixelsX(width),
                   dpi.PixelsY(height), SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form::SetAutoRedraw(bool on) {
    autoRedraw_ = on;
    if (on) {
        RECT client{};
        ::GetClientRect(window_.Get(), &client);
        surface_.Grow(window_.Get(), client.right, client.bottom, ::GetSysColor(COLOR_BTNFACE));
    }
}

HDC Win32Form::DrawingDc() const {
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
    currentY_ += dpi.TwipsY(metrics.tmHeight);
    if (autoRedraw_) ::InvalidateRect(window_.Get(), nullptr, FALSE);
}

void Win32Form::PaintGraphics(HWND container, HDC dc) const {
    for (const auto& item : controls_) {
        if (item->Container() == container && item->Window() == nullptr) item->Paint(dc);
    }
}

void Win32Form::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(window_.Get(), &paint);
    if (autoRedraw_ && surface_) surface_.PaintTo(dc, paint.rcPaint);
    PaintGraphics(window_.Get(), dc);
    ::EndPaint(window_.Get(), &paint);
}

LRESULT Win32Form::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (Win32Item::RouteToControl(message, wParam, lParam, result)) return result;
    switch (message) {
        case WM_COMMAND:
            // Enter reaches the form as IDOK when no button is the default; it
            // acts on the focused button only. Esc (IDCANCEL) does nothing.
            if (LOWORD(wParam) == IDOK) {
                Win32Item* focused = Item(::GetFocus());
                if (focused != nullptr && focused->Design().kind == ControlKind::CommandButton) {
                    focused->OnCommand(BN_CLICKED);
                }
            }
            return 0;
        case WM_NEXTDLGCTL: {
            // The dialog manager asks the window to move the focus on Tab.
            HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                       : ::GetNextDlgTabItem(window, ::GetFocus(), wParam != 0);
            if (next != nullptr) ::SetFocus(next);
            return 0;
        }
        case WM_ERASEBKGND:
            if (autoRedraw_ && surface_) return 1;
            break;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_SIZE:
            if (autoRedraw_) {
                surface_.Grow(window, LOWORD(lParam), HIWORD(lParam), ::GetSysColor(COLOR_BTNFACE));
            }
            break;
        case WM_CLOSE:
            if (QueryClose()) Close();
            return 0;
        case WM_QUERYENDSESSION:
            return QueryClose() ? TRUE : FALSE;
        case WM_NCDESTROY:
            // Destroyed from outside: there is no window left to wait for.
            closed_ = true;
            window_.Release();
            return ::DefWindowProcA(window, message, wParam, lParam);
        default:
            break;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace platform::win32

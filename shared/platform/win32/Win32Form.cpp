// A form on a real top-level window: the window, its controls and its messages.
#include "Win32Form.h"

#include <algorithm>

#include "PlatformError.h"
#include "Win32ControlFactory.h"
#include "Win32Toolkit.h"

namespace platform::win32 {

namespace {

constexpr char kFormClass[] = "Win32ToolkitForm";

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
    HWND window = ::CreateWindowExA(exStyle, kFormClass, design.caption, style, left, top, width,
                                    height, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr) throw PlatformError(ErrorKind::Unavailable, "cannot create window");
    window_.Reset(window);
    AttachTarget(window, this);

    if (*design.icon != '\0') {
        HINSTANCE module = ::GetModuleHandleA(nullptr);
        bigIcon_.Reset(static_cast<HICON>(::LoadImageA(module, design.icon, IMAGE_ICON,
                                                       ::GetSystemMetrics(SM_CXICON),
                                                       ::GetSystemMetrics(SM_CYICON), 0)));
        smallIcon_.Reset(static_cast<HICON>(::LoadImageA(module, design.icon, IMAGE_ICON,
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
        HWND container = *control.container == '\0'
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

// Ids start above IDOK and IDCANCEL, which the dialog manager sends for Enter and Esc.
int Win32Form::NextChildId(HWND container) {
    return 100 + childCounts_[container]++;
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

Control* Win32Form::Lookup(const std::string& name, int index) {
    for (const auto& item : controls_) {
        if (SameName(item->Design().name, name) && item->Design().index == index) {
            return &item->AsControl();
        }
    }
    return nullptr;
}

int Win32Form::Count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(controls_.begin(), controls_.end(),
                      [&](const auto& item) { return SameName(item->Design().name, name); }));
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
        case WM_NEXTDLGCTL:
            MoveFocus(wParam, lParam);
            return 0;
        case WM_ACTIVATE:
            // Not passed on: DefWindowProc would give the focus to the form
            // itself, where no key reaches a control.
            if (LOWORD(wParam) == WA_INACTIVE) {
                SaveFocus();
            } else if (HIWORD(wParam) == 0) {
                RestoreFocus();
            }
            return 0;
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
// The toolkit on real windows beyond the shared contract: the themed common
// controls, sizes and fonts at any DPI, the keyboard (tab order, Enter, Esc)
// and persistent surfaces drawn on with GDI, read back from the window.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CaughtHandlerErrors.h"
#include "contract/win32/Win32PixelSurfaces.h"
#include "platform/win32/Win32Dialogs.h"
#include "platform/win32/Win32Form.h"
#include "platform/win32/Win32Gdi.h"
#include "platform/win32/Win32Toolkit.h"

namespace {

using platform::ControlKind;
using platform::ControlSpec;
using platform::win32::Win32Form;
using Log = std::vector<std::string>;
using Step = std::function<void(Win32Form&)>;

ControlSpec Make(ControlKind kind, const char* name, int index, int tabIndex,
                 const char* container = "") {
    ControlSpec design;
    design.kind = kind;
    design.name = name;
    design.index = index;
    design.caption = name;
    design.left = 120 + 1320 * (index < 0 ? 0 : index);
    design.top = 120 + 480 * tabIndex;
    design.width = 1215;
    design.height = 375;
    design.tabIndex = tabIndex;
    design.container = container;
    design.containerIndex = *container == '\0' ? -1 : 0;
    return design;
}

ControlSpec Page(int index, bool visible) {
    ControlSpec page = Make(ControlKind::PictureBox, "picInstall", index, index);
    page.left = 2520;
    page.top = 0;
    page.width = 4935;
    page.height = 4935;
    page.visible = visible;
    return page;
}

ControlSpec OnPage(ControlSpec design, int page) {
    design.containerIndex = page;
    return design;
}

platform::FormSpec Window(std::vector<ControlSpec> controls) {
    platform::FormSpec design;
    design.caption = "Toolkit";
    design.clientWidth = 7530;
    design.clientHeight = 4830;
    design.controls = std::move(controls);
    return design;
}

// What the keyboard sends to the focused window.
void Press(WPARAM key) {
    ::PostMessageA(::GetFocus(), WM_KEYDOWN, key, 0);
}

// Shift held down or let go, as the windows that read the keyboard state see it.
void HoldShift(bool down) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// Answers No to the cancel question once it shows, from inside its own loop.
void CALLBACK AnswerNo(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = ::FindWindowA("#32770", "Confirmation Required");
    if (box == nullptr || !::IsWindowVisible(box)) return;
    ::KillTimer(nullptr, timer);
    ::PostMessageA(box, WM_COMMAND, IDNO, 0);
}

class Win32ToolkitTest : public ::testing::Test {
  protected:
    void TearDown() override { EXPECT_TRUE(NoHandlerErrorCaught(toolkit.CaughtErrors())); }

    // Plays one step each time the modal form waits, then closes it.
    void ShowWith(platform::Form& form, std::vector<Step> steps, platform::Form* owner = nullptr) {
        std::size_t next = 0;
        toolkit.SetIdleHook([&](platform::Form& shown) {
            auto& window = dynamic_cast<Win32Form&>(shown);
            if (next < steps.size()) {
                steps[next++](window);
            } else {
                ::SendMessageA(window.Window(), WM_CLOSE, 0, 0);
            }
        });
        form.ShowModal(owner);
        toolkit.SetIdleHook(nullptr);
    }

    // The focused control as "name(index)".
    static std::string Focused(Win32Form& form) {
        platform::win32::Win32Item* item = form.Item(::GetFocus());
        if (item == nullptr) return "nothing";
        return std::string(item->Design().name) + "(" + std::to_string(item->Design().index) + ")";
    }

    platform::FormEvents Logging() {
        platform::FormEvents events;
        events.click = [this](const std::string& name, int index) {
            log.push_back("click " + name + "(" + std::to_string(index) + ")");
        };
        events.unload = [this](bool&) { log.push_back("unload"); };
        return events;
    }

    platform::win32::Win32Toolkit toolkit;
    platform::win32::Win32Gdi gdi;
    Win32PixelSurfaces pixels;
    Log log;
};

TEST_F(Win32ToolkitTest, SizesAndFontsFollowTheDisplayDpi) {
    ControlSpec title = Make(ControlKind::Label, "lblInstall", 7, -1);
    title.width = 0;
    title.caption = "Welcome to Setup";
    title.font.size = 11.25;
    auto form =
        toolkit.CreateForm(Window({title, Make(ControlKind::CommandButton, "cmdNext", 0, 0)}));
    auto& window = dynamic_cast<Win32Form&>(*form);

    HDC screen = ::GetDC(nullptr);
    const int dpiX = ::GetDeviceCaps(screen, LOGPIXELSX);
    const int dpiY = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    EXPECT_DOUBLE_EQ(toolkit.TwipsPerPixelX(), 1440.0 / dpiX);
    EXPECT_EQ(toolkit.ScreenWidthTwips(), ::MulDiv(::GetSystemMetrics(SM_CXSCREEN), 1440, dpiX));

    RECT client{};
    ::GetClientRect(window.Window(), &client);
    EXPECT_EQ(client.right, ::MulDiv(7530, dpiX, 1440));
    EXPECT_EQ(client.bottom, ::MulDiv(4830, dpiY, 1440));
    HWND button = dynamic_cast<platform::win32::Win32Item&>(form->Find("cmdNext", 0)).Window();
    ASSERT_NE(button, nullptr);
    RECT place{};
    ::GetWindowRect(button, &place);
    EXPECT_EQ(place.right - place.left, ::MulDiv(1215, dpiX, 1440));
    EXPECT_EQ(place.bottom - place.top, ::MulDiv(375, dpiY, 1440));

    // Bold swaps in a bold font of the same height; the label grows with it.
    auto& label = form->Get<platform::Label>("lblInstall", 7);
    HWND labelWindow = dynamic_cast<platform::win32::Win32Item&>(label).Window();
    auto fontOf = [&] {
        LOGFONTA font{};
        ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(labelWindow, WM_GETFONT, 0, 0)),
                     sizeof font, &font);
        return font;
    };
    EXPECT_EQ(fontOf().lfHeight, -((1125 * dpiY + 3600) / 7200));
    EXPECT_EQ(fontOf().lfWeight, FW_NORMAL);
    const int plainWidth = label.Width();
    label.SetBold(true);
    EXPECT_EQ(fontOf().lfWeight, FW_BOLD);
    EXPECT_EQ(fontOf().lfHeight, -((1125 * dpiY + 3600) / 7200));
    EXPECT_GT(label.Width(), plainWidth);
}

// The manifest binds the themed common controls: the process's activation
// context redirects comctl32 to the side-by-side assembly, and the library in
// use comes from under the Windows folder, never from beside the program.
// (Wine's copy reports version 5.80 even there, so the version is not asked.)
TEST(Win32ToolkitManifest, CommonControlsComeFromTheSideBySideStore) {
    platform::win32::Win32Toolkit toolkit;
    ACTCTX_SECTION_KEYED_DATA redirection{};
    redirection.cbSize = sizeof redirection;
    EXPECT_TRUE(::FindActCtxSectionStringA(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                           "comctl32.dll", &redirection));
    HMODULE controls = ::GetModuleHandleA("comctl32.dll");
    ASSERT_NE(controls, nullptr);
    char path[MAX_PATH]{};
    char windows[MAX_PATH]{};
    ::GetModuleFileNameA(controls, path, MAX_PATH);
    const UINT length = ::GetWindowsDirectoryA(windows, MAX_PATH);
    EXPECT_EQ(::_strnicmp(path, windows, length), 0) << path;
    std::string lower = path;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(lower.find("\\winsxs\\"), std::string::npos) << path;
}

// Twips scale by the exact 1440 / DPI and round once per coordinate: a
// whole-number twips-per-pixel (13 at 110 DPI) would make the screen 0.7%
// short in twips, and a form sized to it would not cover the screen.
TEST(Win32ToolkitDpi, PlacesScaleByTheExactRatioAtAnyDpi) {
    using platform::win32::Dpi;
    using platform::win32::Win32Item;
    // Rounded to nearest, computed without the toolkit's helpers.
    auto scaled = [](int value, int multiplier, int divisor) {
        return int((2LL * value * multiplier + divisor) / (2LL * divisor));
    };
    for (const Dpi dpi : {Dpi{96, 96}, Dpi{110, 110}, Dpi{120, 120}, Dpi{144, 144}, Dpi{120, 96}}) {
        SCOPED_TRACE(std::to_string(dpi.x) + " x " + std::to_string(dpi.y) + " DPI");
        platform::win32::Win32Toolkit toolkit(dpi);
        EXPECT_DOUBLE_EQ(toolkit.TwipsPerPixelX(), 1440.0 / dpi.x);
        EXPECT_DOUBLE_EQ(toolkit.TwipsPerPixelY(), 1440.0 / dpi.y);
        EXPECT_EQ(toolkit.ScreenWidthTwips(), scaled(::GetSystemMetrics(SM_CXSCREEN), 1440, dpi.x));
        EXPECT_EQ(toolkit.ScreenHeightTwips(),
                  scaled(::GetSystemMetrics(SM_CYSCREEN), 1440, dpi.y));

        ControlSpec next = Make(ControlKind::CommandButton, "cmdNext", 0, 0, "picInstall");
        next.left = 3480;
        next.top = 4320;
        ControlSpec title = Make(ControlKind::Label, "lblInstall", 7, -1, "picInstall");
        title.left = 120;
        title.top = 165;
        title.width = 0;
        title.caption = "Installation Options";
        title.font.size = 11.25;
        auto form = toolkit.CreateForm(Window({Page(0, true), title, next}));
        auto& window = dynamic_cast<Win32Form&>(*form);
        RECT client{};
        ::GetClientRect(window.Window(), &client);
        EXPECT_EQ(client.right, scaled(7530, dpi.x, 1440));
        EXPECT_EQ(client.bottom, scaled(4830, dpi.y, 1440));

        // A control's place in its page comes from its own twips, not from the page's pixels.
        auto placeIn = [&](const std::string& name, int index) {
            HWND control = dynamic_cast<Win32Item&>(form->Find(name, index)).Window();
            RECT place{};
            ::GetWindowRect(control, &place);
            ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&place), 2);
            return place;
        };
        const RECT page = placeIn("picInstall", 0);
        EXPECT_EQ(page.left, scaled(2520, dpi.x, 1440));
        EXPECT_EQ(page.right - page.left, scaled(4935, dpi.x, 1440));
        const RECT button = placeIn("cmdNext", 0);
        EXPECT_EQ(button.left, scaled(3480, dpi.x, 1440));
        EXPECT_EQ(button.top, scaled(4320, dpi.y, 1440));
        EXPECT_EQ(button.right - button.left, scaled(1215, dpi.x, 1440));
        EXPECT_EQ(button.bottom - button.top, scaled(375, dpi.y, 1440));

        // Fonts follow the DPI too; a label sized to its text keeps its pixel
        // width through the round trip into twips and back.
        HWND label = dynamic_cast<Win32Item&>(form->Find("lblInstall", 7)).Window();
        const auto labelFont = reinterpret_cast<HFONT>(::SendMessageA(label, WM_GETFONT, 0, 0));
        LOGFONTA font{};
        ::GetObjectA(labelFont, sizeof font, &font);
        EXPECT_EQ(font.lfHeight, -scaled(1125, dpi.y, 7200));
        HDC dc = ::GetDC(label);
        HGDIOBJ old = ::SelectObject(dc, labelFont);
        RECT text{};
        ::DrawTextA(dc, title.caption, -1, &text, DT_CALCRECT | DT_NOPREFIX);
        ::SelectObject(dc, old);
        ::ReleaseDC(label, dc);
        const RECT labelPlace = placeIn("lblInstall", 7);
        EXPECT_EQ(labelPlace.right - labelPlace.left, text.right);
        EXPECT_EQ(labelPlace.left, scaled(120, dpi.x, 1440));
    }
}

TEST_F(Win32ToolkitTest, TabFollowsTheTabOrderAndSkipsLabelsHiddenAndDisabledControls) {
    ControlSpec disabled = Make(ControlKind::CheckBox, "chkOption", 0, 1, "picInstall");
    disabled.enabled = false;
    ControlSpec hidden = Make(ControlKind::TextBox, "Text1", -1, 3, "picInstall");
    hidden.visible = false;
    auto form = toolkit.CreateForm(Window({
        Make(ControlKind::CommandButton, "cmdQuit", -1, 1),
        Page(0, true),
        Make(ControlKind::Label, "lblInstall", 8, -1, "picInstall"),
        Make(ControlKind::CommandButton, "cmdPrev", 0, 2, "picInstall"),
        disabled,
        Make(ControlKind::CommandButton, "cmdNext", 0, 0, "picInstall"),
        hidden,
    }));
    Log focus;
    auto record = [&](Win32Form& window) { focus.push_back(Focused(window)); };
    auto tab = [&](Win32Form& window) {
        record(window);
        Press(VK_TAB);
    };
    ShowWith(*form, {tab, tab, tab, record});
    EXPECT_EQ(focus, (Log{"cmdNext(0)", "cmdPrev(0)", "cmdQuit(-1)", "cmdNext(0)"}));
}

TEST_F(Win32ToolkitTest, EnterClicksTheFocusedButtonOnceAndEscDoesNothing) {
    auto form = toolkit.CreateForm(Window({Make(ControlKind::CommandButton, "cmdPrev", 0, 1),
                                           Make(ControlKind::CommandButton, "cmdNext", 0, 0),
                                           Make(ControlKind::CheckBox, "chkOption", 0, 2)}));
    form->SetEvents(Logging());
    auto press = [](WPARAM key) { return [key](Win32Form&) { Press(key); }; };
    ShowWith(*form, {press(VK_RETURN), press(VK_ESCAPE), press(VK_TAB), press(VK_RETURN),
                     press(VK_TAB), press(VK_RETURN), press(VK_ESCAPE)});
    EXPECT_EQ(log, (Log{"click cmdNext(0)", "click cmdPrev(0)", "unload"}));
    EXPECT_EQ(form->Get<platform::CheckBox>("chkOption", 0).Value(), 0);
}

// A check box over a page of its own colour fills its background with the
// page's, not with a button-face box; grayed shows as the indeterminate state
// and a click checks it.
TEST_F(Win32ToolkitTest, CheckBoxesShowTheirStateOverTheirPagesBackground) {
    ControlSpec page = Page(0, true);
    page.fill = platform::kWhite;
    ControlSpec option = Make(ControlKind::CheckBox, "chkOption", 0, 0, "picInstall");
    option.caption = "Samples";
    option.width = 2400;
    auto form = toolkit.CreateForm(Window({page, option}));
    auto& box = form->Get<platform::CheckBox>("chkOption", 0);
    HWND window = dynamic_cast<platform::win32::Win32Item&>(box).Window();
    box.SetValue(2);
    auto state = [&] {
        switch (::SendMessageA(window, BM_GETCHECK, 0, 0)) {
            case BST_UNCHECKED:
                return std::string("clear");
            case BST_CHECKED:
                return std::string("checked");
            case BST_INDETERMINATE:
                return std::string("grayed");
            default:
                return std::string("unknown");
        }
    };
    Log seen;
    ShowWith(*form, {[&](Win32Form&) {
        seen.push_back(state());
        ::UpdateWindow(window);
        RECT client{};
        ::GetClientRect(window, &client);
        HDC dc = ::GetDC(window);
        // Right of the caption there is only background.
        const COLORREF pixel = ::GetPixel(dc, client.right - 2, client.bottom / 2);
        ::ReleaseDC(window, dc);
        seen.push_back(pixel == RGB(255, 255, 255) ? "page colour"
                                                   : "colour " + std::to_string(pixel));
        ::SendMessageA(window, BM_CLICK, 0, 0);
        seen.push_back(state());
    }});
    EXPECT_EQ(seen, (Log{"grayed", "page colour", "checked"}));
    EXPECT_EQ(box.Value(), 1);
}

// The wizard over the backdrop: the owner is disabled while the modal form is
// up, and Windows shutting down asks the form as the close box does.
TEST_F(Win32ToolkitTest, ModalFormDisablesItsOwnerAndAnswersShutdownThroughUnload) {
    auto backdrop = toolkit.CreateForm(Window({}));
    auto wizard = toolkit.CreateForm(Window({Make(ControlKind::CommandButton, "cmdNext", 0, 0)}));
    HWND owner = reinterpret_cast<HWND>(backdrop->Handle());
    backdrop->SetVisible(true);
    int requests = 0;
    platform::FormEvents events;
    events.unload = [&](bool& cancel) { cancel = ++requests == 1; };
    wizard->SetEvents(events);
    Log seen;
    ShowWith(*wizard,
             {[&](Win32Form& window) {
                  seen.push_back(::IsWindowEnabled(owner) ? "owner enabled" : "owner disabled");
                  seen.push_back(::GetWindow(window.Window(), GW_OWNER) == owner ? "owned"
                                                                                 : "not owned");
                  const LRESULT allowed = ::SendMessageA(window.Window(), WM_QUERYENDSESSION, 0, 0);
                  seen.push_back(allowed ? "shutdown allowed" : "shutdown refused");
              },
              [&](Win32Form& window) {
                  const LRESULT allowed = ::SendMessageA(window.Window(), WM_QUERYENDSESSION, 0, 0);
                  seen.push_back(allowed ? "shutdown allowed" : "shutdown refused");
              }},
             backdrop.get());
    EXPECT_EQ(seen, (Log{"owner disabled", "owned", "shutdown refused", "shutdown allowed"}));
    EXPECT_TRUE(::IsWindowEnabled(owner));
}

// A multi-line EDIT stays silent when the program sets its text; the box
// still reports the change, once, as a single-line one does.
TEST_F(Win32ToolkitTest, TextBoxesReportEverySetOfTheirTextOnce) {
    ControlSpec terms = Make(ControlKind::TextBox, "Text1", -1, 0);
    terms.multiLine = terms.readOnly = terms.verticalScroll = true;
    auto form = toolkit.CreateForm(Window({terms, Make(ControlKind::TextBox, "Text2", -1, -1)}));
    platform::FormEvents events;
    events.change = [&](const std::string& name, int) { log.push_back("change " + name); };
    form->SetEvents(events);
    form->Get<platform::TextBox>("Text1").SetText("line one\nline two");
    form->Get<platform::TextBox>("Text2").SetText("C:\\Strumbolt 3.6");
    EXPECT_EQ(log, (Log{"change Text1", "change Text2"}));
    EXPECT_EQ(form->Get<platform::TextBox>("Text1").Text(), "line one\r\nline two");
}

// Walking the wizard with Enter: the click hides the page holding the focused
// button, and the focus must land on the next page's first control.
TEST_F(Win32ToolkitTest, FocusMovesOnWhenAHandlerHidesTheFocusedPage) {
    auto form = toolkit.CreateForm(Window({
        Page(0, true),
        Make(ControlKind::CommandButton, "cmdNext", 0, 0, "picInstall"),
        Page(1, false),
        OnPage(Make(ControlKind::CommandButton, "cmdNext", 1, 0, "picInstall"), 1),
    }));
    platform::FormEvents events = Logging();
    events.click = [&](const std::string& name, int index) {
        log.push_back("click " + name + "(" + std::to_string(index) + ")");
        form->Find("picInstall", index).SetVisible(false);
        if (index == 0) form->Find("picInstall", 1).SetVisible(true);
    };
    form->SetEvents(events);
    Log focus;
    ShowWith(*form, {[&](Win32Form&) { Press(VK_RETURN); },
                     [&](Win32Form& window) {
                         focus.push_back(Focused(window));
                         Press(VK_RETURN);
                     }});
    EXPECT_EQ(focus, (Log{"cmdNext(1)"}));
    EXPECT_EQ(log, (Log{"click cmdNext(0)", "click cmdNext(1)", "unload"}));
}

// The terms text is a multi-line EDIT on a page: it answers Esc by asking its
// parent, the page, to close, and Tab by asking the page to move the focus.
// Neither may cost the page; Tab follows the form's tab order both ways.
TEST_F(Win32ToolkitTest, EscAndTabInATextBoxOnAPageKeepThePageAndFollowTheTabOrder) {
    ControlSpec terms = OnPage(Make(ControlKind::TextBox, "Text1", -1, 3, "picInstall"), 1);
    terms.multiLine = terms.readOnly = terms.verticalScroll = true;
    terms.caption = "line one\nline two";
    auto form = toolkit.CreateForm(Window({
        Page(1, true),
        OnPage(Make(ControlKind::CommandButton, "cmdQuit", 1, 0, "picInstall"), 1),
        OnPage(Make(ControlKind::CommandButton, "cmdPrev", 1, 1, "picInstall"), 1),
        OnPage(Make(ControlKind::CommandButton, "cmdNext", 1, 2, "picInstall"), 1),
        terms,
    }));
    form->SetEvents(Logging());
    Log focus;
    auto press = [&](WPARAM key, bool shift) {
        return [&focus, key, shift](Win32Form& window) {
            focus.push_back(Focused(window));
            HoldShift(shift);
            Press(key);
        };
    };
    auto record = [&](Win32Form& window) {
        HoldShift(false);
        focus.push_back(Focused(window));
    };
    ShowWith(*form, {press(VK_TAB, true), press(VK_ESCAPE, false), press(VK_TAB, false),
                     press(VK_TAB, true), press(VK_TAB, true), record});
    EXPECT_EQ(focus, (Log{"cmdQuit(1)", "Text1(-1)", "Text1(-1)", "cmdQuit(1)", "Text1(-1)",
                          "cmdNext(1)"}));
    EXPECT_TRUE(form->Find("picInstall", 1).Visible());
    EXPECT_EQ(log, (Log{"unload"}));
}

// As in every dialog: the control that had the focus has it again when the
// user comes back from another window, and when a question is answered.
TEST_F(Win32ToolkitTest, FocusComesBackAfterAnotherWindowAndAfterAMessageBox) {
    auto form = toolkit.CreateForm(Window({Make(ControlKind::CommandButton, "cmdNext", 0, 0),
                                           Make(ControlKind::CommandButton, "cmdPrev", 0, 1),
                                           Make(ControlKind::CommandButton, "cmdQuit", 0, 2)}));
    platform::win32::Win32Dialogs dialogs;
    platform::FormEvents events = Logging();
    events.click = [&](const std::string& name, int) {
        ::SetTimer(nullptr, 0, 20, AnswerNo);
        const int answer =
            dialogs.MsgBox("Are you sure you want to cancel setup?",
                           platform::kMbYesNo + platform::kMbQuestion, "Confirmation Required");
        log.push_back(name + " answered " + std::to_string(answer));
    };
    form->SetEvents(events);
    platform::win32::ScopedWindow other(
        ::CreateWindowExA(0, "STATIC", "Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                          300, 200, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(other);
    Log focus;
    auto record = [&](Win32Form& window) { focus.push_back(Focused(window)); };
    ShowWith(*form, {[](Win32Form&) { Press(VK_TAB); },
                     [&](Win32Form& window) {
                         record(window);
                         ::SetForegroundWindow(other.Get());
                     },
                     [&](Win32Form& window) {
                         record(window);
                         ::SetForegroundWindow(window.Window());
                     },
                     [&](Win32Form& window) {
                         record(window);
                         Press(VK_TAB);
                     },
                     [](Win32Form&) { Press(VK_RETURN); }, record});
    EXPECT_EQ(focus, (Log{"cmdPrev(0)", "nothing", "cmdPrev(0)", "cmdQuit(0)"}));
    EXPECT_EQ(log, (Log{"cmdQuit answered " + std::to_string(platform::kIdNo), "unload"}));
}

// The backdrop's drawing: a strip held by a hidden picture box stretched over
// a borderless full-screen form, a title printed twice and two rules; all of
// it kept by the form's surface and shown by the window when it repaints.
// A run that holds the thread leaves its changes for the next frame, and the
// frame paints them once it is due, without the run pumping any message.
TEST_F(Win32ToolkitTest, ChangesWhileBusyArePaintedWhenTheFrameIsDue) {
    auto form = toolkit.CreateForm(Window({Make(ControlKind::Label, "lblStatus", -1, -1)}));
    form->SetVisible(true);
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
    HWND label = dynamic_cast<platform::win32::Win32Item&>(form->Find("lblStatus")).Window();

    form->Get<platform::Label>("lblStatus").SetCaption("Installing Free Drum Beats...");
    ASSERT_TRUE(::GetUpdateRect(label, nullptr, FALSE));
    const ULONGLONG deadline = ::GetTickCount64() + 5000;
    while (::GetUpdateRect(label, nullptr, FALSE) && ::GetTickCount64() < deadline)
        form->RefreshWhenDue();
    EXPECT_FALSE(::GetUpdateRect(label, nullptr, FALSE));
}

TEST_F(Win32ToolkitTest, DrawingOnPersistentSurfacesReachesTheWindow) {
    ControlSpec strip = Make(ControlKind::PictureBox, "Picture1", -1, -1);
    strip.width = 15060;
    strip.height = 75;
    strip.border = true;
    strip.visible = false;
    platform::FormSpec design = Window({strip});
    design.border = platform::BorderStyle::None;
    design.showInTaskbar = false;
    auto form = toolkit.CreateForm(design);
    auto& picture = form->Get<platform::PictureBox>("Picture1");
    picture.SetAutoRedraw(true);
    const platform::DeviceContext source = picture.Hdc();
    auto stripColour = [](int x) { return std::uint32_t(0x990000 + (x % 256) * 0x100 + x / 256); };
    for (int x = 0; x < 1000; ++x) ASSERT_NE(pixels.SetPixel(source, x, 0, stripColour(x)), 0);

    const int width = toolkit.ScreenWidthTwips();
    const int height = toolkit.ScreenHeightTwips();
    form->SetVisible(true);
    form->SetBounds(0, 0, width, height);
    form->SetAutoRedraw(true);
    const platform::DeviceContext surface = form->Hdc();
    ASSERT_NE(gdi.StretchBlt(surface, 0, 0, width + 2000, height + 2000, source, 0, 0,
                             picture.Width(), 1, platform::kSrcCopy),
              0);
    form->SetCurrentPosition(140, 140);
    form->SetFont({"Trebuchet MS", 22, false, true});
    form->SetForeColour(platform::kBlack);
    form->Print("Strumbolt 3.6 Setup");
    form->SetForeColour(platform::kWhite);
    form->SetCurrentPosition(122, 122);
    form->Print("Strumbolt 3.6 Setup");
    ASSERT_NE(gdi.BitBlt(surface, 0, 61, width + 2000, 1, surface, 0, 61, platform::kSrcInvert), 0);
    ASSERT_NE(gdi.BitBlt(surface, 0, 60, width + 2000, 1, surface, 0, 60, platform::kWhiteness), 0);
    form->Refresh();

    HWND window = reinterpret_cast<HWND>(form->Handle());
    HDC shown = ::GetDC(window);
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(pixels.GetPixel(surface, 0, 200), stripColour(0));
    int wrong = 0;
    for (int x = 0; x < screenWidth; x += 7) {
        const std::uint32_t column = pixels.GetPixel(surface, x, 200);
        const bool ok = pixels.GetPixel(surface, x, screenHeight - 1) == column &&
                        pixels.GetPixel(surface, x, 60) == 0xFFFFFF &&
                        pixels.GetPixel(surface, x, 61) == 0 &&
                        ::GetPixel(shown, x, 200) == column &&
                        ::GetPixel(shown, x, 60) == 0xFFFFFF && ::GetPixel(shown, x, 61) == 0;
        if (!ok && ++wrong <= 5) ADD_FAILURE() << "column " << x;
    }
    EXPECT_EQ(wrong, 0);
    // The stretch reaches about nine tenths into the strip at the right edge.
    const std::uint32_t right = pixels.GetPixel(surface, screenWidth - 1, 200);
    const int stripX = int((right >> 8) & 0xFF) + int(right & 0xFF) * 256;
    EXPECT_NEAR(stripX, (screenWidth - 1) * 15060 / (width + 2000), 1);

    // The white title and its black shadow, near the top left corner.
    int white = 0, black = 0;
    for (int y = 8; y < 50; ++y) {
        for (int x = 8; x < 260; ++x) {
            const COLORREF pixel = ::GetPixel(shown, x, y);
            white += pixel == 0xFFFFFF;
            black += pixel == 0;
        }
    }
    ::ReleaseDC(window, shown);
    EXPECT_GT(white, 100);
    EXPECT_GT(black, 100);
}

}  // namespace

// Message and input boxes on real windows, answered from a second thread as
// a user would: by the buttons' captions and by typing into the edit.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/win32/ScopedHandle.h"
#include "platform/win32/Win32Dialogs.h"
#include "windows/WindowText.h"

namespace {

using namespace platform;
// Acts on a shown box; false when the box is not ready for it yet.
using Answer = std::function<bool(HWND box)>;

// The first child of `box` of the class whose text is `text` ("" for any).
HWND ChildOf(HWND box, const char* windowClass, const std::string& text) {
    // Each search resumes after the child found last, and only direct children are seen. A box
    // whose controls do not exist yet gives nullptr.
    for (HWND child = ::FindWindowExA(box, nullptr, windowClass, nullptr); child != nullptr;
         child = ::FindWindowExA(box, child, windowClass, nullptr)) {
        if (text.empty() || TextOf(child) == text) return child;
    }
    return nullptr;
}

bool Click(HWND box, const std::string& caption) {
    const HWND button = ChildOf(box, "Button", caption);
    // Posting returns at once instead of waiting for the box to handle the click. A missing button
    // gives false, which makes the Responder try again.
    return button != nullptr && ::PostMessageA(button, BM_CLICK, 0, 0);
}

BOOL CALLBACK Dismiss(HWND window, LPARAM) {
    // The buttons of the stuck box are not known here, so each usual way out is posted: a Yes/No
    // box has no Cancel but does accept IDNO.
    for (WPARAM id : {IDCANCEL, IDNO, IDOK}) ::PostMessageA(window, WM_COMMAND, id, 0);
    // Goes on to the thread's other top-level windows.
    return TRUE;
}

// Waits on its own thread for a visible dialog titled `title` and runs
// `answer` on it until it succeeds; a box that never gets that far is
// dismissed at the deadline so the test cannot hang. A thread of the Windows
// API: the programs' thread model, which the tests share, has no std::thread.
class Responder {
  public:
    Responder(std::string title, Answer answer)
        : mainThread_(::GetCurrentThreadId()),
          title_(std::move(title)),
          answer_(std::move(answer)),
          thread_(::CreateThread(nullptr, 0, Run, this, 0, nullptr)) {
        if (!thread_) throw std::runtime_error("CreateThread failed");
    }
    // Waits for the thread, so the callback can no longer touch the test's locals once the
    // Responder is gone. The tests put it in an inner block for this reason and read the captured
    // values only after that block.
    ~Responder() { ::WaitForSingleObject(thread_.Get(), INFINITE); }

  private:
    // CreateThread takes a plain function, so the object travels as its argument.
    static DWORD WINAPI Run(void* self) {
        static_cast<Responder*>(self)->Respond();
        return 0;
    }
    void Respond() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            // #32770 is the window class Windows gives to dialogs, message boxes included.
            const HWND box = ::FindWindowA("#32770", title_.c_str());
            // An answer that returns false is called again after 20 ms, so it may run several
            // times on the same box and must tolerate that.
            if (box != nullptr && ::IsWindowVisible(box) && answer_(box)) return;
            ::Sleep(20);
        }
        ::EnumThreadWindows(mainThread_, Dismiss, 0);
    }

    DWORD mainThread_;
    std::string title_;
    Answer answer_;
    // Must stay the last member: members are initialised in the order of declaration, and the new
    // thread reads the title and the answer at once.
    win32::ScopedKernelHandle thread_;
};

TEST(Win32Dialogs, MessageBoxReturnsTheButtonPressed) {
    win32::Win32Dialogs dialogs;
    // The captions carry the ampersand of the keyboard shortcut because it is part of the button's
    // window text.
    const struct {
        int style;
        const char* button;
        int answer;
    } cases[] = {
        {kMbYesNo + kMbQuestion, "&Yes", kIdYes},
        {kMbYesNo + kMbQuestion, "&No", kIdNo},
        {kMbOk + kMbInformation, "OK", kIdOk},
        {kMbOk + kMbCritical, "OK", kIdOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        std::string seenText;
        int answer = 0;
        {
            Responder responder("Confirmation Required", [&](HWND box) {
                // Searched by its text because the icon of a message box is a Static control too.
                seenText = TextOf(ChildOf(box, "Static", "Are you sure?"));
                return Click(box, c.button);
            });
            // Blocks this thread until the box closes, which is why the answer has to come from
            // another one.
            answer = dialogs.MsgBox("Are you sure?", c.style, "Confirmation Required");
        }
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(seenText, "Are you sure?");
    }
}

TEST(Win32Dialogs, MessageBoxIsOwnedByTheActiveWindow) {
    const HWND owner = ::CreateWindowExA(0, "STATIC", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                                         10, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    ::SetForegroundWindow(owner);
    ::SetActiveWindow(owner);
    // Without an active window of this thread the ownership check below would prove nothing.
    ASSERT_EQ(::GetActiveWindow(), owner);

    win32::Win32Dialogs dialogs;
    HWND seenOwner = nullptr;
    {
        Responder responder("Owned", [&](HWND box) {
            // Has to be asked while the box still exists, so before the click.
            seenOwner = ::GetWindow(box, GW_OWNER);
            return Click(box, "OK");
        });
        dialogs.MsgBox("text", kMbOk, "Owned");
    }
    EXPECT_EQ(seenOwner, owner);
    ::DestroyWindow(owner);
}

TEST(Win32Dialogs, InputBoxReturnsTypedTextOrEmptyOnCancel) {
    win32::Win32Dialogs dialogs;
    // OK with nothing typed and Cancel both give an empty string, so a caller cannot tell them
    // apart. The last row shows that Cancel discards text already typed.
    const struct {
        const char* name;
        const char* typed;  // nullptr: type nothing
        const char* button;
        std::string result;
    } cases[] = {
        {"typed then OK", "C:\\WINDOWS\\system32", "OK", "C:\\WINDOWS\\system32"},
        {"nothing typed", nullptr, "OK", ""},
        {"typed then Cancel", "C:\\WINDOWS", "Cancel", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string prompt, initialText;
        std::string result;
        {
            Responder responder("System Folder", [&](HWND box) {
                prompt = TextOf(ChildOf(box, "Static", ""));
                const HWND edit = ChildOf(box, "Edit", "");
                // The dialog can be found before its edit exists; returning false waits for the
                // next try.
                if (edit == nullptr) return false;
                // Read before typing, to show that the edit starts out empty.
                initialText = TextOf(edit);
                // Sent, not posted: the text is in place before the click is queued.
                if (c.typed) ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.typed));
                return Click(box, c.button);
            });
            result = dialogs.InputBox("Please enter your Windows system folder.", "System Folder");
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(prompt, "Please enter your Windows system folder.");
        EXPECT_EQ(initialText, "");
    }
}

TEST(Win32Dialogs, InputBoxIsCentredAndOwnedByTheActiveWindow) {
    const HWND owner = ::CreateWindowExA(0, "STATIC", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                         0, 1024, 768, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    ::SetForegroundWindow(owner);
    ::SetActiveWindow(owner);

    win32::Win32Dialogs dialogs;
    RECT box{};
    HWND seenOwner = nullptr;
    {
        // Position and owner are taken before Cancel is posted, because the window is gone once
        // InputBox returns.
        Responder responder("Centred", [&](HWND dialog) {
            ::GetWindowRect(dialog, &box);
            seenOwner = ::GetWindow(dialog, GW_OWNER);
            return Click(dialog, "Cancel");
        });
        dialogs.InputBox("prompt", "Centred");
    }
    EXPECT_EQ(seenOwner, owner);
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // The centre is that of the work area, the screen without the taskbar, and not that of the
    // owner window. Two pixels of tolerance absorb the rounding of the halves.
    EXPECT_NEAR((box.left + box.right) / 2, (work.left + work.right) / 2, 2);
    EXPECT_NEAR((box.top + box.bottom) / 2, (work.top + work.bottom) / 2, 2);
    ::DestroyWindow(owner);
}

}  // namespace

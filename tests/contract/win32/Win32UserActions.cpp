// The user's actions on real windows: queued, and sent as the messages a
// mouse or keyboard would cause, each once the innermost modal form waits.
#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contract/UserActions.h"
#include "platform/win32/Win32DirList.h"
#include "platform/win32/Win32DriveList.h"
#include "platform/win32/Win32Form.h"
#include "platform/win32/Win32Toolkit.h"
#include "windows/WindowText.h"

namespace {

using platform::win32::Win32DirList;
using platform::win32::Win32DriveList;
using platform::win32::Win32Form;
using platform::win32::Win32Item;
using platform::win32::Win32Toolkit;

// The control's window, when the user could reach it; null (and a test failure) otherwise.
HWND Reachable(Win32Form& form, const std::string& name, int index) {
    Win32Item* item = nullptr;
    try {
        item = dynamic_cast<Win32Item*>(&form.Find(name, index));
    } catch (const std::exception& error) {
        ADD_FAILURE() << "the user cannot find " << name << "(" << index << "): " << error.what();
        return nullptr;
    }
    HWND window = item != nullptr ? item->Window() : nullptr;
    if (window == nullptr || !::IsWindowVisible(window) || !::IsWindowEnabled(window)) {
        ADD_FAILURE() << "the user cannot reach " << name << "(" << index << ")";
        return nullptr;
    }
    return window;
}

// What the control's parent hears when the user acts on a list.
void Notify(HWND control, int notification) {
    ::SendMessageA(::GetParent(control), WM_COMMAND,
                   MAKEWPARAM(::GetDlgCtrlID(control), notification),
                   reinterpret_cast<LPARAM>(control));
}

BOOL CALLBACK FindShownBox(HWND window, LPARAM found) {
    char windowClass[16] = {};
    ::GetClassNameA(window, windowClass, sizeof windowClass);
    if (std::string(windowClass) != "#32770" || !::IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// "title: text" of a message box: its caption and its one static text.
std::string Describe(HWND box) {
    std::string text;
    for (HWND child = ::FindWindowExA(box, nullptr, "Static", nullptr); child != nullptr;
         child = ::FindWindowExA(box, child, "Static", nullptr)) {
        text += TextOf(child);
    }
    return TextOf(box) + ": " + text;
}

class Win32UserActions : public UserActions {
  public:
    explicit Win32UserActions(Win32Toolkit& toolkit) : toolkit_(toolkit) {
        toolkit_.SetIdleHook([this](platform::Form& form) { Act(form); });
        answering_ = this;
    }
    ~Win32UserActions() override {
        if (timer_ != 0) ::KillTimer(nullptr, timer_);
        answering_ = nullptr;
        toolkit_.SetIdleHook(nullptr);
    }

    // A box runs its own loop, which the idle hook never reaches; a thread
    // timer is dispatched by that loop too and answers the box once it shows.
    void AnswerMessageBox() override {
        ++boxesToAnswer_;
        if (timer_ == 0) timer_ = ::SetTimer(nullptr, 0, 20, AnswerShownBox);
    }
    std::vector<std::string> AnsweredBoxes() override { return answered_; }

    void Click(const std::string& name, int index) override {
        actions_.push_back([name, index](Win32Form& form) {
            if (HWND button = Reachable(form, name, index)) ::SendMessageA(button, BM_CLICK, 0, 0);
        });
    }
    void OpenFolder(const std::string& dirList, const std::string& folderPath) override {
        actions_.push_back([dirList, folderPath](Win32Form& form) {
            HWND list = Reachable(form, dirList, -1);
            if (list == nullptr) return;
            int entry = form.Get<Win32DirList>(dirList).IndexOf(folderPath);
            if (entry < 0) {
                ADD_FAILURE() << folderPath << " is not shown in " << dirList;
                return;
            }
            ::SendMessageA(list, LB_SETCURSEL, entry, 0);
            Notify(list, LBN_DBLCLK);
        });
    }
    void SelectDrive(const std::string& driveList, const std::string& drive) override {
        actions_.push_back([driveList, drive](Win32Form& form) {
            HWND combo = Reachable(form, driveList, -1);
            if (combo == nullptr) return;
            int entry = form.Get<Win32DriveList>(driveList).IndexOf(drive);
            if (entry < 0) {
                ADD_FAILURE() << drive << " is not shown in " << driveList;
                return;
            }
            ::SendMessageA(combo, CB_SETCURSEL, entry, 0);
            Notify(combo, CBN_SELCHANGE);
        });
    }
    void Type(const std::string& textBox, const std::string& text) override {
        actions_.push_back([textBox, text](Win32Form& form) {
            HWND edit = Reachable(form, textBox, -1);
            if (edit == nullptr) return;
            // Typing replaces the selection, which every EDIT reports as a change.
            ::SendMessageA(edit, EM_SETSEL, 0, -1);
            ::SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
        });
    }
    void RequestClose() override {
        actions_.push_back([](Win32Form& form) { ::SendMessageA(form.Window(), WM_CLOSE, 0, 0); });
    }

  private:
    static void CALLBACK AnswerShownBox(HWND, UINT, UINT_PTR, DWORD) {
        Win32UserActions* self = answering_;
        HWND box = nullptr;
        if (self == nullptr) return;
        ::EnumThreadWindows(::GetCurrentThreadId(), FindShownBox, reinterpret_cast<LPARAM>(&box));
        if (box == nullptr) return;
        self->answered_.push_back(Describe(box));
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        if (--self->boxesToAnswer_ == 0) {
            ::KillTimer(nullptr, self->timer_);
            self->timer_ = 0;
        }
    }

    void Act(platform::Form& form) {
        auto& window = dynamic_cast<Win32Form&>(form);
        if (actions_.empty()) {
            // Waiting for a user who has nothing left to do would never end.
            ADD_FAILURE() << "a form waits with no user action left";
            ::DestroyWindow(window.Window());
            return;
        }
        auto action = std::move(actions_.front());
        actions_.pop_front();
        action(window);
    }

    Win32Toolkit& toolkit_;
    std::deque<std::function<void(Win32Form&)>> actions_;
    int boxesToAnswer_ = 0;
    UINT_PTR timer_ = 0;
    std::vector<std::string> answered_;
    static inline Win32UserActions* answering_ = nullptr;
};

}  // namespace

std::unique_ptr<UserActions> MakeUserActions(platform::Machine& machine) {
    return std::make_unique<Win32UserActions>(dynamic_cast<Win32Toolkit&>(machine.toolkit));
}

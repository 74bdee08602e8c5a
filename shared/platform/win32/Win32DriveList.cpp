// A drive list on a drop-down combo box.
#include "Win32DriveList.h"

#include <windows.h>

#include <cctype>

#include "PlatformError.h"
#include "Win32Drives.h"
#include "Win32Form.h"

namespace platform::win32 {

namespace {

// The drop-down part needs room below the visible box.
constexpr int kDropDownPixels = 200;

}  // namespace

// The combo box is filled in the order of drives_ and does not sort, so a combo index is also an
// index into drives_.
Win32DriveList::Win32DriveList(Win32Form& form, const ControlSpec& design, HWND container)
    : Win32Control(form, design, container), drives_(LogicalDrives()) {
    CreateChild("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL);
    // A combo box's window height includes its drop-down part: a 24-pixel control is made 224
    // high.
    RECT rect = PixelRect();
    ::SetWindowPos(window_, nullptr, 0, 0, rect.right - rect.left,
                   rect.bottom - rect.top + kDropDownPixels,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const std::string& drive : drives_) {
        ::SendMessageA(window_, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(DriveDisplayName(drive).c_str()));
    }
    // If the current drive is not in the list, drive_ stays empty and nothing is selected. No
    // event is raised here.
    int start = IndexOf(CurrentDrive());
    if (start >= 0) {
        drive_ = drives_[start];
        ::SendMessageA(window_, CB_SETCURSEL, start, 0);
    }
}

// Only the first letter counts, in either case, so "D:\Foo" finds "d:".
int Win32DriveList::IndexOf(const std::string& drive) const {
    if (drive.empty()) return -1;
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        if (lower(drive[0]) == lower(drives_[i][0])) return static_cast<int>(i);
    }
    return -1;
}

void Win32DriveList::SetDrive(const std::string& drive) {
    int index = IndexOf(drive);
    if (index < 0) throw PlatformError(ErrorKind::Unavailable, "no drive " + drive);
    ::SendMessageA(window_, CB_SETCURSEL, index, 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the change has to be passed on here.
    Select(index);
}

void Win32DriveList::Select(int index) {
    // Choosing the same drive again raises no event. Otherwise drive_ is set first, so a handler
    // that asks for Drive() gets the new one.
    if (drives_[index] == drive_) return;
    drive_ = drives_[index];
    form_.RaiseChange(design_.name, design_.index);
}

void Win32DriveList::OnCommand(int notification) {
    if (notification != CBN_SELCHANGE) return;
    LRESULT index = ::SendMessageA(window_, CB_GETCURSEL, 0, 0);
    if (index >= 0 && index < static_cast<LRESULT>(drives_.size())) Select(static_cast<int>(index));
}

}  // namespace platform::win32

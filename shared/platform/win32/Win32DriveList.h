// A drive list: a drop-down of the machine's drives.
#pragma once

#include <vector>

#include "Win32Control.h"

namespace platform::win32 {

class Win32DriveList : public Win32Control<DriveList> {
  public:
    Win32DriveList(Win32Form& form, const ControlSpec& design, HWND container);
    std::string Drive() const override { return drive_; }
    // Throws (Unavailable) for a drive the machine does not have.
    void SetDrive(const std::string& drive) override;
    void OnCommand(int notification) override;
    // The list position of a drive ("d:" or "D:\..."), or -1.
    int IndexOf(const std::string& drive) const;

  private:
    void Select(int index);

    std::vector<std::string> drives_;
    std::string drive_;
};

}  // namespace platform::win32

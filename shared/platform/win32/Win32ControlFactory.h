// Makes the control a table entry describes.
#pragma once

#include <windows.h>

#include <memory>

#include "Win32Control.h"

namespace platform::win32 {

std::unique_ptr<Win32Item> CreateControl(Win32Form& form, const ControlSpec& design,
                                         HWND container);

}  // namespace platform::win32

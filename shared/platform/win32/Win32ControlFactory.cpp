// Makes the control a table entry describes.
#include "Win32ControlFactory.h"

#include "Win32Buttons.h"
#include "Win32DirList.h"
#include "Win32DriveList.h"
#include "Win32Graphics.h"
#include "Win32Label.h"
#include "Win32PictureBox.h"
#include "Win32TextBox.h"

namespace platform::win32 {

// Maps the kind in a design entry to the class that implements it and hands the new item to the
// caller, who owns it. Form, design and container are passed on unchanged to the chosen
// constructor, so each class sets itself up.
std::unique_ptr<Win32Item> CreateControl(Win32Form& form, const ControlSpec& design,
                                         HWND container) {
    switch (design.kind) {
        case ControlKind::Label:
            return std::make_unique<Win32Label>(form, design, container);
        case ControlKind::CommandButton:
            return std::make_unique<Win32CommandButton>(form, design, container);
        case ControlKind::CheckBox:
            return std::make_unique<Win32CheckBox>(form, design, container);
        case ControlKind::PictureBox:
            return std::make_unique<Win32PictureBox>(form, design, container);
        case ControlKind::DriveList:
            return std::make_unique<Win32DriveList>(form, design, container);
        case ControlKind::DirList:
            return std::make_unique<Win32DirList>(form, design, container);
        case ControlKind::TextBox:
            return std::make_unique<Win32TextBox>(form, design, container);
        case ControlKind::Shape:
            return std::make_unique<Win32Shape>(form, design, container);
        case ControlKind::Image:
            return std::make_unique<Win32Image>(form, design, container);
    }
    // Reached only by a kind with no case above. The switch has no default, which lets a compiler
    // that checks enum switches point out a newly added kind.
    return nullptr;
}

}  // namespace platform::win32

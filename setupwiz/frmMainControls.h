// The wizard's controls that its code works with, attached once when the
// window is made.
#pragma once

#include "platform/AttachedControls.h"

struct frmMainControls {
    // The pages, and the buttons each page has.
    static constexpr int kPages = 5;

    // Throws PlatformError naming the first control the form lacks.
    explicit frmMainControls(platform::Form& form);

    platform::ControlArray<platform::PictureBox, kPages> picInstall;
    // The step names 0 to 4 beside the pages, and 20, the completion page's question.
    platform::ControlArray<platform::Label, 21> lblInstall;
    platform::Image& Image2;
    platform::ControlArray<platform::CommandButton, kPages> cmdNext;
    platform::ControlArray<platform::CommandButton, kPages> cmdPrev;
    platform::DriveList& Drive2;
    platform::DirList& Dir2;
    platform::ControlArray<platform::CheckBox, 4> chkOption;
    platform::Label& lblStatus;
    platform::Shape& Shape2;  // the progress frame
    platform::Shape& Shape3;  // the progress fill
    platform::TextBox& Text2;
};

// The wizard window as data: its properties and its controls, in z-order,
// with places in twips relative to the window or to the page that holds them.
#include "frmMainLayout.h"

#include <string>

namespace {

using platform::ControlKind;
using platform::ControlSpec;
using platform::Place;

constexpr int kPageCount = 5;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;
constexpr int kButtonTop = 4320;

ControlSpec OnPage(int page, ControlSpec design) {
    design.container = "picInstall";
    design.containerIndex = page;
    return design;
}

ControlSpec Button(const std::string& name, int page, int left, const std::string& caption,
                   int tabIndex) {
    ControlSpec design = OnPage(page, Place(ControlKind::CommandButton, name, page, left,
                                            kButtonTop, kButtonWidth, kButtonHeight));
    design.caption = caption;
    design.tabIndex = tabIndex;
    return design;
}

ControlSpec Option(int index, int top, int width, const std::string& caption, int value) {
    ControlSpec design =
        OnPage(2, Place(ControlKind::CheckBox, "chkOption", index, 360, top, width, 255));
    design.caption = caption;
    design.value = value;
    design.tabIndex = 3 + index;
    return design;
}

ControlSpec Shape(const std::string& name, int width, platform::Colour fill) {
    ControlSpec design = OnPage(3, Place(ControlKind::Shape, name, -1, 120, 3360, width, 375));
    design.fill = fill;
    design.line = platform::kSysButtonShadow;
    return design;
}

void AddPages(std::vector<ControlSpec>& controls) {
    for (int page = 0; page < kPageCount; ++page) {
        ControlSpec design =
            Place(ControlKind::PictureBox, "picInstall", page, 2520, 0, 4935, 4935);
        design.visible = page == 0;
        controls.push_back(design);
    }
}

void AddOptionsPage(std::vector<ControlSpec>& controls) {
    ControlSpec dir = OnPage(2, Place(ControlKind::DirList, "Dir2", -1, 120, 1320, 4695, 1215));
    dir.tabIndex = 8;
    controls.push_back(dir);
    controls.push_back(
        Option(0, 3120, 4095, "Install Sample Tablature / Drum Beats / MIDI Files", 1));
    controls.push_back(Option(1, 3360, 4095, "Install Shortcuts (Desktop and Start Menu)", 1));
    controls.push_back(
        Option(2, 3600, 4455, "Create Association (for double-click opening of files)", 1));
    controls.push_back(Option(3, 3840, 4095, "Register Dependencies", 0));
}

void AddInstallingPage(std::vector<ControlSpec>& controls) {
    ControlSpec status =
        OnPage(3, Place(ControlKind::Label, "lblStatus", -1, 120, 3120, 4575, 435));
    status.caption = "Copying Program Files...";
    controls.push_back(status);
    // The fill is drawn over the frame.
    controls.push_back(Shape("Shape2", 4575, platform::kSysWindow));
    controls.push_back(Shape("Shape3", 255, platform::kSysActiveTitle));
    controls.push_back(Button("cmdPrev", 3, 2160, "< Previous", 1));
    controls.push_back(Button("cmdNext", 3, 3480, "Next >", 2));
}

}  // namespace

platform::FormSpec frmMainLayout() {
    platform::FormSpec design;
    design.caption = "Strumbolt 3.6 Installation";
    design.border = platform::BorderStyle::FixedSingle;
    design.start = platform::StartPosition::CenterScreen;
    design.clientWidth = 7530;
    design.clientHeight = 4830;
    // Scratch space of HackdestinationDirectory; never shown.
    ControlSpec text2 = Place(ControlKind::TextBox, "Text2", -1, 600, 2880, 975, 1095);
    text2.visible = false;
    design.controls.push_back(text2);
    AddPages(design.controls);
    AddOptionsPage(design.controls);
    AddInstallingPage(design.controls);
    return design;
}

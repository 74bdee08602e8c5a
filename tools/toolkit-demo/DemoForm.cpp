// A demo form with a few controls of each kind the installer's forms use.
#include "DemoForm.h"

#include "platform/AttachedControls.h"
#include "platform/PlatformError.h"

namespace demo {

namespace {

using platform::ControlKind;
using platform::ControlSpec;

// Builds the specification of a three-step form and makes a form created from it respond to clicks
// and drive changes. DemoFormSpec runs first and only fills in data; Wire then attaches to the
// live controls by the same names, so a name changed in one must change in the other. No step
// counter is kept: the bold label in lblStep is the current step, and the click handler reads it
// back each time.
constexpr int kSteps = 3;

// The controls the handlers work with, attached when the form is wired.
struct DemoControls {
    // Attaching happens here, so a control the form lacks throws before Wire has set any event.
    explicit DemoControls(platform::Form& form)
        : lblStep(form, "lblStep"),
          Image2(platform::Attach<platform::Image>(form, "Image2")),
          Drive2(platform::Attach<platform::DriveList>(form, "Drive2")),
          Dir2(platform::Attach<platform::DirList>(form, "Dir2")) {}

    platform::ControlArray<platform::Label, kSteps> lblStep;
    platform::Image& Image2;
    platform::DriveList& Drive2;
    platform::DirList& Dir2;
};

ControlSpec Control(ControlKind kind, const char* name, int index, int left, int top, int width,
                    int height, const char* caption = "", const char* container = "") {
    ControlSpec design = platform::Place(kind, name, index, left, top, width, height);
    design.caption = caption;
    design.container = container;
    // A container is addressed by name and index: -1 goes with no container, and 0 matches the
    // index picPage is created with.
    design.containerIndex = *container == '\0' ? -1 : 0;
    return design;
}

}  // namespace

platform::FormSpec DemoFormSpec() {
    platform::FormSpec form;
    form.caption = "Toolkit Demo";
    form.icon = "DemoIcon";
    form.clientWidth = 7530;
    form.clientHeight = 4830;

    // Spans -120 to 2415 across and -360 to 5895 down, so its left, top and bottom edges fall
    // outside the 7530 by 4830 client area and only the right edge lies within it.
    ControlSpec panel = Control(ControlKind::Shape, "Shape1", -1, -120, -360, 2535, 6255);
    panel.fill = 0xF9FCFC;
    panel.line = platform::kSys3dDarkShadow;
    form.controls.push_back(panel);
    ControlSpec banner = Control(ControlKind::Image, "Image1", -1, 0, 120, 2295, 2175);
    banner.resource = "Banner";
    form.controls.push_back(banner);
    const char* steps[kSteps] = {"Welcome to Setup", "Installation Options", "Installing..."};
    for (int i = 0; i < kSteps; ++i) {
        // Tops come out as 240, 720 and 1200; Wire reads them back to place the arrow.
        ControlSpec step =
            Control(ControlKind::Label, "lblStep", i, 360, 240 + 480 * i, 0, 0, steps[i]);
        // Exactly one step starts bold, since the click handler takes the bold label as the
        // current step.
        step.font.bold = i == 0;
        form.controls.push_back(step);
    }
    // Its top of 240 equals that of step 0, the step that starts bold; the handler moves the arrow
    // only on a click.
    ControlSpec arrow = Control(ControlKind::Image, "Image2", -1, 60, 240, 240, 240);
    arrow.resource = "Arrow";
    form.controls.push_back(arrow);

    ControlSpec page = Control(ControlKind::PictureBox, "picPage", 0, 2520, 0, 4935, 4935);
    page.tabIndex = 0;
    form.controls.push_back(page);
    ControlSpec title = Control(ControlKind::Label, "lblTitle", -1, 120, 165, 0, 0,
                                "Installation Options", "picPage");
    title.font.size = 11.25;
    title.font.bold = true;
    form.controls.push_back(title);
    form.controls.push_back(Control(ControlKind::Label, "lblHint", -1, 120, 480, 4815, 435,
                                    "Double click a folder to install the program into. A new "
                                    "folder will be created inside the selected folder.",
                                    "picPage"));
    ControlSpec drive =
        Control(ControlKind::DriveList, "Drive2", -1, 120, 960, 4695, 315, "", "picPage");
    drive.tabIndex = 5;
    form.controls.push_back(drive);
    ControlSpec dir =
        Control(ControlKind::DirList, "Dir2", -1, 120, 1320, 4695, 1215, "", "picPage");
    dir.tabIndex = 6;
    form.controls.push_back(dir);
    const char* options[2] = {"Install Sample Tablature / Drum Beats / MIDI Files",
                              "Register Dependencies"};
    for (int i = 0; i < 2; ++i) {
        ControlSpec option = Control(ControlKind::CheckBox, "chkOption", i, 360, 2640 + 240 * i,
                                     4095, 255, options[i], "picPage");
        option.value = i == 0 ? 1 : 0;
        option.tabIndex = 3 + i;
        form.controls.push_back(option);
    }
    ControlSpec text =
        Control(ControlKind::TextBox, "Text1", -1, 120, 3180, 4695, 975,
                "A read-only text box with a scroll bar.\nSecond line.\nThird line.\n"
                "Fourth line.\nFifth line.",
                "picPage");
    text.multiLine = text.readOnly = text.verticalScroll = true;
    text.fill = platform::kWhite;
    text.tabIndex = 7;
    form.controls.push_back(text);
    const char* buttons[3] = {"Quit", "< Previous", "Next >"};
    const char* names[3] = {"cmdQuit", "cmdPrev", "cmdNext"};
    for (int i = 0; i < 3; ++i) {
        ControlSpec button = Control(ControlKind::CommandButton, names[i], 0, 840 + 1320 * i, 4320,
                                     1215, 375, buttons[i], "picPage");
        // Gives Next 0, Previous 1 and Quit 2; the other picPage controls continue with 3 and 4
        // for the options, 5 for the drive list, 6 for the directory list and 7 for the text box.
        button.tabIndex = 2 - i;
        form.controls.push_back(button);
    }
    return form;
}

void Wire(platform::Form& form) {
    // Each handler captures its own copy, because this local ends with Wire. The form itself is
    // captured by reference, so it must outlive the click handler.
    const DemoControls controls(form);
    platform::FormEvents events;
    events.click = [&form, controls](const std::string& name, int) {
        if (name == "cmdQuit") {
            form.SetVisible(false);
            return;
        }
        if (name != "cmdNext" && name != "cmdPrev") return;
        int current = 0;
        // With no bold label the current step stays 0; with several, the last one wins.
        for (int i = 0; i < kSteps; ++i) {
            if (controls.lblStep[i].Bold()) current = i;
        }
        // Stepping back adds kSteps - 1 rather than subtracting 1, which keeps the remainder from
        // going negative: Previous on step 0 gives (0 + 2) % 3 = 2, and Next on step 2 gives 3 % 3
        // = 0.
        int next = (current + (name == "cmdNext" ? 1 : kSteps - 1)) % kSteps;
        // Cleared before the new label is set, so the step would still end up bold if both were
        // the same label.
        controls.lblStep[current].SetBold(false);
        auto& step = controls.lblStep[next];
        step.SetBold(true);
        controls.Image2.SetTop(step.Top());
    };
    events.change = [controls](const std::string& name, int) {
        if (name != "Drive2") return;
        try {
            controls.Dir2.SetPath(controls.Drive2.Drive());
        } catch (const platform::PlatformError&) {
            // The list keeps its folder, as it does for a drive without a medium.
        }
    };
    form.SetEvents(events);
}

}  // namespace demo

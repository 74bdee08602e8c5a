// The wizard window as a form designer lists it: the window's properties and
// one row per control, in z-order (later rows are drawn over earlier ones),
// places in twips relative to the window or to the page that holds them.
#include "frmMainLayout.h"

#include "TermsOfUse.h"

namespace {

using enum platform::ControlKind;

// Marks step name 0, "Welcome to Setup", as the current step, because page 0 is the one page whose
// row leaves it visible at the start. The other four step names begin without it, and MovePage
// then carries the bold along: MovePage(0, 1) clears it on lblInstall 0, sets it on lblInstall 1
// and moves Image2 to that label's top, from 240 to 720. The starting state is therefore spread
// over three places that must agree: this font on label 0, Image2's top of 240, equal to that
// label's, and the visible flags of the picInstall rows. Starting on another page means changing
// all three.
constexpr platform::Font kBold{.bold = true};
// The heading of each page, used by one label per page at left 120, top 165: lblInstall 7, 10, 15,
// 19 and 18 for pages 0 to 4. These labels share their name with the step names in the left panel
// but lie outside the 0 to 4 that MovePage switches between bold and plain, so a heading keeps its
// weight while the wizard moves. A new heading needs an unused index for the same reason; one
// taken from 0 to 4 would clash with a step name. The size has a fraction, so the font's size
// field must stay a floating-point type.
constexpr platform::Font kTitle{.size = 11.25, .bold = true};
// Serves both as the name of the five page boxes and as the container of the controls on them,
// where containerIndex picks the page, so the two cannot drift apart here. frmMainControls
// attaches the boxes by its own "picInstall" literal, which has to change along with this one. A
// contained control is placed from its page's corner: cmdNext at left 3480 on a page at 2520
// starts 6000 twips into the window and ends at 7215, inside the client width of 7530. All five
// pages lie at the same spot, which is why MovePage hides them all before it shows one.
constexpr const char* kPage = "picInstall";

}  // namespace

// One row a control, as the designer lists them: kept unwrapped.
// clang-format off
platform::FormSpec frmMainLayout() {
    // Name and index tie a row to the code, while row order only decides drawing. Shape1 comes
    // first to lie behind the panel, and Shape3 follows Shape2 at the same place so that the fill
    // covers the frame. SetProgress scales the fill from the frame's width: with 4575, step 17
    // gives 915 and step 85 the full 4575. A button's index must equal its page, since the
    // handlers move from that index; on page 4 cmdPrev therefore means Yes and cmdNext No. Text2
    // stays hidden because HackdestinationDirectory uses only its text selection to find the last
    // backslash.
    return {
        .caption = "Strumbolt 3.6 Installation",
        .border = platform::BorderStyle::FixedSingle,
        .icon = "AppIcon",
        .showInTaskbar = true,
        .start = platform::StartPosition::CenterScreen,
        .clientWidth = 7530,
        .clientHeight = 4830,
        .controls = {
            // The left panel.
            {.kind = Shape, .name = "Shape1", .left = -120, .top = -360, .width = 2535, .height = 6255, .fill = 0xF9FCFC, .line = platform::kSys3dDarkShadow},
            {.kind = Image, .name = "Image1", .left = 0, .top = 120, .width = 2295, .height = 2175, .resource = "Banner"},
            {.kind = Label, .name = "lblInstall", .index = 0, .left = 360, .top = 240, .caption = "Welcome to Setup", .font = kBold},
            {.kind = Label, .name = "lblInstall", .index = 1, .left = 360, .top = 720, .caption = "Terms of Use"},
            {.kind = Label, .name = "lblInstall", .index = 2, .left = 360, .top = 1200, .caption = "Installation Options"},
            {.kind = Label, .name = "lblInstall", .index = 3, .left = 360, .top = 1680, .caption = "Installing..."},
            {.kind = Label, .name = "lblInstall", .index = 4, .left = 360, .top = 2160, .caption = "Installation Complete"},
            {.kind = Image, .name = "Image2", .left = 60, .top = 240, .width = 240, .height = 240, .resource = "Arrow"},
            {.kind = TextBox, .name = "Text2", .left = 600, .top = 2880, .width = 975, .height = 1095, .visible = false},

            // The pages.
            {.kind = PictureBox, .name = kPage, .index = 0, .left = 2520, .top = 0, .width = 4935, .height = 4935, .tabIndex = 0},
            {.kind = PictureBox, .name = kPage, .index = 1, .left = 2520, .top = 0, .width = 4935, .height = 4935, .visible = false, .tabIndex = 1},
            {.kind = PictureBox, .name = kPage, .index = 2, .left = 2520, .top = 0, .width = 4935, .height = 4935, .visible = false, .tabIndex = 2},
            {.kind = PictureBox, .name = kPage, .index = 3, .left = 2520, .top = 0, .width = 4935, .height = 4935, .visible = false, .tabIndex = 3},
            {.kind = PictureBox, .name = kPage, .index = 4, .left = 2520, .top = 0, .width = 4935, .height = 4935, .visible = false, .tabIndex = 4},

            // Page 0: Welcome.
            {.kind = Label, .name = "lblInstall", .index = 7, .container = kPage, .containerIndex = 0, .left = 120, .top = 165, .caption = "Welcome to Setup", .font = kTitle},
            {.kind = Label, .name = "lblInstall", .index = 8, .container = kPage, .containerIndex = 0, .left = 120, .top = 600, .width = 4575, .height = 435, .caption = "Thank you for downloading Strumbolt 3.6. This program will make installing Strumbolt quick and easy. "},
            {.kind = Label, .name = "lblInstall", .index = 5, .container = kPage, .containerIndex = 0, .left = 120, .top = 1080, .width = 4575, .height = 675, .caption = "If you have Strumbolt 3.0 or 3.5, you may wish to remove it before continuing. However, you can have both programs installed if you wish."},
            {.kind = Label, .name = "lblInstall", .index = 6, .container = kPage, .containerIndex = 0, .left = 120, .top = 1800, .width = 4575, .height = 675, .caption = "To remove Strumbolt 3.0 or 3.5, simply delete your Strumbolt 3.0 or 3.5 Folder."},
            {.kind = CommandButton, .name = "cmdQuit", .index = 0, .container = kPage, .containerIndex = 0, .left = 840, .top = 4320, .width = 1215, .height = 375, .caption = "Quit", .tabIndex = 2},
            {.kind = CommandButton, .name = "cmdPrev", .index = 0, .container = kPage, .containerIndex = 0, .left = 2160, .top = 4320, .width = 1215, .height = 375, .caption = "< Previous", .enabled = false, .tabIndex = 1},
            {.kind = CommandButton, .name = "cmdNext", .index = 0, .container = kPage, .containerIndex = 0, .left = 3480, .top = 4320, .width = 1215, .height = 375, .caption = "Next >", .tabIndex = 0},

            // Page 1: Terms of Use.
            {.kind = Label, .name = "lblInstall", .index = 10, .container = kPage, .containerIndex = 1, .left = 120, .top = 165, .caption = "Terms and Conditions of Use", .font = kTitle},
            {.kind = Label, .name = "lblInstall", .index = 9, .container = kPage, .containerIndex = 1, .left = 120, .top = 600, .width = 4695, .height = 435, .caption = "By installing this program, you agree to the terms and conditions below."},
            {.kind = TextBox, .name = "Text1", .container = kPage, .containerIndex = 1, .left = 120, .top = 1080, .width = 4695, .height = 3135, .caption = kTermsOfUse, .tabIndex = 3, .multiLine = true, .readOnly = true, .verticalScroll = true, .fill = platform::kWhite},
            {.kind = CommandButton, .name = "cmdQuit", .index = 1, .container = kPage, .containerIndex = 1, .left = 840, .top = 4320, .width = 1215, .height = 375, .caption = "Quit", .tabIndex = 0},
            {.kind = CommandButton, .name = "cmdPrev", .index = 1, .container = kPage, .containerIndex = 1, .left = 2160, .top = 4320, .width = 1215, .height = 375, .caption = "< Previous", .tabIndex = 1},
            {.kind = CommandButton, .name = "cmdNext", .index = 1, .container = kPage, .containerIndex = 1, .left = 3480, .top = 4320, .width = 1215, .height = 375, .caption = "Next >", .tabIndex = 2},

            // Page 2: Installation Options.
            {.kind = Label, .name = "lblInstall", .index = 15, .container = kPage, .containerIndex = 2, .left = 120, .top = 165, .caption = "Installation Options", .font = kTitle},
            {.kind = Label, .name = "lblInstall", .index = 14, .container = kPage, .containerIndex = 2, .left = 120, .top = 480, .width = 4815, .height = 435, .caption = "Double click a folder to install the program into. A new folder will be created inside the selected folder called 'Strumbolt 3.6'."},
            {.kind = DriveList, .name = "Drive2", .container = kPage, .containerIndex = 2, .left = 120, .top = 960, .width = 4695, .height = 315, .tabIndex = 7},
            {.kind = DirList, .name = "Dir2", .container = kPage, .containerIndex = 2, .left = 120, .top = 1320, .width = 4695, .height = 1215, .tabIndex = 8},
            {.kind = Label, .name = "lblInstall", .index = 16, .container = kPage, .containerIndex = 2, .left = 120, .top = 2640, .width = 4575, .height = 795, .caption = "You can now customize your installation. Please alter the options below to suit your needs, then click 'Next >'."},
            {.kind = CheckBox, .name = "chkOption", .index = 0, .container = kPage, .containerIndex = 2, .left = 360, .top = 3120, .width = 4095, .height = 255, .caption = "Install Sample Tablature / Drum Beats / MIDI Files", .value = 1, .tabIndex = 3},
            {.kind = CheckBox, .name = "chkOption", .index = 1, .container = kPage, .containerIndex = 2, .left = 360, .top = 3360, .width = 4095, .height = 255, .caption = "Install Shortcuts (Desktop and Start Menu)", .value = 1, .tabIndex = 4},
            {.kind = CheckBox, .name = "chkOption", .index = 2, .container = kPage, .containerIndex = 2, .left = 360, .top = 3600, .width = 4455, .height = 255, .caption = "Create Association (for double-click opening of files)", .value = 1, .tabIndex = 5},
            {.kind = CheckBox, .name = "chkOption", .index = 3, .container = kPage, .containerIndex = 2, .left = 360, .top = 3840, .width = 4095, .height = 255, .caption = "Register Dependencies", .value = 0, .tabIndex = 6},
            {.kind = CommandButton, .name = "cmdQuit", .index = 2, .container = kPage, .containerIndex = 2, .left = 840, .top = 4320, .width = 1215, .height = 375, .caption = "Quit", .tabIndex = 2},
            {.kind = CommandButton, .name = "cmdPrev", .index = 2, .container = kPage, .containerIndex = 2, .left = 2160, .top = 4320, .width = 1215, .height = 375, .caption = "< Previous", .tabIndex = 1},
            {.kind = CommandButton, .name = "cmdNext", .index = 2, .container = kPage, .containerIndex = 2, .left = 3480, .top = 4320, .width = 1215, .height = 375, .caption = "Next >", .tabIndex = 0},

            // Page 3: Installing...
            {.kind = Label, .name = "lblInstall", .index = 19, .container = kPage, .containerIndex = 3, .left = 120, .top = 165, .caption = "Installing...", .font = kTitle},
            {.kind = Label, .name = "lblInstall", .index = 17, .container = kPage, .containerIndex = 3, .left = 120, .top = 480, .width = 4575, .height = 435, .caption = "Strumbolt is now being installed. Please wait."},
            {.kind = Label, .name = "lblInstall", .index = 11, .container = kPage, .containerIndex = 3, .left = 120, .top = 840, .caption = "New in version 3.6 -"},
            {.kind = Label, .name = "lblInstall", .index = 12, .container = kPage, .containerIndex = 3, .left = 240, .top = 1080, .width = 4575, .height = 195, .caption = "Real-time Drum Machine Editing"},
            {.kind = Label, .name = "lblInstall", .index = 13, .container = kPage, .containerIndex = 3, .left = 240, .top = 1320, .width = 4575, .height = 195, .caption = "Reverse Chord Lookup Function"},
            {.kind = Label, .name = "lblInstall", .index = 21, .container = kPage, .containerIndex = 3, .left = 240, .top = 1560, .width = 4575, .height = 195, .caption = "Basic Direct Standard Notation Editing"},
            {.kind = Label, .name = "lblInstall", .index = 22, .container = kPage, .containerIndex = 3, .left = 240, .top = 1800, .width = 4575, .height = 195, .caption = "Techniques Toolbar for ease of use"},
            {.kind = Label, .name = "lblInstall", .index = 23, .container = kPage, .containerIndex = 3, .left = 240, .top = 2040, .width = 4575, .height = 195, .caption = "Various minor fixes"},
            {.kind = Label, .name = "lblStatus", .container = kPage, .containerIndex = 3, .left = 120, .top = 3120, .width = 4575, .height = 435, .caption = "Copying Program Files..."},
            {.kind = Shape, .name = "Shape2", .container = kPage, .containerIndex = 3, .left = 120, .top = 3360, .width = 4575, .height = 375, .fill = platform::kSysWindow, .line = platform::kSysButtonShadow},
            {.kind = Shape, .name = "Shape3", .container = kPage, .containerIndex = 3, .left = 120, .top = 3360, .width = 255, .height = 375, .fill = platform::kSysActiveTitle, .line = platform::kSysButtonShadow},
            {.kind = CommandButton, .name = "cmdQuit", .index = 3, .container = kPage, .containerIndex = 3, .left = 840, .top = 4320, .width = 1215, .height = 375, .caption = "Quit", .visible = false, .tabIndex = 0},
            {.kind = CommandButton, .name = "cmdPrev", .index = 3, .container = kPage, .containerIndex = 3, .left = 2160, .top = 4320, .width = 1215, .height = 375, .caption = "< Previous", .tabIndex = 1},
            {.kind = CommandButton, .name = "cmdNext", .index = 3, .container = kPage, .containerIndex = 3, .left = 3480, .top = 4320, .width = 1215, .height = 375, .caption = "Next >", .tabIndex = 2},

            // Page 4: Installation Complete.
            {.kind = Label, .name = "lblInstall", .index = 18, .container = kPage, .containerIndex = 4, .left = 120, .top = 165, .caption = "Installation Complete", .font = kTitle},
            {.kind = Label, .name = "lblInstall", .index = 20, .container = kPage, .containerIndex = 4, .left = 120, .top = 480, .width = 4575, .height = 435, .caption = "Strumbolt has been successfully installed. Would you like to launch it now?"},
            {.kind = CommandButton, .name = "cmdPrev", .index = 4, .container = kPage, .containerIndex = 4, .left = 2160, .top = 4320, .width = 1215, .height = 375, .caption = "Yes", .tabIndex = 1},
            {.kind = CommandButton, .name = "cmdNext", .index = 4, .container = kPage, .containerIndex = 4, .left = 3480, .top = 4320, .width = 1215, .height = 375, .caption = "No", .tabIndex = 0},
        },
    };
}
// clang-format on

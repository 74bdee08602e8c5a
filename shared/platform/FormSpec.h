// Forms as data: the window's properties and one table of its controls,
// which the toolkit creates in table order (that is also the z-order: later
// entries are drawn over earlier ones). Texts are C strings of static
// duration, so a form's table is constant data rather than code that builds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CaseInsensitive.h"

namespace platform {

enum class ControlKind {
    Label,
    CommandButton,
    CheckBox,
    PictureBox,
    DriveList,
    DirList,
    TextBox,
    Shape,
    Image
};

// Colours are RGB values (0x00BBGGRR) or, with the high bit set, a system
// colour index, as in kSysButtonFace.
using Colour = std::uint32_t;
constexpr Colour kSysActiveTitle = 0x80000002;
constexpr Colour kSysWindow = 0x80000005;
constexpr Colour kSysButtonFace = 0x8000000F;
constexpr Colour kSysButtonShadow = 0x80000010;
constexpr Colour kSysButtonText = 0x80000012;
constexpr Colour kSys3dDarkShadow = 0x80000015;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;
constexpr Colour kNoColour = 0xFFFFFFFF;  // the control's default

// A colour field's value, or the control's default when the table gave none.
constexpr Colour ColourOr(Colour colour, Colour fallback) {
    return colour != kNoColour ? colour : fallback;
}

struct Font {
    const char* name = "Tahoma";
    double size = 8.25;
    bool bold = false;
    bool italic = false;
};

struct ControlSpec {
    ControlKind kind{};
    const char* name = "";
    int index = -1;              // -1: not a member of a control array
    const char* container = "";  // "" is the form; otherwise a picture box's name...
    int containerIndex = -1;     // ...and its index
    int left = 0, top = 0, width = 0, height = 0;  // twips; a label with width 0 sizes to its text
    const char* caption = "";  // label, button, check box caption; text box text
    Font font{};
    bool visible = true;
    bool enabled = true;
    int value = 0;      // check box start value
    int tabIndex = -1;  // order within its container; -1 takes no focus
    bool multiLine = false, readOnly = false, verticalScroll = false;  // text boxes
    bool border = false;                                               // picture box border
    Colour fill = kNoColour;    // shapes: fill; text boxes and pictures: background
    Colour line = kNoColour;    // shapes: border colour
    const char* resource = "";  // images and picture boxes: the picture's resource name
};

// A table entry at its place (twips); every other field keeps its default.
inline ControlSpec Place(ControlKind kind, const char* name, int index, int left, int top,
                         int width, int height) {
    ControlSpec design;
    design.kind = kind;
    design.name = name;
    design.index = index;
    design.left = left;
    design.top = top;
    design.width = width;
    design.height = height;
    return design;
}

// Where the container of table entry `at` is: the picture box of that name
// (in any case) and index declared before it, the last if several are.
// Throws PlatformError (NotFound) when there is none: Windows would have no
// window to create the control in. Only for an entry that names a container.
std::size_t ContainerOf(const std::vector<ControlSpec>& controls, std::size_t at);

enum class BorderStyle { None, FixedSingle };
enum class StartPosition { Default, CenterScreen };

struct FormSpec {
    const char* caption = "";
    BorderStyle border = BorderStyle::FixedSingle;
    const char* icon = "";  // resource name; "" for none
    bool showInTaskbar = true;
    StartPosition start = StartPosition::CenterScreen;
    int clientWidth = 0, clientHeight = 0;  // twips
    std::vector<ControlSpec> controls{};
};

}  // namespace platform

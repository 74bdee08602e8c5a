// The uninstaller's hidden form: no controls, no taskbar button, never shown.
#include "Form1.h"

namespace {

platform::FormSpec Form1Spec() {
    platform::FormSpec design;
    design.caption = "Form1";
    design.showInTaskbar = false;
    design.start = platform::StartPosition::Default;
    design.clientWidth = 4680;
    design.clientHeight = 3195;
    return design;
}

}  // namespace

Form1::Form1(platform::Toolkit& toolkit) : form_(toolkit.CreateForm(Form1Spec())) {}

platform::WindowHandle Form1::Handle() {
    return form_->Handle();
}

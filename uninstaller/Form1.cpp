// The uninstaller's hidden form: no controls, no taskbar button, never shown.
#include "Form1.h"

namespace {

platform::FormSpec Form1Spec() {
    platform::FormSpec spec;
    spec.caption = "Form1";
    spec.showInTaskbar = false;
    spec.start = platform::StartPosition::Default;
    spec.clientWidth = 4680;
    spec.clientHeight = 3195;
    return spec;
}

}  // namespace

Form1::Form1(platform::Toolkit& toolkit) : form_(toolkit.CreateForm(Form1Spec())) {}

platform::WindowHandle Form1::Handle() {
    return form_->Handle();
}

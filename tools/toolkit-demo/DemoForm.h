// A demo form with a few controls of each kind the installer's forms use.
#pragma once

#include "platform/Toolkit.h"

namespace demo {

platform::FormSpec DemoFormSpec();
// Wires the form's events (throws PlatformError naming a control the form lacks): Quit hides the
// form, Next and Previous move the bold step and its arrow, the drive list moves the directory
// list.
void Wire(platform::Form& form);

}  // namespace demo

// A demo form with a few controls of each kind the installer's forms use.
#pragma once

#include <memory>

#include "platform/Toolkit.h"

namespace demo {

platform::FormSpec DemoFormSpec();
// Wires the form's events: Next moves the bold step and its arrow, the
// options report their value, the drive list moves the directory list.
void Wire(platform::Form& form);

}  // namespace demo

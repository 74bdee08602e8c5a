// The lookup that fails loudly, for callers that know the control is there.
// A file of its own: the programs attach their controls and never link it.
#include "PlatformError.h"
#include "Toolkit.h"

namespace platform {

Control& Form::Find(const std::string& name, int index) {
    Control* control = Lookup(name, index);
    if (control == nullptr) {
        throw PlatformError(ErrorKind::NotFound, "no control " + ControlName(name.c_str(), index));
    }
    return *control;
}

}  // namespace platform

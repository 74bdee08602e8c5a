// The lookup behind attaching a form's controls and the error it gives.
#include "AttachedControls.h"

#include "PlatformError.h"

namespace platform {

Control* LookupAttachable(Form& form, const char* name, int index) {
    return form.Lookup(name, index);
}

void ThrowNotAttachable(const char* kind, const char* name, int index) {
    std::string what = "the form has no ";
    what.append(kind).append(" ").append(ControlName(name, index));
    throw PlatformError(ErrorKind::NotFound, what);
}

}  // namespace platform

// The lookup behind attaching a form's controls and the error it gives.
#include "AttachedControls.h"

#include <string>

#include "PlatformError.h"

namespace platform {

Control* FindAttachable(Form& form, const char* name, int index) {
    try {
        return &form.Find(name, index);
    } catch (const PlatformError&) {
        return nullptr;
    }
}

void ThrowNotAttachable(const char* kind, const char* name, int index) {
    std::string control = name;
    if (index >= 0) control += "(" + std::to_string(index) + ")";
    throw PlatformError(ErrorKind::NotFound,
                        std::string("the form has no ") + kind + " " + control);
}

}  // namespace platform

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
    std::string what = "the form has no ";
    what.append(kind).append(" ").append(name);
    if (index >= 0) {
        // Written out by hand: std::to_string would add its own code for one message.
        std::string digits;
        do {
            digits.insert(digits.begin(), static_cast<char>('0' + index % 10));
            index /= 10;
        } while (index > 0);
        what.append("(").append(digits).append(")");
    }
    throw PlatformError(ErrorKind::NotFound, what);
}

}  // namespace platform

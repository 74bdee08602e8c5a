// The table rule both toolkits hold a form to when they build it.
#include "FormSpec.h"

#include <algorithm>

#include "PlatformError.h"

namespace platform {

std::size_t ContainerOf(const std::vector<ControlSpec>& controls, std::size_t at) {
    const ControlSpec& control = controls.at(at);
    for (std::size_t i = at; i-- > 0;) {
        const ControlSpec& box = controls[i];
        if (box.kind == ControlKind::PictureBox && box.index == control.containerIndex &&
            SameName(box.name, control.container)) {
            return i;
        }
    }
    throw PlatformError(ErrorKind::NotFound,
                        "container of " + std::string(control.name) + " is not declared before it");
}

}  // namespace platform

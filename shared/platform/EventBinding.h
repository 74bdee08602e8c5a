// A form's handlers bound by the name of the control array they serve, as the
// form designer binds cmdNext_Click: a new control is one more binding, not
// another branch in a chain of name comparisons.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "FormSpec.h"

namespace platform {

using IndexHandler = std::function<void(int index)>;
using NamedHandlers = std::vector<std::pair<std::string, IndexHandler>>;

// One event callback that hands each event on to the handler bound to the
// control's name, in any case; events of unbound controls are ignored.
inline std::function<void(const std::string&, int)> ByName(NamedHandlers handlers) {
    return [handlers = std::move(handlers)](const std::string& name, int index) {
        for (const auto& [bound, handler] : handlers) {
            if (SameName(bound, name)) return handler(index);
        }
    };
}

}  // namespace platform

// How messages name a control.
#include "Toolkit.h"

#include <iterator>

namespace platform {

std::string ControlName(const char* name, int index) {
    std::string text(name);
    if (index < 0) return text;
    // Written out by hand: std::to_string would add its own code for one message.
    char digits[16];
    char* first = std::end(digits);
    *--first = ')';
    do {
        *--first = static_cast<char>('0' + index % 10);
        index /= 10;
    } while (index > 0);
    *--first = '(';
    text.append(first, static_cast<std::size_t>(std::end(digits) - first));
    return text;
}

}  // namespace platform

// Case folding and comparison of names.
#include "CaseInsensitive.h"

#include <algorithm>

namespace platform {

char FoldCase(char c) {
    // Bytes outside A to Z, those above 0x7F included, stay as they are whatever the locale.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), FoldCase);
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    // With both ends given, names of different lengths compare unequal without reading past the
    // shorter.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

bool LessNoCase::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Compared as unsigned, so bytes above 0x7F sort after ASCII even where char is signed.
        return static_cast<unsigned char>(FoldCase(x)) < static_cast<unsigned char>(FoldCase(y));
    });
}

}  // namespace platform

// Windows' case-insensitive names, the one comparison for them all: control
// names, file and folder names, registry keys and values, ProgIDs. ASCII
// letters fold, as every name of ours is ASCII.
#pragma once

#include <string>
#include <string_view>

namespace platform {

char FoldCase(char c);
std::string Lower(std::string text);
bool SameName(std::string_view a, std::string_view b);

struct LessNoCase {
    bool operator()(std::string_view a, std::string_view b) const;
};

}  // namespace platform

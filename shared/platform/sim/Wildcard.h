// Windows' case-insensitive names (ASCII letters fold), shared by the simulated
// file system and registry, and the file system's wildcard matching.
#pragma once

#include <string>

namespace platform::sim {

std::string Lower(std::string text);
bool EqualNoCase(const std::string& a, const std::string& b);

struct LessNoCase {
    bool operator()(const std::string& a, const std::string& b) const;
};

// "*" matches any run of characters, "?" any one; a pattern ending in ".*"
// also matches names without an extension, so "*.*" matches every name.
bool WildcardMatch(const std::string& name, const std::string& pattern);

}  // namespace platform::sim

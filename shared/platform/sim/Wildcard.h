// The simulated file system's wildcard matching, without regard to case.
#pragma once

#include <string>

#include "CaseInsensitive.h"

namespace platform::sim {

// "*" matches any run of characters, "?" any one; a pattern ending in ".*"
// also matches names without an extension, so "*.*" matches every name.
bool WildcardMatch(const std::string& name, const std::string& pattern);

}  // namespace platform::sim

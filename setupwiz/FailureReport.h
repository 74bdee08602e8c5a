// The message that tells the user what the install run could not do.
#pragma once

#include <cstddef>
#include <string>

#include "InstallFailures.h"

// At most this many items are named; the rest are counted.
inline constexpr std::size_t kNamedFailures = 15;

// One line per failed item ("item: reason"), then "and N more" past the limit.
std::string DescribeFailures(const InstallFailures& failures);

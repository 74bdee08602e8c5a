// Runs an operation and tells which error kind it threw, if any, so tables of
// failure cases can compare kinds in one line.
#pragma once

#include <optional>

#include "platform/PlatformError.h"

template <class Operation>
std::optional<platform::ErrorKind> ErrorOf(Operation&& operation) {
    try {
        operation();
    } catch (const platform::PlatformError& error) {
        return error.Kind();
    }
    return std::nullopt;
}

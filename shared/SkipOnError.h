// The rule both runs live by: a statement that fails is skipped, with the rest
// of any routine it called, and the run goes on with the next statement.
#pragma once

#include <optional>

#include "platform/PlatformError.h"

// Runs one statement; returns the error that made it fail, if any.
template <class Statement>
std::optional<platform::PlatformError> SkipOnError(Statement&& statement) {
    try {
        statement();
        return std::nullopt;
    } catch (const platform::PlatformError& error) {
        return error;
    }
}

// The rule both runs live by: a statement that fails is skipped, with the rest
// of any routine it called, and the run goes on with the next statement.
#pragma once

#include <exception>
#include <optional>

#include "platform/PlatformError.h"

// Runs one statement; returns the error that made it fail, if any. Whatever
// the statement throws counts, not only the platform's own errors: a
// std::bad_alloc or std::out_of_range fails that statement, never the run.
template <class Statement>
std::optional<platform::PlatformError> SkipOnError(Statement&& statement) {
    try {
        statement();
        return std::nullopt;
    } catch (const platform::PlatformError& error) {
        return error;
    } catch (const std::exception& error) {
        return platform::PlatformError(platform::ErrorKind::Other, error.what());
    }
}

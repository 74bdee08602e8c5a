// Runs the statements of the install run, skipping and listing failures.
#include "StepRunner.h"

#include "platform/PlatformError.h"

bool StepRunner::Run(const std::function<void()>& statement) {
    try {
        statement();
        return true;
    } catch (const platform::PlatformError&) {
        return false;
    }
}

bool StepRunner::Run(FailureKind kind, const std::string& item,
                     const std::function<void()>& statement) {
    try {
        statement();
        return true;
    } catch (const platform::PlatformError& error) {
        Record(kind, item, error.what());
        return false;
    }
}

void StepRunner::Record(FailureKind kind, const std::string& item, const std::string& reason) {
    failures_.push_back({kind, item, reason});
}

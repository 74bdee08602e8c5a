// Runs the statements of the install run, skipping and listing failures.
#include "StepRunner.h"

#include "SkipOnError.h"

// SkipOnError gives back an empty optional when the statement completed; the error's text is
// dropped here.
bool StepRunner::Run(const std::function<void()>& statement) {
    return !SkipOnError(statement).has_value();
}

bool StepRunner::Run(FailureKind kind, const std::string& item,
                     const std::function<void()>& statement) {
    const auto error = SkipOnError(statement);
    if (error) Record(kind, item, error->what());
    // CarryOut relies on this result to hold back a replacement whose backup failed.
    return !error;
}

void StepRunner::Record(FailureKind kind, const std::string& item, const std::string& reason) {
    failures_.push_back({kind, item, reason});
}

// Runs the statements of the install run: a statement that fails is abandoned
// (with the rest of any routine it called) and the run goes on with the next.
#pragma once

#include <functional>
#include <string>

#include "InstallFailures.h"

class StepRunner {
  public:
    explicit StepRunner(InstallFailures& failures) : failures_(failures) {}

    // A statement whose failure is expected or harmless (a folder that is
    // already there, a status update). Returns whether it completed.
    bool Run(const std::function<void()>& statement);
    // A statement whose failure the user must know of: it is listed.
    bool Run(FailureKind kind, const std::string& item, const std::function<void()>& statement);
    // Lists a failure found without an error being raised.
    void Record(FailureKind kind, const std::string& item, const std::string& reason);

  private:
    InstallFailures& failures_;
};

// What the contract suite needs from the layer it runs against: the machine
// under test plus out-of-band access to its files, so a test can set up and
// check state without going through the operations it is testing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contract/PixelSurfaces.h"
#include "platform/Machine.h"

class ContractEnv {
  public:
    virtual ~ContractEnv() = default;

    virtual platform::Machine& Machine() = 0;
    // Reads back what is drawn on the machine's device contexts.
    virtual PixelSurfaces& Surfaces() = 0;
    // A fresh, empty folder for one test, as a Windows path without a trailing
    // backslash (for example C:\contract\7).
    virtual std::string Scratch() = 0;
    // Whether paths of MAX_PATH characters or more (folders from 249) are
    // refused as Windows refuses them in its ANSI functions; Wine takes them.
    virtual bool RefusesLongAnsiPaths() = 0;
    // Hands over what the forms' handlers let escape since this environment
    // was made or last asked, oldest first.
    virtual std::vector<std::string> TakeCaughtHandlerErrors() = 0;

    virtual void WriteFile(const std::string& path, const std::string& bytes) = 0;
    // Throws std::runtime_error when the file cannot be read.
    virtual std::string ReadFile(const std::string& path) = 0;
    virtual void MakeFolder(const std::string& path) = 0;
    virtual void SetReadOnly(const std::string& path, bool readOnly) = 0;
    virtual void SetHidden(const std::string& path, bool hidden) = 0;
    virtual void SetSystem(const std::string& path, bool system) = 0;
    // A file held open by another process, as a program using it holds it
    // (reading shared, no delete sharing), so it cannot be replaced or deleted.
    virtual void SetInUse(const std::string& path, bool inUse) = 0;
    // Writes a program file with a version record; returns the version it holds.
    virtual platform::FileVersion WriteVersionedFile(const std::string& path) = 0;
    // The path with its last name in the 8.3 form the file system has for it
    // (on the simulated machine, one it is given here). Throws
    // std::runtime_error when there is none that differs from the long name.
    virtual std::string ShortForm(const std::string& path) = 0;
};

// Defined once per layer: tests/contract/sim and tests/contract/win32.
std::unique_ptr<ContractEnv> MakeContractEnv();

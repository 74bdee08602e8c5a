// A whole simulated Windows machine: every service of the platform layer over
// one host folder, set up as a fresh Windows installation.
#pragma once

#include <filesystem>

#include "Faults.h"
#include "HeadlessToolkit.h"
#include "SimDialogs.h"
#include "SimFileSystem.h"
#include "SimGdi.h"
#include "SimProgram.h"
#include "SimRegistry.h"
#include "SimScriptHost.h"
#include "SimShell.h"
#include "platform/Machine.h"

namespace platform::sim {

class SimMachine {
  public:
    static constexpr const char* kProgramFiles = "C:\\Program Files";
    static constexpr const char* kSystemFolder = "C:\\Windows\\system32";
    static constexpr const char* kCurrentVersionKey =
        "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

    // In a fresh temporary host folder, removed again with the machine.
    SimMachine();
    // In `hostRoot`, which is left in place.
    explicit SimMachine(std::filesystem::path hostRoot);
    ~SimMachine();
    SimMachine(const SimMachine&) = delete;
    SimMachine& operator=(const SimMachine&) = delete;

    platform::Machine& Machine() { return machine_; }
    Faults& GetFaults() { return faults_; }
    SimFileSystem& Files() { return files_; }
    SimDialogs& Dialogs() { return dialogs_; }
    SimRegistry& Registry() { return registry_; }
    SimShell& Shell() { return shell_; }
    SimScriptHost& ScriptHost() { return scriptHost_; }
    SimProgram& Program() { return program_; }
    SimGdi& Gdi() { return gdi_; }
    HeadlessToolkit& Toolkit() { return toolkit_; }

  private:
    SimMachine(std::filesystem::path hostRoot, bool ownsHostRoot);

    std::filesystem::path hostRoot_;
    bool ownsHostRoot_;
    Faults faults_;
    SimFileSystem files_;
    SimDialogs dialogs_;
    SimRegistry registry_;
    SimShell shell_;
    SimScriptHost scriptHost_;
    SimProgram program_;
    SimGdi gdi_;
    HeadlessToolkit toolkit_;
    platform::Machine machine_;
};

}  // namespace platform::sim

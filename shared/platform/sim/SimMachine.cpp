// Putting the simulated services together and setting up a fresh machine.
#include "SimMachine.h"

#include <random>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace platform::sim {
namespace {

// A memory-backed folder when the host has one: removing folders on disk
// costs more than the rest of a short test.
fs::path TemporaryBase() {
    std::error_code ec;
    const fs::path memory = "/dev/shm";
    return fs::is_directory(memory, ec) ? memory : fs::temp_directory_path();
}

fs::path FreshTemporaryFolder() {
    const fs::path base = TemporaryBase();
    std::random_device random;
    for (;;) {
        const fs::path candidate = base / ("simmachine-" + std::to_string(random()));
        if (fs::create_directory(candidate)) return candidate;
    }
}

}  // namespace

SimMachine::SimMachine() : SimMachine(FreshTemporaryFolder(), true) {}

SimMachine::SimMachine(fs::path hostRoot) : SimMachine(std::move(hostRoot), false) {}

SimMachine::SimMachine(fs::path hostRoot, bool ownsHostRoot)
    : hostRoot_(std::move(hostRoot)),
      ownsHostRoot_(ownsHostRoot),
      files_(hostRoot_, faults_),
      dialogs_(faults_),
      registry_(faults_),
      shell_(files_, faults_),
      scriptHost_(files_, faults_),
      toolkit_(files_, gdi_, dialogs_),
      machine_{files_, dialogs_, registry_, shell_, scriptHost_, program_, gdi_, toolkit_} {
    files_.MakeFolders(kProgramFiles);
    files_.MakeFolders(kSystemFolder);
    registry_.SetStringValue(kHkeyLocalMachine, kCurrentVersionKey, "ProgramFilesDir",
                             kProgramFiles);
}

SimMachine::~SimMachine() {
    if (ownsHostRoot_) {
        std::error_code ignored;
        fs::remove_all(hostRoot_, ignored);
    }
}

}  // namespace platform::sim

// The simulated machine as a whole: what a fresh one holds, and ending the program.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sim/SimMachine.h"

namespace {

using namespace platform;

// Builds a simulated machine in each test and checks both ends of its life: the registry value and
// folders it starts with, and what remains after it is destroyed or its program ends.
TEST(SimMachine, FreshMachineHasProgramFilesAndTheSystemFolder) {
    sim::SimMachine machine;
    EXPECT_EQ(
        machine.Registry().StringValue(
            kHkeyLocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir"),
        "C:\\Program Files");
    for (const char* folder : {"C:\\Program Files", "C:\\Windows\\System32",
                               "C:\\Users\\user\\Desktop", "C:\\Users\\user\\Start Menu"}) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(machine.Files().Inspect(folder).isFolder);
    }
}

TEST(SimMachine, TemporaryHostFolderGoesWithTheMachine) {
    std::filesystem::path host;
    {
        sim::SimMachine machine;
        // Copied out, because the machine is gone when the path is checked.
        host = machine.Files().HostRoot();
        machine.Files().WriteFile("C:\\file", "x");
        // Read-only entries must not stop the destructor from clearing the host folder.
        machine.Files().SetReadOnly("C:\\file", true);
        EXPECT_TRUE(std::filesystem::exists(host));
    }
    EXPECT_FALSE(std::filesystem::exists(host));
}

TEST(SimMachine, EndProgramIsRecordedAndUnwinds) {
    sim::SimMachine machine;
    EXPECT_FALSE(machine.Program().Ended());
    // EndProgram leaves by an exception, and the record of it stays after the catch.
    EXPECT_THROW(machine.Machine().program.EndProgram(), ProgramEnded);
    EXPECT_TRUE(machine.Program().Ended());
}

}  // namespace

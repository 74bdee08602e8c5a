// A user who may change the installation folder swaps one of its folders for a
// junction while the elevated uninstaller runs: nothing beyond the junction
// may go. The control runs the same removal through folders that follow paths,
// as a run that deletes by path does, and must delete through the junction.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ForwardingFileSystem.h"
#include "RemoveInstallation.h"
#include "UninstallTestMachine.h"
#include "contract/ErrorOf.h"

namespace {

using namespace uninstalltest;
using platform::sim::FaultRule;

// A folder that is only its path: every operation looks its names up again.
struct PathFolder : FolderHandle {
    PathFolder(FileSystem& files, sim::Faults& faults, std::string path)
        : files(files), faults(faults), path(std::move(path)) {}
    std::unique_ptr<FolderHandle> OpenFolder(const std::string& name) override {
        return Open(files, faults, path + "\\" + name);
    }
    void DeleteFiles(const std::string& pattern) override {
        files.DeleteFiles(path + "\\" + pattern);
    }
    void RemoveFolder(const std::string& name) override { files.RemoveFolder(path + "\\" + name); }
    // Recorded as the held open is, so that the same rules meet it.
    static std::unique_ptr<FolderHandle> Open(FileSystem& files, sim::Faults& faults,
                                              const std::string& path) {
        faults.ThrowIfFailing("OpenFolder", path);
        return std::make_unique<PathFolder>(files, faults, path);
    }
    FileSystem& files;
    sim::Faults& faults;
    std::string path;
};

// The simulated file system with folders that follow paths.
struct FollowingPaths : platform::ForwardingFileSystem {
    FollowingPaths(FileSystem& inner, sim::Faults& faults)
        : ForwardingFileSystem(inner), faults(faults) {}
    std::unique_ptr<FolderHandle> OpenFolder(const std::string& path) override {
        return PathFolder::Open(inner, faults, path);
    }
    sim::Faults& faults;
};

TEST(UninstallSwap, AFolderSwappedForAJunctionDuringTheRunDeletesNothingBeyondIt) {
    const std::string outside = kDocuments + "\\Elsewhere";
    const struct {
        const char* what;
        std::string swapped;  // below the installation folder; "" is the folder itself
        std::string kind;     // the call the swap comes just before
        std::string call;     // its path, below the installation folder
        bool refused;         // the held folder cannot be swapped then
    } cases[] = {
        {"a sub-folder, after it was looked at", "\\My Gigs", "OpenFolder", "\\My Gigs", false},
        {"a sub-folder, once it is open", "\\My Gigs", "DeleteFiles", "\\My Gigs\\*.*", true},
        {"the installation folder, after it was looked at", "", "OpenFolder", "", false},
        {"the installation folder, once it is open", "", "DeleteFiles", "\\*.*", true},
    };
    for (const auto& c : cases) {
        for (const bool followsPaths : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (followsPaths ? ", following paths" : ""));
            SimMachine machine;
            const std::string b = Install(machine, SimMachine::kProgramFiles);
            machine.Files().MakeFolders(outside);
            machine.Files().WriteFile(outside + "\\Friday.gig", "the user's own gig");
            machine.Files().WriteFile(outside + "\\sb360.exe", "another program");
            bool swapTried = false;
            std::optional<platform::ErrorKind> swapError;
            machine.GetFaults().Add(FaultRule::Of(c.kind).OnExactPath(b + c.call).Before([&] {
                swapTried = true;
                swapError = ErrorOf([&] { machine.Files().SwapForLink(b + c.swapped, outside); });
            }));
            const auto before = Snapshot(machine);

            FollowingPaths following(machine.Files(), machine.GetFaults());
            FileSystem& files =
                followsPaths ? static_cast<FileSystem&>(following) : machine.Files();
            RemoveInstallation(files, b);

            ASSERT_TRUE(swapTried);
            EXPECT_EQ(swapError.has_value(), c.refused && !followsPaths);
            const bool outsideKept = machine.Files().Inspect(outside + "\\Friday.gig").exists &&
                                     machine.Files().Inspect(outside + "\\sb360.exe").exists;
            EXPECT_EQ(outsideKept, !followsPaths);
            if (followsPaths) continue;
            const auto after = Snapshot(machine);
            for (const auto& path : Changed(before, after)) {
                EXPECT_EQ(path.rfind(Relative(machine, b), 0), 0u) << path;
            }
            EXPECT_EQ(Changed(after, before), std::vector<std::string>{});
        }
    }
}

}  // namespace

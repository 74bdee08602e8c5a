// Copies cut off by a full disk during the install run: each target is left as
// it was before, the failure is listed, and no temporary stays behind.
#include <gtest/gtest.h>

#include <optional>

#include "InstallTestMachine.h"

using namespace installtest;
using platform::sim::FaultRule;

namespace {

const std::string kSystemComponent = std::string(kSystem) + "\\msvbvm60.dll";

}  // namespace

TEST(InstallWholeCopies, ADiskFullAtAnyByteLeavesTheTargetAsItWas) {
    const struct {
        const char* what;
        std::string target;
        int nth;                         // the copy among those naming the target
        std::string newBytes;            // what the copy writes
        std::optional<std::string> old;  // the target before the run
        FailureKind listedAs;
        std::string listedItem;
    } cases[] = {
        {"a payload file over an earlier install", std::string(kInstallDir) + "\\sb360.exe", 1,
         PackageBytes("sb360.exe"), "an earlier sb360.exe", FailureKind::Copy,
         std::string(kInstallDir) + "\\sb360.exe"},
        {"a backup", kBackup + "\\msvbvm60.dll", 1, OriginalBytes("msvbvm60.dll"), std::nullopt,
         FailureKind::Backup, kSystemComponent},
        // The system file is first the source of its backup, then the target.
        {"a component in the system folder", kSystemComponent, 2, PackageBytes("msvbvm60.dll"),
         OriginalBytes("msvbvm60.dll"), FailureKind::Component, kSystemComponent},
    };
    for (const auto& c : cases) {
        const std::size_t size = c.newBytes.size();
        for (const std::size_t offset : {std::size_t{0}, std::size_t{1}, size / 2, size - 1}) {
            SCOPED_TRACE(std::string(c.what) + " at byte " + std::to_string(offset));
            InstallBench bench;
            if (c.old) {
                bench.sim.Files().MakeFolders(kInstallDir);
                bench.sim.Files().WriteFile(c.target, *c.old);
            }
            bench.sim.GetFaults().Add(
                FaultRule::Of("Copy").OnExactPath(c.target).OnNth(c.nth).DiskFullAfter(offset));

            bench.Run(kSamples | kShortcuts | kAssociation | kSystemInstall);

            if (c.old)
                EXPECT_EQ(bench.Read(c.target), *c.old);
            else
                EXPECT_FALSE(bench.Exists(c.target));
            EXPECT_EQ(bench.Temporaries(), std::set<std::string>{});
            // The original component is never lost, whichever copy failed.
            const std::string backup = kBackup + "\\msvbvm60.dll";
            EXPECT_TRUE(bench.Read(kSystemComponent) == OriginalBytes("msvbvm60.dll") ||
                        bench.Read(backup) == OriginalBytes("msvbvm60.dll"));
            const auto& failures = bench.form->Failures;
            ASSERT_EQ(failures.size(), 1u) << Describe(failures);
            EXPECT_EQ(failures[0].kind, c.listedAs);
            EXPECT_EQ(failures[0].item, c.listedItem);
            EXPECT_TRUE(bench.ReachedCompletionPage());
        }
    }
}

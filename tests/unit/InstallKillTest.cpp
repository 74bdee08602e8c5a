// The install run killed at each operation in turn, then run again: nothing
// is lost at any moment, and the second run ends as a clean install does. The
// power cut at each operation in turn: no original is lost with the cache.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "InstallTestMachine.h"

using namespace installtest;
using platform::sim::FaultRule;
using platform::sim::PowerCut;
using platform::sim::ProcessKilled;

namespace {

// Every component's original, byte for byte, in the system folder or its backup.
void ExpectOriginalsKept(InstallBench& bench) {
    for (const auto& component : layout::kComponents) {
        const std::string original = OriginalBytes(component.source);
        const std::string systemFile = std::string(kSystem) + "\\" + component.source;
        const std::string backup =
            std::string(kInstallDir) + "\\Backed up System Files\\" + component.target;
        const bool kept = bench.Read(systemFile) == original ||
                          (bench.Exists(backup) && bench.Read(backup) == original);
        EXPECT_TRUE(kept) << "original lost: " << systemFile;
    }
}

}  // namespace

// A copy is killed twice over: half written, and written whole but not yet
// in place. A leftover temporary is replaced and removed by the next copy to
// the same target, which the second run always makes.
TEST(InstallKill, KilledAtEachOperationThenRunAgainEndsAsACleanInstall) {
    InstallBench clean;
    clean.Run(kAllOptions);
    ASSERT_TRUE(clean.form->Failures.empty()) << Describe(clean.form->Failures);
    const auto cleanFiles = clean.LayoutBelow("C:\\");
    const auto cleanRegistry = clean.sim.Registry().Snapshot();
    const auto operations = clean.sim.GetFaults().Log();
    ASSERT_GT(operations.size(), 100u);

    std::map<std::string, int> seenOfKind;
    for (const auto& op : operations) {
        const int nth = ++seenOfKind[op.kind];
        // Keys are closed by destructors, which cannot be left by a throw; a
        // kill there is a kill before the next operation, which is walked.
        if (op.kind == "RegCloseKey") continue;
        std::vector<std::optional<std::uintmax_t>> cuts = {std::nullopt};
        if (op.kind == "Copy") cuts.push_back(std::numeric_limits<std::uintmax_t>::max());
        for (const auto& cut : cuts) {
            SCOPED_TRACE(op.kind + " #" + std::to_string(nth) + " " + op.path + " " +
                         op.secondPath + (cut ? " written whole" : ""));
            InstallBench bench;
            bench.sim.GetFaults().Add(FaultRule::Of(op.kind).OnNth(nth).Killing(cut));
            EXPECT_THROW(bench.Run(kAllOptions), ProcessKilled);
            ExpectOriginalsKept(bench);

            bench.sim.GetFaults().ClearRules();
            bench.Restart();
            bench.Run(kAllOptions);

            EXPECT_TRUE(bench.ReachedCompletionPage());
            EXPECT_TRUE(bench.form->Failures.empty()) << Describe(bench.form->Failures);
            EXPECT_EQ(bench.Temporaries(), std::set<std::string>{});
            EXPECT_EQ(bench.LayoutBelow("C:\\"), cleanFiles);
            EXPECT_EQ(bench.sim.Registry().Snapshot(), cleanRegistry);
            ExpectOriginalsKept(bench);
        }
    }
}

// A backup is on the disk before its original is replaced, and a component
// before the run goes on, so a power cut at any moment leaves each original in
// the system folder or in its backup, and each system file whole. What
// the run copied without a flush is lost (the control: the cut is real).
TEST(InstallPowerCut, CutAtEachOperationLosesNoOriginal) {
    InstallBench clean;
    clean.Run(kAllOptions);
    ASSERT_TRUE(clean.form->Failures.empty()) << Describe(clean.form->Failures);
    const auto operations = clean.sim.GetFaults().Log();

    std::map<std::string, int> seenOfKind;
    bool cutAtTheBackupMessage = false;
    for (const auto& op : operations) {
        const int nth = ++seenOfKind[op.kind];
        if (op.kind == "RegCloseKey") continue;
        SCOPED_TRACE(op.kind + " #" + std::to_string(nth) + " " + op.path + " " + op.secondPath);
        InstallBench bench;
        bench.sim.GetFaults().Add(FaultRule::Of(op.kind).OnNth(nth).CuttingPower());
        EXPECT_THROW(bench.Run(kAllOptions), PowerCut);
        ExpectOriginalsKept(bench);
        // A system file is the original or the whole component, never left
        // without its bytes for the next run to keep as found.
        for (const auto& component : layout::kComponents) {
            const std::string systemFile = std::string(kSystem) + "\\" + component.source;
            const std::string now = bench.Read(systemFile);
            EXPECT_TRUE(now == OriginalBytes(component.source) ||
                        now == PackageBytes(component.source))
                << systemFile << " holds " << now.size() << " other bytes";
        }
        if (op.kind == "MsgBox" && op.secondPath == "Backup") {
            cutAtTheBackupMessage = true;
            const std::string program = std::string(kInstallDir) + "\\" + layout::kProgram;
            EXPECT_EQ(bench.Read(program),
                      std::string(PackageBytes(layout::kProgram).size(), '\0'));
        }
    }
    EXPECT_TRUE(cutAtTheBackupMessage);
}

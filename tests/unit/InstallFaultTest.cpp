// Fault injection at each operation of a full install in turn: the run always
// reaches its end, never replaces a system file it has not backed up, and
// lists what failed.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "InstallTestMachine.h"
#include "platform/CaseInsensitive.h"

using namespace installtest;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string FileName(const std::string& path) {
    return path.substr(path.find_last_of('\\') + 1);
}

// The failure a copy must be listed under: its target, the system file whose
// backup failed, or the uninstaller by name.
bool ListsCopy(const InstallFailure& failure, const platform::sim::OperationCall& copy) {
    if (failure.kind == FailureKind::Backup) return failure.item == copy.path;
    if (failure.kind == FailureKind::Uninstaller)
        return FileName(copy.secondPath) == layout::kUninstaller;
    return failure.item == copy.secondPath;
}

// A failed comparison only makes the run back up a file it could have
// trusted, or leave a system file as it is; a key that will not close and a
// missed change notice lose nothing the user must hear of. The Backup box is
// answered whether or not it shows.
const std::set<std::string> kNothingToName = {
    "SameContent", "VersionOf", "IsProtected", "RegCloseKey", "NotifyAssociationsChanged",
    "MsgBox"};
const std::set<std::string> kRegistryWrites = {"RegOpenKeyExA", "RegCreateKeyExA",
                                               "RegSetValueExA"};

}  // namespace

TEST(InstallFaults, EachOperationFailingInTurn) {
    std::vector<platform::sim::OperationCall> operations;
    {
        InstallBench clean;
        clean.Run(kAllOptions);
        ASSERT_TRUE(clean.form->Failures.empty());
        // Every operation the run makes; a failing property set abandons its
        // shortcut as a failing save does.
        for (const auto& call : clean.sim.GetFaults().Log()) operations.push_back(call);
    }
    ASSERT_GT(operations.size(), 70u);

    std::map<std::string, int> seenOfKind;
    for (const auto& op : operations) {
        const int nth = ++seenOfKind[op.kind];
        SCOPED_TRACE(op.kind + " #" + std::to_string(nth) + " " + op.path + " " + op.secondPath);
        InstallBench bench;
        bench.sim.GetFaults().Add(platform::sim::FaultRule::Of(op.kind).OnNth(nth));
        bench.Run(kAllOptions);
        const auto& failures = bench.form->Failures;

        EXPECT_TRUE(bench.ReachedCompletionPage());
        EXPECT_EQ(bench.recorder.statuses.back().step, 85);
        for (const auto& component : layout::kComponents) {
            const std::string systemFile = std::string(kSystem) + "\\" + component.source;
            if (bench.Read(systemFile) != PackageBytes(component.source)) continue;
            EXPECT_EQ(bench.Read(std::string(kInstallDir) + "\\Backed up System Files\\" +
                                 component.target),
                      OriginalBytes(component.source))
                << "replaced without a backup: " << systemFile;
        }

        if (kNothingToName.count(op.kind)) {
            EXPECT_TRUE(failures.empty()) << Describe(failures);
        } else if (kRegistryWrites.count(op.kind)) {
            ASSERT_EQ(failures.size(), 1u) << Describe(failures);
            EXPECT_EQ(failures[0].kind, FailureKind::Association);
        } else if (op.kind == "Copy") {
            ASSERT_EQ(failures.size(), 1u) << Describe(failures);
            EXPECT_TRUE(ListsCopy(failures[0], op)) << Describe(failures);
        } else if (op.kind == "Flush") {
            // Backups and the components put into the system folder are
            // flushed: a backup's system file, left as it was, or the
            // component not installed is named.
            ASSERT_EQ(failures.size(), 1u) << Describe(failures);
            const bool backup = failures[0].kind == FailureKind::Backup;
            EXPECT_TRUE(backup || failures[0].kind == FailureKind::Component);
            const std::string target = backup ? std::string(kInstallDir) +
                                                    "\\Backed up System Files\\" +
                                                    FileName(failures[0].item)
                                              : failures[0].item;
            EXPECT_TRUE(platform::SameName(platform::CopyTemporaryFor(target), op.path)) << op.path;
        } else if (op.kind == "LongPath") {
            // The backup folder cannot be told apart from the system folder,
            // so no system file is replaced.
            ASSERT_EQ(failures.size(), layout::kComponents.size()) << Describe(failures);
            for (const auto& failure : failures) EXPECT_EQ(failure.kind, FailureKind::Backup);
        } else if (op.kind == "MakeDirectory") {
            EXPECT_FALSE(failures.empty()) << "nothing listed after failing " << op.path;
        } else {
            ASSERT_EQ(failures.size(), 1u) << Describe(failures);
            EXPECT_EQ(failures[0].kind, FailureKind::Shortcut);
            // A special folder not found leaves no path to look at.
            if (op.kind != "CreateObject" && op.kind.rfind("SH", 0) != 0) {
                EXPECT_TRUE(Contains(failures[0].item, FileName(op.path))) << failures[0].item;
                EXPECT_FALSE(bench.Exists(op.path));
            }
        }
    }
}

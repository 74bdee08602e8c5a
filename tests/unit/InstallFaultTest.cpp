// Fault injection at each operation of a full install in turn: the run always
// reaches its end, never replaces a system file it has not backed up, and
// lists what failed.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "InstallTestMachine.h"

using namespace installtest;

namespace {

constexpr int kAllOptions = kSamples | kShortcuts | kAssociation | kSystemInstall;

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

}  // namespace

TEST(InstallFaults, EachOperationFailingInTurn) {
    std::vector<platform::sim::OperationCall> operations;
    {
        InstallBench clean;
        clean.Run(kAllOptions);
        ASSERT_TRUE(clean.form->Failures.empty());
        // A failing property set abandons its shortcut as a failing save does.
        const std::set<std::string> kinds = {
            "Copy",           "MakeDirectory",  "CreateObject",
            "CreateShortcut", "SetDescription", "SetIconLocation",
            "SetTargetPath",  "SetWindowStyle", "SetWorkingDirectory",
            "Save",           "MsgBox"};
        for (const auto& call : clean.sim.GetFaults().Log())
            if (kinds.count(call.kind)) operations.push_back(call);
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

        if (op.kind == "Copy") {
            ASSERT_EQ(failures.size(), 1u) << Describe(failures);
            EXPECT_TRUE(ListsCopy(failures[0], op)) << Describe(failures);
        } else if (op.kind == "MakeDirectory") {
            EXPECT_FALSE(failures.empty()) << "nothing listed after failing " << op.path;
        } else if (op.kind == "MsgBox") {
            EXPECT_TRUE(failures.empty()) << Describe(failures);
        } else {
            ASSERT_EQ(failures.size(), 1u) << Describe(failures);
            EXPECT_EQ(failures[0].kind, FailureKind::Shortcut);
            if (op.kind != "CreateObject") {
                EXPECT_TRUE(Contains(failures[0].item, FileName(op.path))) << failures[0].item;
                EXPECT_FALSE(bench.Exists(op.path));
            }
        }
    }
}

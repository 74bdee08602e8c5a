// Fault injection on the simulated machine: choosing the failing call by kind,
// path and count, and the call record tests use to walk every operation.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SkipOnError.h"
#include "contract/ErrorOf.h"
#include "platform/sim/SimMachine.h"

namespace {

using platform::ErrorKind;
using platform::sim::FaultRule;
using platform::sim::Faults;

// Which of a fixed sequence of calls fail under one rule.
std::vector<int> FailingCalls(const FaultRule& rule) {
    // The results are indices into this list. The third call spells its source with a capital B
    // and its target with a small one, so that the cases can show that letter case is ignored.
    const struct {
        const char* kind;
        const char* path;
        const char* second;
    } calls[] = {
        {"Copy", "C:\\pkg\\a.txt", "C:\\dest\\a.txt"},
        {"MakeDirectory", "C:\\dest\\Lessons", ""},
        {"Copy", "C:\\pkg\\B.txt", "C:\\dest\\b.txt"},
        {"Copy", "C:\\pkg\\c.txt", "C:\\dest\\c.txt"},
    };
    // A new object for each rule, so that counting starts from zero.
    Faults faults;
    faults.Add(rule);
    std::vector<int> failing;
    for (int i = 0; i < 4; ++i) {
        // Check only reports whether the call is to fail; raising an error or returning a code is
        // left to the operation that asks.
        if (faults.Check(calls[i].kind, calls[i].path, calls[i].second)) failing.push_back(i);
    }
    return failing;
}

TEST(SimFaults, RulesChooseCallsByKindPathAndCount) {
    // A count covers only the calls that meet the rule's other conditions, and starts at 1. For
    // the third Copy on "dest" the matches are calls 0, 2 and 3, so call 3 fails; the
    // MakeDirectory at 1 has "dest" in its path but is of another kind and is not counted.
    const struct {
        const char* name;
        FaultRule rule;
        std::vector<int> failing;
    } cases[] = {
        {"every call of a kind", FaultRule::Of("Copy"), {0, 2, 3}},
        {"any kind", FaultRule(), {0, 1, 2, 3}},
        {"path part, either path, any case", FaultRule().OnPath("b.TXT"), {2}},
        {"path part of the second path", FaultRule().OnPath("dest\\c"), {3}},
        {"exact path", FaultRule().OnExactPath("c:\\pkg\\b.txt"), {2}},
        {"exact path does not take a part", FaultRule().OnExactPath("b.txt"), {}},
        {"n-th call of a kind", FaultRule::Of("Copy").OnNth(2), {2}},
        {"n-th of any kind", FaultRule().OnNth(2), {1}},
        {"n-th among path matches", FaultRule::Of("Copy").OnPath("dest").OnNth(3), {3}},
        {"n past the last call", FaultRule::Of("MakeDirectory").OnNth(2), {}},
        {"unknown kind", FaultRule::Of("RemoveFolder"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FailingCalls(c.rule), c.failing);
    }
}

TEST(SimFaults, RecordsEveryCallAndCountsPerKind) {
    Faults faults;
    // This call is told to fail and must still appear in the log and the counts.
    faults.Add(FaultRule::Of("MakeDirectory"));
    faults.Check("Copy", "C:\\a", "C:\\b");
    faults.Check("MakeDirectory", "C:\\d");
    faults.Check("Copy", "C:\\c", "C:\\e");
    ASSERT_EQ(faults.Log().size(), 3u);
    EXPECT_EQ(faults.Log()[0].path, "C:\\a");
    EXPECT_EQ(faults.Log()[0].secondPath, "C:\\b");
    EXPECT_EQ(faults.Log()[1].kind, "MakeDirectory");
    EXPECT_EQ(faults.Count("Copy"), 2);
    EXPECT_EQ(faults.Count(), 3);
    // The counts go back to zero together with the log.
    faults.ClearLog();
    EXPECT_EQ(faults.Count(), 0);
}

TEST(SimFaults, ThrowingOperationsRaiseTheRulesErrorAndChangeNothing) {
    platform::sim::SimMachine machine;
    auto& files = machine.Files();
    files.WriteFile("C:\\a.txt", "a");
    machine.GetFaults().Add(FaultRule::Of("Copy").Throwing(ErrorKind::AccessDenied));
    // Names no error, so the operation raises the default kind, Other. The path part lets "first"
    // through and stops "second".
    machine.GetFaults().Add(FaultRule::Of("MakeDirectory").OnPath("second"));

    EXPECT_EQ(ErrorOf([&] { files.Copy("C:\\a.txt", "C:\\b.txt"); }), ErrorKind::AccessDenied);
    EXPECT_FALSE(files.Inspect("C:\\b.txt").exists);
    files.MakeDirectory("C:\\first");
    EXPECT_EQ(ErrorOf([&] { files.MakeDirectory("C:\\second"); }), ErrorKind::Other);
    EXPECT_FALSE(files.Inspect("C:\\second").exists);

    // With the rules gone the same copy succeeds, which shows that the failed one left the source
    // intact.
    machine.GetFaults().ClearRules();
    files.Copy("C:\\a.txt", "C:\\b.txt");
    EXPECT_EQ(files.ReadFile("C:\\b.txt"), "a");
}

// A kill ends operations that throw and operations that return codes alike,
// with nothing done, and no step runner takes it for a failure.
TEST(SimFaults, AKillEndsAnyOperationAsAnEndedProgram) {
    platform::sim::SimMachine machine;
    machine.Files().WriteFile("C:\\a.txt", "a");
    // The registry call reports its errors as return codes, so its kill must throw where an
    // ordinary failure would not. No answer is scripted for the message box: the kill has to
    // strike before the dialogs look for one, or they would throw a logic error instead.
    const struct {
        const char* kind;
        std::function<void()> call;
    } cases[] = {
        {"MakeDirectory", [&] { machine.Files().MakeDirectory("C:\\made"); }},
        {"MsgBox", [&] { machine.Dialogs().MsgBox("text", 0, "title"); }},
        {"RegCreateKeyExA",
         [&] {
             platform::RegKey key = 0;
             machine.Registry().RegCreateKeyExA(platform::kHkeyCurrentUser, "Software\\Made", 0, 0,
                                                key);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Keeps a single rule in force, the one for the case at hand.
        machine.GetFaults().ClearRules();
        machine.GetFaults().Add(FaultRule::Of(c.kind).Killing());
        // The call goes through the step runner on purpose: the end of the program must pass
        // through it and not be skipped like a failed step.
        EXPECT_THROW(SkipOnError(c.call), platform::ProgramEnded);
    }
    // Checked once after the loop, since all three operations ran on the same machine and none may
    // have left a trace.
    EXPECT_FALSE(machine.Files().Inspect("C:\\made").exists);
    EXPECT_TRUE(machine.Dialogs().MessageBoxes().empty());
    EXPECT_FALSE(machine.Registry().KeyExists(platform::kHkeyCurrentUser, "Software\\Made"));
}

// The walk a test of a failure-tolerant run makes: count the run's calls once,
// then fail each in turn and check that the others still happen.
TEST(SimFaults, FailingEachCallInTurnLeavesTheOthersDone) {
    // The error is caught inside the loop, so one failed folder does not keep the later ones from
    // being tried.
    const auto run = [](platform::FileSystem& files) {
        for (const char* name : {"one", "two", "three"}) {
            try {
                files.MakeDirectory(std::string("C:\\") + name);
            } catch (const platform::PlatformError&) {
            }
        }
    };
    // The counting run has no rules and a machine of its own, which is gone before the failing
    // runs begin.
    int calls = 0;
    {
        platform::sim::SimMachine machine;
        run(machine.Machine().files);
        calls = machine.GetFaults().Count();
    }
    // The expected list below has three entries and is indexed by n - 1, so a different count must
    // stop the test here.
    ASSERT_EQ(calls, 3);
    for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE(n);
        // A new machine for each round, so that neither folders nor counts carry over from the one
        // before.
        platform::sim::SimMachine machine;
        // Without a kind or path the rule counts every call, so n walks through the whole run.
        machine.GetFaults().Add(FaultRule().OnNth(n));
        run(machine.Machine().files);
        std::vector<bool> made;
        for (const char* name : {"C:\\one", "C:\\two", "C:\\three"}) {
            made.push_back(machine.Files().Inspect(name).exists);
        }
        // For n = 2 this gives true, false, true: only the folder whose call failed is missing.
        std::vector<bool> expected(3, true);
        expected[n - 1] = false;
        EXPECT_EQ(made, expected);
    }
}

}  // namespace

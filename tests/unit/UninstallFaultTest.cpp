// Fault injection at each operation of a full uninstall in turn: the run
// always ends, touches nothing outside the installation folder and the
// shortcuts, and names everything it left.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "UninstallTestMachine.h"
#include "platform/CaseInsensitive.h"

namespace {

using namespace uninstalltest;
using platform::sim::FaultRule;

// A snapshot key ("C/Program Files/x") as the user reads it ("C:\Program Files\x").
std::string WindowsPath(const std::string& key) {
    std::string path = key.substr(0, 1) + ":\\" + (key.size() > 2 ? key.substr(2) : "");
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// The lines of the final message below its header, without the note on
// folders that hold other files, in lower case.
std::set<std::string> NamedIn(const std::string& message) {
    std::set<std::string> named;
    std::istringstream lines(message);
    std::string line;
    while (std::getline(lines, line)) {
        const auto note = line.find(" (holds other files)");
        if (note != std::string::npos) line.erase(note);
        named.insert(platform::Lower(line));
    }
    return named;
}

std::string Parent(const std::string& path) {
    return path.substr(0, path.find_last_of('\\'));
}

}  // namespace

TEST(UninstallFaults, EachOperationFailingInTurn) {
    std::vector<platform::sim::OperationCall> operations;
    {
        SimMachine clean;
        Install(clean, SimMachine::kProgramFiles);
        clean.GetFaults().ClearLog();
        EXPECT_EQ(Final(Uninstall(clean, SimMachine::kProgramFiles)), kCompleteBox);
        operations = clean.GetFaults().Log();
    }
    ASSERT_GT(operations.size(), 20u);

    std::map<std::string, int> seenOfKind;
    for (const auto& op : operations) {
        const int nth = ++seenOfKind[op.kind];
        SCOPED_TRACE(op.kind + " #" + std::to_string(nth) + " " + op.path);
        SimMachine machine;
        const std::string b = Install(machine, SimMachine::kProgramFiles);
        const std::string shortcuts[] = {kDesktopLink, kStartLink, kUninstallLink};
        const auto before = Snapshot(machine);
        machine.Files().SetOwnFolder(SimMachine::kProgramFiles);
        machine.Dialogs().AnswerMsgBox(platform::kIdYes);
        machine.Dialogs().AnswerMsgBox(platform::kIdOk);
        machine.GetFaults().Add(FaultRule::Of(op.kind).OnNth(nth));
        UninstallMachine uninstall = UninstallPart(machine.Machine());

        EXPECT_THROW(RunUninstall(uninstall), platform::ProgramEnded);

        const auto after = Snapshot(machine);
        EXPECT_EQ(Changed(after, before), std::vector<std::string>{});
        for (const auto& key : Changed(before, after)) {
            bool ours = platform::SameName(WindowsPath(key).substr(0, b.size()), b);
            for (const auto& link : shortcuts)
                ours = ours || platform::SameName(WindowsPath(key), link);
            EXPECT_TRUE(ours) << key;
        }

        const auto boxes = machine.Dialogs().MessageBoxes();
        const bool asked = !(op.kind == "MsgBox" && nth == 1);
        if (!asked) {
            EXPECT_EQ(after, before);
            continue;
        }
        // The final message itself failing leaves nothing to read.
        if (boxes.size() < 2) {
            EXPECT_EQ(op.kind, "MsgBox");
            continue;
        }
        const auto named = NamedIn(boxes[1].text);
        EXPECT_EQ(boxes[1].style, named.size() > 1 ? 48 : 64) << boxes[1].text;
        for (const auto& [key, bytes] : after) {
            const std::string path = WindowsPath(key);
            if (!platform::SameName(path.substr(0, b.size()), b)) continue;
            const bool inUnlistedFolder =
                op.kind == "ListFolder" && platform::SameName(Parent(path), op.path);
            EXPECT_TRUE(named.count(platform::Lower(path)) || inUnlistedFolder)
                << path << " left unnamed in:\n"
                << boxes[1].text;
        }
        // A shortcut whose folder cannot be found has no path to name.
        if (op.kind.rfind("SH", 0) == 0) continue;
        for (const auto& link : shortcuts) {
            if (machine.Files().Inspect(link).exists) {
                EXPECT_TRUE(named.count(platform::Lower(link))) << link << " left unnamed";
            }
        }
    }
}

// Matching calls against the armed fault rules, and the call record.
#include "Faults.h"

#include <algorithm>
#include <utility>

#include "CaseInsensitive.h"

namespace platform::sim {
namespace {

// Decides what happens to each call a simulated service reports. Match logs the call, counts it
// against the armed rules, runs their actions and carries out a power cut; Check adds the kill,
// and ThrowIfFailing turns any remaining failure into a PlatformError. The FaultRule builders
// return changed copies, so a chain leaves the rule it started from as it was.
bool PathMatches(const FaultRule& rule, const std::string& path) {
    if (path.empty()) return false;
    const std::string wanted = Lower(rule.path);
    const std::string actual = Lower(path);
    return rule.exactPath ? actual == wanted : actual.find(wanted) != std::string::npos;
}

// The kind must match in case, unlike the path. Either path is enough, so a rule on a file name
// catches a copy from it as well as one to it.
bool Matches(const FaultRule& rule, const OperationCall& call) {
    if (!rule.kind.empty() && rule.kind != call.kind) return false;
    if (rule.path.empty()) return true;
    return PathMatches(rule, call.path) || PathMatches(rule, call.secondPath);
}

}  // namespace

FaultRule FaultRule::Of(std::string kind) {
    FaultRule rule;
    rule.kind = std::move(kind);
    return rule;
}

FaultRule FaultRule::OnPath(std::string part) const {
    FaultRule rule = *this;
    rule.path = std::move(part);
    rule.exactPath = false;
    return rule;
}

FaultRule FaultRule::OnExactPath(std::string whole) const {
    FaultRule rule = *this;
    rule.path = std::move(whole);
    rule.exactPath = true;
    return rule;
}

FaultRule FaultRule::OnNth(int n) const {
    FaultRule rule = *this;
    rule.nth = n;
    return rule;
}

FaultRule FaultRule::Throwing(ErrorKind kind) const {
    FaultRule rule = *this;
    rule.error = kind;
    return rule;
}

FaultRule FaultRule::Returning(long result) const {
    FaultRule rule = *this;
    rule.code = result;
    return rule;
}

// Sets the same two fields as Killing, so the later of the two in a chain decides.
FaultRule FaultRule::DiskFullAfter(std::uintmax_t bytes) const {
    FaultRule rule = *this;
    rule.afterBytes = bytes;
    rule.kill = false;
    return rule;
}

FaultRule FaultRule::Killing(std::optional<std::uintmax_t> bytesWritten) const {
    FaultRule rule = *this;
    rule.afterBytes = bytesWritten;
    rule.kill = true;
    return rule;
}

FaultRule FaultRule::CuttingPower() const {
    FaultRule rule = *this;
    rule.powerCut = true;
    return rule;
}

FaultRule FaultRule::Before(std::function<void()> action) const {
    FaultRule rule = *this;
    rule.before = std::move(action);
    return rule;
}

// Losses add up and stay registered when ClearRules empties the rules.
void Faults::OnPowerCut(std::function<void()> loseUnflushed) {
    powerCutLosses_.push_back(std::move(loseUnflushed));
}

// Counting starts at 0 here, so nth ignores calls logged before the rule was armed.
void Faults::Add(FaultRule rule) {
    rules_.push_back({std::move(rule), 0});
}

void Faults::ClearRules() {
    rules_.clear();
}

std::optional<FaultRule> Faults::Match(const std::string& kind, const std::string& path,
                                       const std::string& secondPath) {
    // Logged before any rule is applied, so calls that fail or kill the process are counted too.
    log_.push_back({kind, path, secondPath});
    // Both hold copies, because an action may change rules_ while they are still needed.
    std::optional<FaultRule> failing;
    std::vector<std::function<void()>> actions;
    // Every matching rule counts the call, so a rule's n-th stays the n-th even
    // when another rule fails an earlier one.
    for (auto& armed : rules_) {
        if (!Matches(armed.rule, log_.back())) continue;
        ++armed.seen;
        // With nth 2, the first match only raises seen to 1, the second applies and the third is
        // passed over.
        if (armed.rule.nth != 0 && armed.rule.nth != armed.seen) continue;
        // A rule with an action never fails the call itself. Among the others, the one added first
        // wins.
        if (armed.rule.before)
            actions.push_back(armed.rule.before);
        else if (!failing)
            failing = armed.rule;
    }
    // Run once the rules are counted: an action may arm or clear rules.
    for (const auto& action : actions) action();
    // Only the winning rule can cut the power; the losses run before the exception unwinds the
    // caller.
    if (failing && failing->powerCut) {
        for (const auto& lose : powerCutLosses_) lose();
        throw PowerCut{};
    }
    return failing;
}

std::optional<FaultRule> Faults::Check(const std::string& kind, const std::string& path,
                                       const std::string& secondPath) {
    auto rule = Match(kind, path, secondPath);
    if (rule && rule->kill) throw ProcessKilled{};
    return rule;
}

void Faults::ThrowIfFailing(const std::string& kind, const std::string& path,
                            const std::string& secondPath) {
    if (auto rule = Check(kind, path, secondPath)) {
        throw PlatformError(rule->error, "injected fault: " + kind + " " + path);
    }
}

int Faults::Count(const std::string& kind) const {
    return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const OperationCall& c) {
        return kind.empty() || c.kind == kind;
    }));
}

}  // namespace platform::sim

// Fault injection and the call record shared by every simulated service: any
// operation can be made to fail, or the process killed at it, by its kind, its
// path and/or its place in the sequence of matching calls.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformError.h"
#include "platform/Program.h"

namespace platform::sim {

// The process killed in the middle of an operation: like an ended program it
// escapes every step runner, but nothing of the operation is finished or undone.
struct ProcessKilled : ProgramEnded {};
// The machine's power cut at an operation: the process dies, and each file
// loses what was written to it and not flushed.
struct PowerCut : ProcessKilled {};

struct FaultRule {
    std::string kind;  // the operation's name ("Copy", "RegSetValueExA", ...); "" is any
    std::string path;  // "" is any; otherwise compared case-insensitively with the call's paths
    bool exactPath = false;  // the whole path rather than a part of it
    int nth = 0;             // 0 fails every matching call; n fails only the n-th one (from 1)
    ErrorKind error = ErrorKind::Other;  // what operations that throw throw
    long code = 0;  // what operations that return codes return; 0 is the operation's usual failure
    // A copy writes this many bytes of its temporary, then the disk is full
    // (or, with `kill`, the process dies); a copy of fewer bytes is unaffected
    // by a full disk. A killed copy writes half the file unless told.
    std::optional<std::uintmax_t> afterBytes;
    bool kill = false;      // the process is killed at the call instead of the call failing
    bool powerCut = false;  // the power is cut at the call, before it does anything
    // Done at the call before it does anything, as another program could do
    // it just then; the call then goes on as if this rule did not match.
    std::function<void()> before;

    // Rules read as one line: FaultRule::Of("Copy").OnPath("sb360").OnNth(2).
    static FaultRule Of(std::string kind);
    FaultRule OnPath(std::string part) const;
    FaultRule OnExactPath(std::string whole) const;
    FaultRule OnNth(int n) const;
    FaultRule Throwing(ErrorKind kind) const;
    FaultRule Returning(long result) const;
    FaultRule DiskFullAfter(std::uintmax_t bytes) const;
    FaultRule Killing(std::optional<std::uintmax_t> bytesWritten = std::nullopt) const;
    FaultRule CuttingPower() const;
    FaultRule Before(std::function<void()> action) const;

    // What a failing call that returns codes returns: the rule's code, else `usual`.
    long CodeOr(long usual) const { return code != 0 ? code : usual; }
};

// One operation as called: for a copy the source and the target, otherwise one
// path (or the text a dialog showed) and an empty second.
struct OperationCall {
    std::string kind;
    std::string path;
    std::string secondPath;
};

class Faults {
  public:
    void Add(FaultRule rule);
    void ClearRules();

    // What a simulated service loses at a power cut; called before PowerCut
    // is thrown.
    void OnPowerCut(std::function<void()> loseUnflushed);

    // Records the call and returns the rule that applies to it, if one does,
    // leaving a kill to the caller. A power cut happens here.
    std::optional<FaultRule> Match(const std::string& kind, const std::string& path = {},
                                   const std::string& secondPath = {});
    // Match, then throws ProcessKilled for a kill; returns the rule that makes
    // the call fail, if one does.
    std::optional<FaultRule> Check(const std::string& kind, const std::string& path = {},
                                   const std::string& secondPath = {});
    // Check for operations that throw: raises the rule's error.
    void ThrowIfFailing(const std::string& kind, const std::string& path = {},
                        const std::string& secondPath = {});

    const std::vector<OperationCall>& Log() const { return log_; }
    // Calls of one kind ("" counts all) since the log was last cleared.
    int Count(const std::string& kind = {}) const;
    void ClearLog() { log_.clear(); }

  private:
    struct ArmedRule {
        FaultRule rule;
        int seen = 0;
    };
    std::vector<ArmedRule> rules_;
    std::vector<OperationCall> log_;
    std::vector<std::function<void()>> powerCutLosses_;
};

}  // namespace platform::sim

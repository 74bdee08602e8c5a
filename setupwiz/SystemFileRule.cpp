// The system install's replacement rule.
#include "SystemFileRule.h"

bool SystemFileWins(std::optional<platform::FileVersion> systemFile,
                    std::optional<platform::FileVersion> component) {
    if (!systemFile) return false;
    // With 6.0 on both sides this is false, so the component goes in.
    return !component || *systemFile > *component;
}

SystemFileDecision DecideSystemFile(const SystemFileFacts& facts) {
    using enum SystemFileAction;
    if (!facts.systemFolderFound) return {Keep, ""};
    // Tested before the backup folder, so a protected or newer file gets no failure reason even
    // when that folder is not apart.
    if (facts.standing != SystemFileStanding::Replaceable) return {Leave, ""};
    if (facts.backupFolder != BackupFolder::Apart) {
        std::string reason = "the backup folder ";
        reason.append(facts.backupFolderPath)
            .append(facts.backupFolder == BackupFolder::NotApart ? " is not" : " cannot be told")
            .append(" apart from the system folder");
        return {Keep, reason};
    }
    if (facts.systemFile == Compared::Missing) return {Replace, ""};
    if (facts.backup == Compared::Missing) return {BackUpThenReplace, ""};
    // On a second install the system file can already be the component (Same) while the slot holds
    // the older original (Different): Replace is chosen and the slot stays untouched.
    if (facts.backup == Compared::Same || facts.systemFile == Compared::Same) return {Replace, ""};
    return {Keep, std::string("a different file is already kept as ").append(facts.backupPath)};
}

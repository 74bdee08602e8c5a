// The system install's replacement rule.
#include "SystemFileRule.h"

SystemFileDecision DecideSystemFile(const SystemFileFacts& facts) {
    using enum SystemFileAction;
    if (!facts.systemFolderFound) return {Keep, ""};
    if (facts.backupFolder != BackupFolder::Apart) {
        const char* how =
            facts.backupFolder == BackupFolder::NotApart ? " is not" : " cannot be told";
        return {Keep, "the backup folder " + facts.backupFolderPath + how +
                          " apart from the system folder"};
    }
    if (facts.systemFile != Compared::Different) return {Replace, ""};
    if (facts.backup == Compared::Missing) return {BackUpThenReplace, ""};
    if (facts.backup == Compared::Same) return {Replace, ""};
    return {Keep, "a different file is already kept as " + facts.backupPath};
}

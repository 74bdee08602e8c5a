// The system install's replacement rule over every combination of what can
// be known of a system file: a file is replaced only when nothing of it can
// be lost.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SystemFileRule.h"

namespace {

using enum SystemFileAction;
constexpr const char* kBackupFolder = "C:\\Program Files\\Strumbolt 3.6\\Backed up System Files";
constexpr const char* kBackup =
    "C:\\Program Files\\Strumbolt 3.6\\Backed up System Files\\msvbvm60.dll";

// A row stands for every combination it leaves open (nullopt: any value).
struct Row {
    std::optional<bool> systemFolderFound;
    std::optional<BackupFolder> backupFolder;
    std::optional<Compared> systemFile;
    std::optional<Compared> backup;
    SystemFileDecision decision;
};

const std::string kNotApart =
    std::string("the backup folder ") + kBackupFolder + " is not apart from the system folder";
const std::string kCannotTell = std::string("the backup folder ") + kBackupFolder +
                                " cannot be told apart from the system folder";
const std::string kKeptAlready = std::string("a different file is already kept as ") + kBackup;
constexpr auto kApart = BackupFolder::Apart;
constexpr auto kMissing = Compared::Missing;
constexpr auto kSame = Compared::Same;
constexpr auto kDifferent = Compared::Different;

const Row kRule[] = {
    {false, {}, {}, {}, {Keep, ""}},
    {true, BackupFolder::NotApart, {}, {}, {Keep, kNotApart}},
    {true, BackupFolder::CannotTell, {}, {}, {Keep, kCannotTell}},
    {true, kApart, kMissing, {}, {Replace, ""}},
    {true, kApart, kSame, kMissing, {BackUpThenReplace, ""}},
    {true, kApart, kDifferent, kMissing, {BackUpThenReplace, ""}},
    {true, kApart, kSame, kSame, {Replace, ""}},
    {true, kApart, kDifferent, kSame, {Replace, ""}},
    {true, kApart, kSame, kDifferent, {Replace, ""}},
    {true, kApart, kDifferent, kDifferent, {Keep, kKeptAlready}},
};

template <class T>
bool Matches(const std::optional<T>& wanted, T value) {
    return !wanted || *wanted == value;
}

TEST(SystemFileRule, EveryCombinationHasOneAnswerAndNoOriginalIsEverLost) {
    const Compared kCompared[] = {Compared::Missing, Compared::Same, Compared::Different};
    const BackupFolder kFolders[] = {BackupFolder::Apart, BackupFolder::NotApart,
                                     BackupFolder::CannotTell};
    for (const bool found : {false, true})
        for (const BackupFolder folder : kFolders)
            for (const Compared systemFile : kCompared)
                for (const Compared backup : kCompared) {
                    const SystemFileFacts facts{found,  folder,        systemFile,
                                                backup, kBackupFolder, kBackup};
                    const Row* match = nullptr;
                    for (const Row& row : kRule) {
                        if (!Matches(row.systemFolderFound, found) ||
                            !Matches(row.backupFolder, folder) ||
                            !Matches(row.systemFile, systemFile) || !Matches(row.backup, backup))
                            continue;
                        ASSERT_EQ(match, nullptr) << "two rows for one combination";
                        match = &row;
                    }
                    SCOPED_TRACE(testing::Message()
                                 << "found " << found << ", folder " << int(folder)
                                 << ", system file " << int(systemFile) << ", backup "
                                 << int(backup));
                    ASSERT_NE(match, nullptr);
                    EXPECT_EQ(DecideSystemFile(facts), match->decision);
                }
}

}  // namespace

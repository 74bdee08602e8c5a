// The system install's replacement rule over every combination of what can
// be known of a system file: a file is replaced only when nothing of it can
// be lost, and never where Windows' rules keep it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SystemFileRule.h"

namespace {

using enum SystemFileAction;
// Holds the replacement rule as a table and checks DecideSystemFile against it for every
// combination of the five facts. The loops demand exactly one fitting row per combination, so a
// gap or an overlap in the table fails just as a wrong decision does. A second test checks
// SystemFileWins, which weighs two versions that may each be absent.
constexpr const char* kBackupFolder = "C:\\Program Files\\Strumbolt 3.6\\Backed up System Files";
constexpr const char* kBackup =
    "C:\\Program Files\\Strumbolt 3.6\\Backed up System Files\\msvbvm60.dll";

// A row stands for every combination it leaves open (nullopt: any value).
struct Row {
    std::optional<bool> systemFolderFound;
    std::optional<BackupFolder> backupFolder;
    std::optional<Compared> systemFile;
    std::optional<Compared> backup;
    std::optional<SystemFileStanding> standing;
    SystemFileDecision decision;
};

// These strings must stand above kRule: it uses them during start-up, and objects in one file are
// initialized in order of definition.
const std::string kNotApart =
    std::string("the backup folder ") + kBackupFolder + " is not apart from the system folder";
const std::string kCannotTell = std::string("the backup folder ") + kBackupFolder +
                                " cannot be told apart from the system folder";
const std::string kKeptAlready = std::string("a different file is already kept as ") + kBackup;
constexpr auto kApart = BackupFolder::Apart;
constexpr auto kMissing = Compared::Missing;
constexpr auto kSame = Compared::Same;
constexpr auto kDifferent = Compared::Different;
constexpr auto kReplaceable = SystemFileStanding::Replaceable;

// The rows split all 162 combinations (2 x 3 x 3 x 3 x 3): 81 without a system folder, 27 each for
// Protected and Newer, 9 each for NotApart and CannotTell, 3 for a missing system file, and one
// for each of the last six rows. Their order does not matter, because no two may fit the same
// combination.
const Row kRule[] = {
    {false, {}, {}, {}, {}, {Keep, ""}},
    {true, {}, {}, {}, SystemFileStanding::Protected, {Leave, ""}},
    {true, {}, {}, {}, SystemFileStanding::Newer, {Leave, ""}},
    {true, BackupFolder::NotApart, {}, {}, kReplaceable, {Keep, kNotApart}},
    {true, BackupFolder::CannotTell, {}, {}, kReplaceable, {Keep, kCannotTell}},
    {true, kApart, kMissing, {}, kReplaceable, {Replace, ""}},
    {true, kApart, kSame, kMissing, kReplaceable, {BackUpThenReplace, ""}},
    {true, kApart, kDifferent, kMissing, kReplaceable, {BackUpThenReplace, ""}},
    {true, kApart, kSame, kSame, kReplaceable, {Replace, ""}},
    {true, kApart, kDifferent, kSame, kReplaceable, {Replace, ""}},
    {true, kApart, kSame, kDifferent, kReplaceable, {Replace, ""}},
    {true, kApart, kDifferent, kDifferent, kReplaceable, {Keep, kKeptAlready}},
};

// Tests whether the optional is set before looking at its value, so a row that asks for false is
// still compared and not taken as open.
template <class T>
bool Matches(const std::optional<T>& wanted, T value) {
    return !wanted || *wanted == value;
}

TEST(SystemFileRule, EveryCombinationHasOneAnswerAndNoOriginalIsEverLost) {
    const Compared kCompared[] = {Compared::Missing, Compared::Same, Compared::Different};
    const BackupFolder kFolders[] = {BackupFolder::Apart, BackupFolder::NotApart,
                                     BackupFolder::CannotTell};
    const SystemFileStanding kStandings[] = {kReplaceable, SystemFileStanding::Protected,
                                             SystemFileStanding::Newer};
    for (const bool found : {false, true})
        for (const BackupFolder folder : kFolders)
            for (const Compared systemFile : kCompared)
                for (const Compared backup : kCompared)
                    for (const SystemFileStanding standing : kStandings) {
                        // Filled by position, so the values must follow the order of the members.
                        const SystemFileFacts facts{found,         folder,  systemFile, backup,
                                                    kBackupFolder, kBackup, standing};
                        const Row* match = nullptr;
                        // Goes on after a match, since stopping there would hide a second row that
                        // also fits.
                        for (const Row& row : kRule) {
                            if (!Matches(row.systemFolderFound, found) ||
                                !Matches(row.backupFolder, folder) ||
                                !Matches(row.systemFile, systemFile) ||
                                !Matches(row.backup, backup) || !Matches(row.standing, standing))
                                continue;
                            ASSERT_EQ(match, nullptr) << "two rows for one combination";
                            match = &row;
                        }
                        // Set up before the checks below, so that a failure names its combination;
                        // the enumerators print as numbers.
                        SCOPED_TRACE(testing::Message()
                                     << "found " << found << ", folder " << int(folder)
                                     << ", system file " << int(systemFile) << ", backup "
                                     << int(backup) << ", standing " << int(standing));
                        ASSERT_NE(match, nullptr);
                        EXPECT_EQ(DecideSystemFile(facts), match->decision);
                    }
}

// Windows Installer's default file versioning rules.
TEST(SystemFileRule, TheHigherVersionWinsAndAVersionedFileWinsOverAnUnversionedOne) {
    constexpr platform::FileVersion k6_0 = 0x0006000000000000;
    constexpr platform::FileVersion k6_0_0_1 = 0x0006000000000001;
    const struct {
        std::optional<platform::FileVersion> systemFile, component;
        bool systemFileWins;
    } cases[] = {
        {k6_0_0_1, k6_0, true},
        {k6_0, k6_0_0_1, false},
        {k6_0, k6_0, false},
        {k6_0, std::nullopt, true},
        {std::nullopt, k6_0, false},
        {std::nullopt, std::nullopt, false},
        {0x0001000000000000, 0x0000FFFFFFFFFFFF, true},
    };
    // An absent version is printed as 0 in the failure text.
    for (const auto& c : cases)
        EXPECT_EQ(SystemFileWins(c.systemFile, c.component), c.systemFileWins)
            << (c.systemFile ? *c.systemFile : 0) << " against "
            << (c.component ? *c.component : 0);
}

}  // namespace

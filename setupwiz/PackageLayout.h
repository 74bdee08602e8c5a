// The names the install run reads from the package and writes into the
// installed layout, in the order the run copies them (PackageFiles.def).
#pragma once

#include <array>

#include "InstalledNames.h"

namespace layout {

inline constexpr const char* kInstallFolder = installed::kInstallFolderTail;
inline constexpr const char* kLessonsFolder = "\\" STRUMBOLT_LESSONS_FOLDER;
// The copies name the lessons folder with a lowercase "l"; the file system
// treats both spellings as one folder.
inline constexpr const char* kLessonsCopyFolder = "\\My Guitar lessons\\";
inline constexpr const char* kSampleMusicFolder = "\\" STRUMBOLT_SAMPLE_MUSIC_FOLDER;
inline constexpr const char* kSampleDrumbeatsFolder = "\\" STRUMBOLT_SAMPLE_DRUMBEATS_FOLDER;
inline constexpr const char* kBackupFolder = "\\" STRUMBOLT_BACKUP_FOLDER;
// Package files are named by their place in the package folder ("include\sb360.exe").
inline constexpr const char* kIncludeFolder = "include\\";
inline constexpr const char* kUninstaller = installed::kUninstaller;
inline constexpr const char* kProgram = "sb360.exe";

struct ProgramFile {
    const char* name;
    int statusAfter;
};

struct RenamedFile {
    const char* source;
    const char* target;
};

// The lists come from PackageFiles.def, in its order.
inline constexpr auto kLessons = std::to_array<const char*>({
#define LESSON(name) name,
#include "PackageFiles.def"
});

// Copied after status 23, each followed by its own status.
inline constexpr auto kProgramFiles = std::to_array<ProgramFile>({
#define PROGRAM_FILE(name, statusAfter) {name, statusAfter},
#include "PackageFiles.def"
});

// Read from the package's top level (and from the system folder when backed
// up); written under the second name into every target.
inline constexpr auto kComponents = std::to_array<RenamedFile>({
#define COMPONENT(source, target) {source, target},
#include "PackageFiles.def"
});

inline constexpr auto kSamples = std::to_array<const char*>({
#define SAMPLE(name) name,
#include "PackageFiles.def"
});

inline constexpr auto kBeats = std::to_array<RenamedFile>({
#define BEAT(source, target) {source, target},
#include "PackageFiles.def"
});

}  // namespace layout

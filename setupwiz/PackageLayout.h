// The names the install run reads from the package and writes into the
// installed layout, in the order the run copies them.
#pragma once

#include <array>

#include "InstalledNames.h"

namespace layout {

inline constexpr const char* kInstallFolder = installed::kInstallFolderTail;
inline constexpr const char* kLessonsFolder = "\\My Guitar Lessons";
// The copies name the lessons folder with a lowercase "l"; the file system
// treats both spellings as one folder.
inline constexpr const char* kLessonsCopyFolder = "\\My Guitar lessons\\";
inline constexpr const char* kSampleMusicFolder = "\\Sample Music";
inline constexpr const char* kSampleDrumbeatsFolder = "\\Sample Drumbeats";
inline constexpr const char* kBackupFolder = "\\Backed up System Files";
// Package files are named by their place in the package folder ("include\sb360.exe").
inline constexpr const char* kIncludeFolder = "include\\";
inline constexpr const char* kUninstaller = installed::kUninstaller;
inline constexpr const char* kProgram = "sb360.exe";

inline constexpr std::array<const char*, 8> kLessons = {
    "1 - Getting Started.rtf",          "2 - Picking.rtf",
    "3 - Playing Chords Part 1.rtf",    "4 - Playing Chords Part 2.rtf",
    "5 - Hammer-ons and Pull-offs.rtf", "6 - String Bending.rtf",
    "7 - Sliding and Vibrato.rtf",      "8 - Harmonics.rtf",
};

struct ProgramFile {
    const char* name;
    int statusAfter;
};

// Copied after status 23, each followed by its own status.
inline constexpr std::array<ProgramFile, 3> kProgramFiles = {{
    {"sb360.exe", 25},
    {"sb3.languagedata", 28},
    {"sb3.websitelinks", 31},
}};

inline constexpr std::array<const char*, 5> kSamples = {
    "house.mid", "house.sb4", "moonlight sonata.mid", "soft2.sb4", "soft1.mid",
};

struct RenamedFile {
    const char* source;
    const char* target;
};

// Also read by the package assembly, which makes a placeholder under each source name.
inline constexpr std::array<RenamedFile, 33> kBeats = {{
#define BEAT(source, target) {source, target},
#include "DrumBeats.def"
#undef BEAT
}};

// Read from the package's top level (and from the system folder when backed
// up); written under the second name into every target.
inline constexpr std::array<RenamedFile, 6> kComponents = {{
    {"Midifl32.ocx", "midifl32.ocx"},
    {"msvbvm60.dll", "msvbvm60.dll"},
    {"Tabctl32.ocx", "Tabctl32.ocx"},
    {"comdlg32.ocx", "comdlg32.ocx"},
    {"Mscomctl.ocx", "Mscomctl.ocx"},
    {"richtx32.ocx", "richtx32.ocx"},
}};

}  // namespace layout

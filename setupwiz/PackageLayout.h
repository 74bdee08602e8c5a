// The names the install run reads from the package and writes into the
// installed layout, in the order the run copies them.
#pragma once

#include <array>

namespace layout {

inline constexpr const char* kInstallFolder = "\\Strumbolt 3.6";
inline constexpr const char* kLessonsFolder = "\\My Guitar Lessons";
// The copies name the lessons folder with a lowercase "l"; the file system
// treats both spellings as one folder.
inline constexpr const char* kLessonsCopyFolder = "\\My Guitar lessons\\";
inline constexpr const char* kSampleMusicFolder = "\\Sample Music";
inline constexpr const char* kSampleDrumbeatsFolder = "\\Sample Drumbeats";
inline constexpr const char* kBackupFolder = "\\Backed up System Files";
inline constexpr const char* kIncludeFolder = "\\include\\";
inline constexpr const char* kUninstaller = "Uninstall Strumbolt 3.6.exe";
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

inline constexpr std::array<RenamedFile, 33> kBeats = {{
    {"Halfs - Punk (1 & 3).sbd", "Halfs - Punk(1 & 3).sbd"},
    {"Off-Beat Ride Bell.sbd", "Off-Beat Ride Bell.sbd"},
    {"Off-Beat Hi-Hat.sbd", "Off-Beat Hi-Hat.sbd"},
    {"Off-Beat Hi-Hat - 2 Bass.sbd", "Off-Beat Hi-Hat - 2 Bass.sbd"},
    {"Jazz - Ride.sbd", "Jazz - Ride.sbd"},
    {"Jazz - Hi-Hat.sbd", "Jazz - Hi-Hat.sbd"},
    {"Halfs - Punk (2 & 4).sbd", "Halfs - Punk (2 & 4).sbd"},
    {"4ths Basic - 2 Bass.sbd", "4ths Basic - 2 Bass.sbd"},
    {"Blues Rock.sbd", "Blues Rock.sbd"},
    {"16ths Off-Beat Snare.sbd", "16ths Off-Beat Snare.sbd"},
    {"16ths Double Bass.sbd", "16ths Double Bass.sbd"},
    {"16ths Basic.sbd", "16ths Basic.sbd"},
    {"16ths Basic - Off-Beat.sbd", "16ths Basic - Off-Beat.sbd"},
    {"16ths Basic - Alternating.sbd", "16ths Basic - Alternating.sbd"},
    {"16ths Basic - 3 Bass.sbd", "16ths Basic - 3 Bass.sbd"},
    {"16ths Basic - 2 Snare.sbd", "16ths Basic - 2 Snare.sbd"},
    {"16ths Basic - 2 Bass.sbd", "16ths Basic - 2 Bass.sbd"},
    {"8ths Punk.sbd", "8ths Punk.sbd"},
    {"8ths Off-Beat Snare.sbd", "8ths Off-Beat Snare.sbd"},
    {"8ths Double Bass.sbd", "8ths Double Bass.sbd"},
    {"8ths Basic.sbd", "8ths Basic.sbd"},
    {"8ths Basic - Off-Beat.sbd", "8ths Basic - Off-Beat.sbd"},
    {"8ths Basic - Alternating.sbd", "8ths Basic - Alternating.sbd"},
    {"8ths Basic - 3 Bass.sbd", "8ths Basic - 3 Bass.sbd"},
    {"8ths Basic - 2 Snare.sbd", "8ths Basic - 2 Snare.sbd"},
    {"8ths Basic - 2 Bass.sbd", "8ths Basic - 2 Bass.sbd"},
    {"4ths Punk.sbd", "4ths Punk.sbd"},
    {"4ths Fast Punk.sbd", "4ths Fast Punk.sbd"},
    {"4ths Fast Punk Alternating.sbd", "4ths Fast Punk Alternating.sbd"},
    {"4ths Basic.sbd", "4ths Basic.sbd"},
    {"4ths Basic - Alternating.sbd", "4ths Basic - Alternating.sbd"},
    {"4ths Basic - 3 Bass.sbd", "4ths Basic - 3 Bass.sbd"},
    {"4ths Basic - 2 Snare.sbd", "4ths Basic - 2 Snare.sbd"},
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

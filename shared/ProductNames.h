// The file names every kind of file takes from here: C++ and the resource
// scripts include it; CMake and the shell scripts read its #define lines.
#pragma once

#define STRUMBOLT_UNINSTALLER_NAME "Uninstall Strumbolt 3.6"
// The setup program's title: its backdrop, its message boxes, its version
// record (its manifest's description must match: a test holds the two alike).
#define STRUMBOLT_SETUP_TITLE "Strumbolt 3.6 Setup"
// The installation folder, made inside the folder the user chose, and the
// folders inside it.
#define STRUMBOLT_INSTALL_FOLDER "Strumbolt 3.6"
#define STRUMBOLT_LESSONS_FOLDER "My Guitar Lessons"
#define STRUMBOLT_SAMPLE_MUSIC_FOLDER "Sample Music"
#define STRUMBOLT_SAMPLE_DRUMBEATS_FOLDER "Sample Drumbeats"
#define STRUMBOLT_BACKUP_FOLDER "Backed up System Files"

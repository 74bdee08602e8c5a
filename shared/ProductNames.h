// The file names every kind of file takes from here: C++ and the resource
// scripts include it; CMake and the shell scripts read its #define lines.
#pragma once

#define STRUMBOLT_UNINSTALLER_NAME "Uninstall Strumbolt 3.6"

// The walked NSIS peer's Modern UI wizard: its title, and the walk through its
// pages that the benchmark times.
#pragma once

#include <windows.h>

#include <string>

#include "ProductNames.h"

// NSIS titles its wizard "<name> Setup", and the peer is named as the program.
inline constexpr const char* kNsisWizard = STRUMBOLT_SETUP_TITLE;

struct NsisInstall {
    double seconds = 0;
    SIZE_T peakBytes = 0;
};

// The wizard's Next button once its first page shows, or null: the backdrop
// comes first, under the same title.
HWND NsisFirstPage();

// Starts the installer, walks untimed through its welcome, terms and folder
// pages, then times the install from the click on Install until its finish
// page shows, reads its peak working set there and closes it with Finish.
// False when a page or the installer did not come.
bool WalkNsisWizard(const std::string& commandLine, NsisInstall& result);

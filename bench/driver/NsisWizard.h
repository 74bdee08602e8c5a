// The walked NSIS peer's Modern UI wizard: its title, and the walk through its
// pages that the benchmark times.
#pragma once

#include <windows.h>

#include <string>

inline constexpr const char* kNsisWizard = "Strumbolt 3.6 Setup";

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

// The two programs as the build under test ships them, for the tests that read
// their images.
#pragma once

#include <string>

#include "WineHarness.h"

struct ShippedProgram {
    std::string folder, file, internalName;

    std::string Path() const { return ShippedBuildDir() + "/" + folder + "/" + file; }
};

inline const ShippedProgram kShippedPrograms[] = {
    {"setupwiz", "setupwiz.exe", "setupwiz"},
    {"uninstaller", "Uninstall Strumbolt 3.6.exe", "Uninstall Strumbolt 3.6"},
};

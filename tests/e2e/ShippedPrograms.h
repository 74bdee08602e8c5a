// The two programs as the build under test ships them, for the tests that read
// their images.
#pragma once

#include <string>

#include "ProductNames.h"
#include "WineHarness.h"

struct ShippedProgram {
    std::string folder, file, internalName;
    // The description its manifest gives, which its name's macro holds.
    std::string description;

    std::string Path() const { return ShippedBuildDir() + "/" + folder + "/" + file; }
};

inline const ShippedProgram kShippedPrograms[] = {
    {"setupwiz", "setupwiz.exe", "setupwiz", STRUMBOLT_SETUP_TITLE},
    {"uninstaller", "Uninstall Strumbolt 3.6.exe", "Uninstall Strumbolt 3.6",
     STRUMBOLT_UNINSTALLER_NAME},
};

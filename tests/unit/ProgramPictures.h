// The setup program's pictures, read from the same files its resource script
// builds in, so that the simulated machine shows what the real program carries.
#pragma once

#include <string>

#include "platform/sim/HeadlessToolkit.h"
#include "platform/sim/PictureFile.h"

namespace programpictures {

struct ProgramPicture {
    const char* resource;  // the name forms load it by
    const char* type;      // "ICON" or "BITMAP"
    const char* file;      // in the art folder
};

inline constexpr ProgramPicture kProgramPictures[] = {
#define PICTURE(name, type, file) {#name, #type, file},
#include "Pictures.def"
#undef PICTURE
};

inline std::string ArtPath(const ProgramPicture& picture) {
    return std::string(STRUMBOLT_ART_DIR) + "/" + picture.file;
}

// Gives the toolkit every picture under its resource name; an icon shows its first image.
inline void AddProgramPictures(platform::sim::HeadlessToolkit& toolkit) {
    for (const ProgramPicture& picture : kProgramPictures) {
        auto pixels = platform::sim::ReadPictureFile(ArtPath(picture));
        toolkit.AddPicture(picture.resource, pixels.width, pixels.height, std::move(pixels.pixels));
    }
}

}  // namespace programpictures

// Reads the picture files the programs carry as resources, 24-bit bitmaps and
// icons, into the pixels the headless toolkit shows.
#pragma once

#include <stdexcept>
#include <string>

#include "HeadlessToolkit.h"

namespace platform::sim {

struct PictureFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A .bmp file of 24 bits per pixel, or an .ico file of 24-bit images with
// their AND masks (masked pixels become Picture::kTransparent), told apart by
// their first bytes. Of an icon, the first image, or the image `iconWidth`
// pixels wide when it holds one. Throws PictureFileError for a file that is
// missing, cut short or of any other kind.
HeadlessToolkit::Picture ReadPictureFile(const std::string& path, int iconWidth = 0);

}  // namespace platform::sim

// Screenshots converted to binary PPM, whose header gives the size.
#include "ScreenPixels.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "WineHarness.h"

// Turns an image into raw RGB bytes through ImageMagick's convert, then answers pixel lookups from
// memory. The constructor throws unless it gets a complete 8-bit binary PPM, so lookups can rely
// on a size and bytes that agree. Near compares two colours with a tolerance, and Describe gives
// one as text.
ScreenPixels::ScreenPixels(const std::string& imageFile) {
    std::string ppm;
    if (HostCommand("convert '" + imageFile + "' -depth 8 ppm:-", ppm) != 0)
        throw std::runtime_error("cannot convert " + imageFile);
    std::istringstream in(ppm);
    std::string magic;
    int maximum = 0;
    in >> magic >> width_ >> height_ >> maximum;
    in.get();  // the one whitespace byte before the pixels
    if (magic != "P6" || maximum != 255 || !in) throw std::runtime_error("no PPM: " + imageFile);
    bytes_ = ppm.substr(static_cast<std::size_t>(in.tellg()));
    if (bytes_.size() < std::size_t(width_) * height_ * 3)
        throw std::runtime_error("short image: " + imageFile);
}

Rgb ScreenPixels::At(int x, int y) const {
    // Rows follow each other without padding: in an image 100 wide, pixel (2, 1) starts at byte
    // (100 + 2) * 3 = 306.
    const std::size_t at = (std::size_t(y) * width_ + x) * 3;
    auto channel = [&](std::size_t i) { return static_cast<unsigned char>(bytes_.at(at + i)); };
    return Rgb{channel(0), channel(1), channel(2)};
}

std::string Describe(const Rgb& colour) {
    return "RGB(" + std::to_string(colour.r) + "," + std::to_string(colour.g) + "," +
           std::to_string(colour.b) + ")";
}

bool Near(const Rgb& a, const Rgb& b, int levels) {
    return std::abs(a.r - b.r) <= levels && std::abs(a.g - b.g) <= levels &&
           std::abs(a.b - b.b) <= levels;
}

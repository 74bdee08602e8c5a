// The pixels of a screenshot, read back through ImageMagick.
#pragma once

#include <cstdint>
#include <string>

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

class ScreenPixels {
  public:
    // Reads an image file; throws std::runtime_error when it cannot.
    explicit ScreenPixels(const std::string& imageFile);
    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb At(int x, int y) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::string bytes_;  // 8-bit RGB triples, rows top to bottom
};

std::string Describe(const Rgb& colour);
// Every channel within `levels` of the other's.
bool Near(const Rgb& a, const Rgb& b, int levels);

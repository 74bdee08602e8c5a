// The backdrop's rules scaled to the screen's DPI.
#include "BackdropRules.h"

#include <cmath>

namespace {

constexpr double kTwipsPerPixelAt96Dpi = 15;
constexpr int kWhiteRowAt96Dpi = 60;

}  // namespace

BackdropRules BackdropRulesAt(double twipsPerPixelY) {
    // At 120 DPI a pixel is 12 twips, so the scale is 1.25: white starts at row 75, each rule is 1
    // row thick, and black starts at row 76.
    const double scale = kTwipsPerPixelAt96Dpi / twipsPerPixelY;
    const int whiteRow = static_cast<int>(std::lround(kWhiteRowAt96Dpi * scale));
    const int thickness = static_cast<int>(std::lround(scale));
    return {.whiteRow = whiteRow, .blackRow = whiteRow + thickness, .thickness = thickness};
}

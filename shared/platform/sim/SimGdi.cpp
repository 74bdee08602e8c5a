// Block transfers over the simulated surfaces, clipped to the destination
// the way GDI clips them.
#include "SimGdi.h"

#include <stdexcept>
#include <utility>

namespace platform::sim {

namespace {

// Draws on surfaces kept in a map from device context to pixel buffer. Each drawing call finds its
// surfaces first and reports an unknown one by its return value, while the size queries, Pixel and
// Fill throw instead. BitBlt is a StretchBlt with equal sizes, so clipping and raster operations
// are handled in one place. A surface has no buffer until something writes to it or a resize
// copies from it; until then its fill colour stands for each pixel.
constexpr std::uint32_t kWhitePixel = 0xFFFFFF;
constexpr std::uint32_t kInvalidColour = 0xFFFFFFFF;

// The source pixel under the centre of destination pixel `at`, a centre that
// falls on a pixel edge taking the pixel before it; this is how GDI replicates.
int SourceOffset(int at, int length, int srcLength) {
    // Doubling 2 source pixels to 4 gives offsets 0, 0, 1, 1. Halving 4 to 2 puts the centres on
    // the edges 1 and 3, and the -1 makes them take pixels 0 and 2. The 64-bit product keeps large
    // sizes from overflowing int.
    return int(((2 * std::int64_t(at) + 1) * srcLength - 1) / (2 * std::int64_t(length)));
}

}  // namespace

SimGdi::Surface SimGdi::Surface::Blank(int width, int height, std::uint32_t fill) {
    return Surface{width, height, {}, fill};
}

DeviceContext SimGdi::CreateSurface(int width, int height, std::uint32_t fill) {
    if (width < 0 || height < 0) throw std::invalid_argument("negative surface size");
    const DeviceContext dc = next_++;
    surfaces_[dc] = Surface::Blank(width, height, fill);
    return dc;
}

void SimGdi::ReleaseSurface(DeviceContext dc) {
    surfaces_.erase(dc);
}

void SimGdi::ResizeSurface(DeviceContext dc, int width, int height, std::uint32_t fill) {
    Surface* old = Find(dc);
    if (old == nullptr) throw std::out_of_range("unknown device context");
    Surface resized = Surface::Blank(width, height, fill);
    for (int y = 0; y < height && y < old->height; ++y) {
        for (int x = 0; x < width && x < old->width; ++x) resized.At(x, y) = old->At(x, y);
    }
    *old = std::move(resized);
}

bool SimGdi::Exists(DeviceContext dc) const {
    return surfaces_.count(dc) != 0;
}

int SimGdi::Width(DeviceContext dc) const {
    return surfaces_.at(dc).width;
}

int SimGdi::Height(DeviceContext dc) const {
    return surfaces_.at(dc).height;
}

std::uint32_t SimGdi::Pixel(DeviceContext dc, int x, int y) const {
    const Surface& surface = surfaces_.at(dc);
    if (!surface.Holds(x, y)) throw std::out_of_range("pixel outside");
    return surface.At(x, y);
}

void SimGdi::Fill(DeviceContext dc, std::uint32_t colour) {
    Surface& surface = surfaces_.at(dc);
    // Dropping the buffer is enough: At reads the new fill colour and allocates again at the next
    // write.
    surface.pixels.clear();
    surface.fill = colour;
}

SimGdi::Surface* SimGdi::Find(DeviceContext dc) {
    auto it = surfaces_.find(dc);
    return it == surfaces_.end() ? nullptr : &it->second;
}

int SimGdi::StretchBlt(DeviceContext dst, int x, int y, int width, int height, DeviceContext src,
                       int srcX, int srcY, int srcWidth, int srcHeight, std::uint32_t rop) {
    Surface* target = Find(dst);
    if (target == nullptr || width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) return 0;
    // Whiteness needs no source, so `src` is not looked up and may be unknown.
    if (rop == kWhiteness) {
        for (int row = 0; row < height; ++row) {
            for (int col = 0; col < width; ++col) {
                if (target->Holds(x + col, y + row)) target->At(x + col, y + row) = kWhitePixel;
            }
        }
        return 1;
    }
    if (rop != kSrcCopy && rop != kSrcInvert) return 0;
    Surface* source = Find(src);
    // An empty transfer succeeds with nothing drawn, but only if the source exists.
    if (source == nullptr || width == 0 || height == 0) return source != nullptr;
    // A transfer within one surface reads the pixels as they were before it.
    Surface copy;
    // Without the copy, a shift to the right by one would read pixels it had just written and
    // smear the first column across the row.
    if (src == dst) copy = *source;
    const Surface& before = src == dst ? copy : *source;
    for (int row = 0; row < height; ++row) {
        const int dy = y + row;
        if (dy < 0 || dy >= target->height) continue;
        const int sy = srcY + SourceOffset(row, height, srcHeight);
        for (int col = 0; col < width; ++col) {
            const int dx = x + col;
            if (dx < 0 || dx >= target->width) continue;
            const int sx = srcX + SourceOffset(col, width, srcWidth);
            // Where the source has no pixel, the destination keeps its own.
            if (!before.Holds(sx, sy)) continue;
            const std::uint32_t pixel = before.At(sx, sy);
            std::uint32_t& out = target->At(dx, dy);
            // Inverting twice with the same source restores the destination: FFFFFF ^ 0000FF is
            // FFFF00, and ^ 0000FF again is FFFFFF.
            out = rop == kSrcCopy ? pixel : (out ^ pixel);
        }
    }
    return 1;
}

int SimGdi::BitBlt(DeviceContext dst, int x, int y, int width, int height, DeviceContext src,
                   int srcX, int srcY, std::uint32_t rop) {
    // With equal lengths SourceOffset returns `at` unchanged, so the pixels are copied one to one.
    return StretchBlt(dst, x, y, width, height, src, srcX, srcY, width, height, rop);
}

DeviceContext SimGdi::CreateMemorySurface(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    return CreateSurface(width, height);
}

void SimGdi::DeleteMemorySurface(DeviceContext dc) {
    ReleaseSurface(dc);
}

std::uint32_t SimGdi::GetPixel(DeviceContext dc, int x, int y) {
    const Surface* surface = Find(dc);
    if (surface == nullptr || !surface->Holds(x, y)) return kInvalidColour;
    return surface->At(x, y);
}

int SimGdi::SetPixel(DeviceContext dc, int x, int y, std::uint32_t colour) {
    Surface* surface = Find(dc);
    if (surface == nullptr || !surface->Holds(x, y)) return 0;
    // The top byte is cleared, so a pixel set here can never read back as kInvalidColour.
    surface->At(x, y) = colour & 0xFFFFFF;
    return 1;
}

}  // namespace platform::sim

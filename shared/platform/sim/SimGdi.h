// GDI over in-memory 24-bit pixel buffers: each device context is an id for
// one buffer, with Windows' pixel replication for stretched copies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/Gdi.h"

namespace platform::sim {

class SimGdi : public Gdi {
  public:
    // A new buffer filled with one colour (0x00BBGGRR); its id is never reused.
    DeviceContext CreateSurface(int width, int height, std::uint32_t fill = 0);
    void ReleaseSurface(DeviceContext dc);
    // Keeps the pixels that still fit; new ones get the fill colour.
    void ResizeSurface(DeviceContext dc, int width, int height, std::uint32_t fill);
    bool Exists(DeviceContext dc) const;
    int Width(DeviceContext dc) const;
    int Height(DeviceContext dc) const;
    // Throws std::out_of_range for an unknown surface or a pixel outside it.
    std::uint32_t Pixel(DeviceContext dc, int x, int y) const;
    void Fill(DeviceContext dc, std::uint32_t colour);

    int StretchBlt(DeviceContext dst, int x, int y, int width, int height, DeviceContext src,
                   int srcX, int srcY, int srcWidth, int srcHeight, std::uint32_t rop) override;
    int BitBlt(DeviceContext dst, int x, int y, int width, int height, DeviceContext src, int srcX,
               int srcY, std::uint32_t rop) override;
    // What the contract tests read drawing back with on both layers: a surface
    // of black pixels, 0 on failure; 0xFFFFFFFF outside it; non-zero on success.
    DeviceContext CreateMemorySurface(int width, int height);
    void DeleteMemorySurface(DeviceContext dc);
    std::uint32_t GetPixel(DeviceContext dc, int x, int y);
    int SetPixel(DeviceContext dc, int x, int y, std::uint32_t colour);

  private:
    struct Surface {
        int width = 0;
        int height = 0;
        // Rows top to bottom; none until the first pixel is drawn, as most
        // surfaces of a test machine are never drawn on.
        std::vector<std::uint32_t> pixels;
        std::uint32_t fill = 0;

        static Surface Blank(int width, int height, std::uint32_t fill);
        bool Holds(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
        std::uint32_t& At(int x, int y) {
            if (pixels.empty()) pixels.assign(std::size_t(width) * height, fill);
            return pixels[std::size_t(y) * width + x];
        }
        std::uint32_t At(int x, int y) const {
            return pixels.empty() ? fill : pixels[std::size_t(y) * width + x];
        }
    };
    Surface* Find(DeviceContext dc);

    std::map<DeviceContext, Surface> surfaces_;
    DeviceContext next_ = 0x1000;
};

}  // namespace platform::sim

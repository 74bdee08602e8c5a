// Block transfers read back pixel by pixel: stretching a one-row strip the
// way the backdrop does, and whole-row SRCINVERT and WHITENESS.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "contract/ContractEnv.h"

namespace {

using platform::DeviceContext;

// Draws on off-screen surfaces through platform::Gdi and compares the result with colours worked
// out again from the coordinates. The fill helpers give pixels colours that depend on their
// position, a test then transfers a block, and its loops read back the touched pixels and their
// untouched neighbours. Surfaces are locals of the test body, so they are deleted while the
// fixture's env, which provides the pixel access, is still alive.
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A memory surface that deletes itself.
class Surface {
  public:
    // A failed creation leaves dc_ at 0 without throwing; the destructor then has nothing to
    // delete.
    Surface(PixelSurfaces& pixels, int width, int height)
        : pixels_(pixels),
          dc_(pixels.CreateMemorySurface(width, height)),
          width_(width),
          height_(height) {}
    ~Surface() {
        if (dc_ != 0) pixels_.DeleteMemorySurface(dc_);
    }
    // A copy would delete the same device context a second time.
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    DeviceContext Dc() const { return dc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    PixelSurfaces& pixels_;
    DeviceContext dc_;
    int width_, height_;
};

// Every column of the strip has its own colour, so a column taken from the
// wrong place shows.
std::uint32_t StripColour(int x) {
    // The low byte and the next one hold x, so column 999 gives 0x5503E7 (231 + 3 * 256). The
    // fixed 0x55 keeps column 0 from being black.
    return std::uint32_t(x % 256) | std::uint32_t(x / 256) << 8 | 0x550000;
}

std::uint32_t RowColour(int x, int y) {
    // A step of one column changes the value by 3 and a step of one row by 40, so a shift by one
    // pixel shows. Pixel (10, 2) is 30 + 80 = 110.
    return std::uint32_t(x * 3 + y * 40) & 0xFFFFFF;
}

class GdiTest : public ::testing::Test {
  protected:
    // A failed ASSERT here leaves only this helper; the test is marked failed but its body runs
    // on.
    void FillStrip(const Surface& strip) {
        for (int x = 0; x < strip.Width(); ++x)
            ASSERT_NE(pixels.SetPixel(strip.Dc(), x, 0, StripColour(x)), 0);
    }
    void FillRows(const Surface& surface) {
        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x) {
                ASSERT_NE(pixels.SetPixel(surface.Dc(), x, y, RowColour(x, y)), 0);
            }
        }
    }

    // Must stay the first member: the two references below are taken from it during construction.
    std::unique_ptr<ContractEnv> env = MakeContractEnv();
    platform::Gdi& gdi = env->Machine().gdi;
    PixelSurfaces& pixels = env->Surfaces();
};

TEST_F(GdiTest, SurfacesKeepWhatIsSetAndReportOutsidePixels) {
    Surface surface(pixels, 4, 3);
    ASSERT_NE(surface.Dc(), 0u);
    ASSERT_NE(pixels.SetPixel(surface.Dc(), 3, 2, 0x123456), 0);
    EXPECT_EQ(pixels.GetPixel(surface.Dc(), 3, 2), 0x123456u);
    // Column 4 is the first one outside a surface 4 wide. The answer cannot be mistaken for a
    // colour, as colours use only 24 bits.
    EXPECT_EQ(pixels.GetPixel(surface.Dc(), 4, 0), 0xFFFFFFFFu);
    EXPECT_EQ(pixels.GetPixel(surface.Dc(), -1, 0), 0xFFFFFFFFu);
}

// Destination column x takes the strip column under its centre, a centre on
// a pixel edge taking the column before it; every row takes the strip's only
// row; the overshoot is clipped.
TEST_F(GdiTest, StretchedStripReplicatesColumnsAndFillsEveryRow) {
    struct Case {
        int surfaceWidth, surfaceHeight;
        int x, width, height;
        int srcX, srcWidth;
    };
    const Case cases[] = {
        {1024, 6, 0, 1024 * 15 + 2000, 768 * 15 + 2000, 0, 15060},  // the backdrop on 1024 x 768
        {1500, 3, 0, 1500, 3, 0, 1000},                             // a plain widening
        {1280, 2, 0, 1280 * 15 + 2000, 2, 0, 15060},
        {400, 2, 20, 1330, 2, 100, 700},  // placed within both surfaces
    };
    // Has no blue part, unlike every strip colour, so a pixel the stretch failed to reach cannot
    // pass for a copied one.
    constexpr std::uint32_t kBefore = 0x0000AA;
    Surface strip(pixels, 1000, 1);
    FillStrip(strip);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.surfaceWidth) + " wide, " + std::to_string(c.width));
        Surface target(pixels, c.surfaceWidth, c.surfaceHeight);
        for (int y = 0; y < c.surfaceHeight; ++y) {
            for (int x = 0; x < c.surfaceWidth; ++x) pixels.SetPixel(target.Dc(), x, y, kBefore);
        }
        ASSERT_NE(gdi.StretchBlt(target.Dc(), c.x, 0, c.width, c.height, strip.Dc(), c.srcX, 0,
                                 c.srcWidth, 1, platform::kSrcCopy),
                  0);
        int wrong = 0;
        for (int y = 0; y < c.surfaceHeight; ++y) {
            for (int x = 0; x < c.surfaceWidth; ++x) {
                const std::int64_t at = x - c.x;
                // The centre of a destination column, scaled to the strip, in whole numbers; the -
                // 1 moves a centre lying exactly on an edge to the column before. Widening 1000 to
                // 1500, at = 1 gives (3 * 1000 - 1) / 3000 = 0, where 3000 / 3000 would give 1; at
                // = 2 gives 4999 / 3000 = 1.
                const int column = c.srcX + int(((2 * at + 1) * c.srcWidth - 1) / (2 * c.width));
                // Left of c.x the computed column means nothing, and the old colour is expected
                // instead.
                const std::uint32_t want = x < c.x ? kBefore : StripColour(column);
                const std::uint32_t pixel = pixels.GetPixel(target.Dc(), x, y);
                // Counts every wrong pixel but prints only the first five, so a bad stretch does
                // not flood the log.
                if (pixel != want && ++wrong <= 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << pixel
                                  << ", want " << want;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(GdiTest, RowInvertedWithItselfTurnsBlackAndWhitenessTurnsWhite) {
    Surface surface(pixels, 300, 4);
    FillRows(surface);
    // Reaches 2000 columns past the right edge; the transfer must still succeed and be clipped.
    const int overshoot = 300 + 2000;
    ASSERT_NE(
        gdi.BitBlt(surface.Dc(), 0, 2, overshoot, 1, surface.Dc(), 0, 2, platform::kSrcInvert), 0);
    ASSERT_NE(
        gdi.BitBlt(surface.Dc(), 0, 1, overshoot, 1, surface.Dc(), 0, 1, platform::kWhiteness), 0);
    // Rows 0 and 3 border the changed ones and must keep their colours, which shows that a height
    // of 1 touches one row.
    for (int x = 0; x < 300; ++x) {
        SCOPED_TRACE(x);
        ASSERT_EQ(pixels.GetPixel(surface.Dc(), x, 0), RowColour(x, 0));
        ASSERT_EQ(pixels.GetPixel(surface.Dc(), x, 1), kWhite);
        ASSERT_EQ(pixels.GetPixel(surface.Dc(), x, 2), 0u);
        ASSERT_EQ(pixels.GetPixel(surface.Dc(), x, 3), RowColour(x, 3));
    }
}

TEST_F(GdiTest, SourceInvertCombinesTwoSurfacesAndCopyReplaces) {
    Surface target(pixels, 64, 2);
    Surface source(pixels, 64, 2);
    FillRows(target);
    // Repeats 0, 0x0F0F0F, 0x1E1E1E. At x = 5 the target's 0x00000F combined with 0x1E1E1E gives
    // 0x1E1E11.
    for (int x = 0; x < 64; ++x) pixels.SetPixel(source.Dc(), x, 0, 0x0F0F0F * (x % 3));
    ASSERT_NE(gdi.BitBlt(target.Dc(), 0, 0, 64, 1, source.Dc(), 0, 0, platform::kSrcInvert), 0);
    ASSERT_NE(gdi.BitBlt(target.Dc(), 10, 1, 20, 1, source.Dc(), 0, 0, platform::kSrcCopy), 0);
    for (int x = 0; x < 64; ++x) {
        SCOPED_TRACE(x);
        ASSERT_EQ(pixels.GetPixel(target.Dc(), x, 0), RowColour(x, 0) ^ (0x0F0F0Fu * (x % 3)));
        // The copy starts at source column 0, hence x - 10: target column 11 shows source column
        // 1, 0x0F0F0F, and column 30 is untouched again.
        const std::uint32_t copied =
            x >= 10 && x < 30 ? 0x0F0F0Fu * ((x - 10) % 3) : RowColour(x, 1);
        ASSERT_EQ(pixels.GetPixel(target.Dc(), x, 1), copied);
    }
}

}  // namespace

// A form's persistent surface as the backdrop uses it: sized to the screen,
// drawn with block transfers and read back pixel by pixel.
#include <cmath>
#include <cstdint>

#include "contract/ToolkitFixture.h"

namespace {

// Draws a colour strip across a screen-sized form, adds a black and a white row and compares six
// rows of the result with computed colours. Auto redraw is switched on before the drawing so that
// the form keeps what is drawn. The strip is deleted before any pixel is read, so the values must
// come from the form's own surface.
class ToolkitSurfaceTest : public ToolkitTest {};

TEST_F(ToolkitSurfaceTest, ScreenSizedFormKeepsAStretchedStripAndItsRules) {
    platform::FormSpec design;
    design.caption = "Form1";
    design.border = platform::BorderStyle::None;
    design.showInTaskbar = false;
    design.start = platform::StartPosition::Default;
    design.clientWidth = 4680;
    design.clientHeight = 3090;
    auto form = toolkit.CreateForm(design);
    form->SetVisible(true);
    const int widthTwips = toolkit.ScreenWidthTwips();
    const int heightTwips = toolkit.ScreenHeightTwips();
    form->SetBounds(0, 0, widthTwips, heightTwips);
    form->SetAutoRedraw(true);

    platform::Gdi& gdi = machine.gdi;
    PixelSurfaces& pixels = env->Surfaces();
    const platform::DeviceContext strip = pixels.CreateMemorySurface(1000, 1);
    ASSERT_NE(strip, 0u);
    for (int x = 0; x < 1000; ++x)
        pixels.SetPixel(strip, x, 0, 0x990000 | std::uint32_t(x / 4) << 8);
    const platform::DeviceContext dc = form->Hdc();
    const int overshootX = widthTwips + 2000;
    ASSERT_NE(gdi.StretchBlt(dc, 0, 0, overshootX, heightTwips + 2000, strip, 0, 0, 15060, 1,
                             platform::kSrcCopy),
              0);
    // Row 61 combined with itself by exclusive or becomes 0, which is black whatever was there
    // before.
    ASSERT_NE(gdi.BitBlt(dc, 0, 61, overshootX, 1, dc, 0, 61, platform::kSrcInvert), 0);
    ASSERT_NE(gdi.BitBlt(dc, 0, 60, overshootX, 1, dc, 0, 60, platform::kWhiteness), 0);
    form->Refresh();
    pixels.DeleteMemorySurface(strip);

    const int width = int(std::lround(widthTwips / toolkit.TwipsPerPixelX()));
    const int height = int(std::lround(heightTwips / toolkit.TwipsPerPixelY()));
    int wrong = 0;
    for (int x = 0; x < width; ++x) {
        // Maps the centre of pixel x back to a source column; the - 1 sends an exact boundary to
        // the lower column. With 15360 twips across, overshootX is 17360 and x = 1023 gives
        // 30827819 / 34720, column 887.
        const int column = int(((2 * std::int64_t(x) + 1) * 15060 - 1) / (2 * overshootX));
        const std::uint32_t colour = 0x990000 | std::uint32_t(column / 4) << 8;
        for (const auto& [y, want] :
             {std::pair{0, colour}, std::pair{59, colour}, std::pair{60, 0xFFFFFFu},
              std::pair{61, 0u}, std::pair{62, colour}, std::pair{height - 1, colour}}) {
            const std::uint32_t pixel = pixels.GetPixel(dc, x, y);
            // Every mismatch is counted, but only the first five are reported in detail.
            if (pixel != want && ++wrong <= 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << pixel
                              << ", want " << want;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace

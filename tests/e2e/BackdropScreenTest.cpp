// The setup program as the user first sees it, under wine64 on a private X
// display of each size and DPI: the backdrop's pixels on the real screen, its
// rules below the title and the wizard's pictures filling their places at every
// DPI, the wizard centred over it with the keyboard focus, and nothing left once
// Quit or the close box ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ScreenPixels.h"
#include "WineHarness.h"
#include "WizardTexts.h"
#include "XvfbDisplay.h"

namespace fs = std::filesystem;

namespace {

// At 96 DPI the title lies left of this column; it scales with the DPI.
constexpr int kTitleRightAt96Dpi = 480;

struct Screen {
    int width, height;
    int dpi;         // the backdrop's twips follow it
    Rgb lastColumn;  // the strip pixel the last column shows, within one level
    bool closeBox;   // the user asks to cancel with the close box rather than Quit
    int whiteRule;   // the white rule's first row; the black one follows at once
    int ruleRows;    // the thickness of each rule
};

std::string ScreenName(const Screen& screen) {
    return std::to_string(screen.width) + "x" + std::to_string(screen.height) + "at" +
           std::to_string(screen.dpi) + "dpi";
}

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

Box WindowBox(const WinePrefix& wine, const std::string& title) {
    std::string output;
    EXPECT_EQ(wine.Ui({"rect", title}, &output), 0);
    Box box;
    std::istringstream(output) >> box.left >> box.top >> box.right >> box.bottom;
    return box;
}

int TitleRight(const Screen& size) {
    return kTitleRightAt96Dpi * size.dpi / 96;
}

// What is wrong with the backdrop around the windows over it, "" when nothing: outside
// the title, the rules and the windows every column is one colour, the strip's,
// from RGB(0,51,153) at the left rising to the right; the white rule and the
// black one below it cross the whole width.
std::string BackdropFaults(const ScreenPixels& screen, const std::vector<Box>& windows,
                           const Screen& size) {
    const Rgb& lastColumn = size.lastColumn;
    const int whiteEnd = size.whiteRule + size.ruleRows;
    const int blackEnd = whiteEnd + size.ruleRows;
    std::ostringstream faults;
    int count = 0;
    auto fault = [&](int x, int y, const std::string& want) {
        if (++count <= 5)
            faults << "pixel " << x << "," << y << " is " << Describe(screen.At(x, y)) << ", want "
                   << want << "\n";
    };
    const int bottom = screen.Height() - 1;
    if (screen.At(0, bottom) != Rgb{0, 51, 153}) fault(0, bottom, "RGB(0,51,153)");
    if (!Near(screen.At(screen.Width() - 1, bottom), lastColumn, 1))
        fault(screen.Width() - 1, bottom, "about " + Describe(lastColumn));
    for (int x = 0; x < screen.Width(); ++x) {
        const Rgb column = screen.At(x, bottom);
        if (x > 0 && column.g < screen.At(x - 1, bottom).g) fault(x, bottom, "no darker than left");
        for (int y = 0; y < bottom; ++y) {
            if (std::any_of(windows.begin(), windows.end(),
                            [&](const Box& window) { return window.Holds(x, y); }))
                continue;
            if (y >= size.whiteRule && y < blackEnd) {
                const Rgb rule = y < whiteEnd ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
                if (screen.At(x, y) != rule) fault(x, y, Describe(rule));
            } else if (!(x < TitleRight(size) && y < size.whiteRule) && screen.At(x, y) != column) {
                fault(x, y, "its column's " + Describe(column));
            }
        }
    }
    if (count > 5) faults << count - 5 << " more\n";
    return faults.str();
}

// Twips to pixels as the toolkit converts them, rounding.
int Pixels(int twips, int dpi) {
    return (twips * dpi + 720) / 1440;
}

// White letters from the title's place, 122 twips in from the corner, each
// with its black shadow from 140 twips showing to the right and below; the
// lowest pixel of either clear of the white rule.
void ExpectTitle(const ScreenPixels& screen, const Screen& size) {
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    const int dpi = size.dpi;
    const int corner = Pixels(122, dpi);
    const int shadow = Pixels(140, dpi) - corner;
    int whites = 0, shadowed = 0, lowest = -1;
    Box letters{TitleRight(size), size.whiteRule, 0, 0};
    for (int y = 0; y < size.whiteRule; ++y) {
        for (int x = 0; x < TitleRight(size); ++x) {
            if (screen.At(x, y) != screen.At(x, screen.Height() - 1)) lowest = y;
            if (screen.At(x, y) != white) continue;
            ++whites;
            letters.left = std::min(letters.left, x);
            letters.top = std::min(letters.top, y);
            if (screen.At(x + shadow, y + shadow) == black) ++shadowed;
        }
    }
    EXPECT_GT(whites, 100);
    EXPECT_GT(shadowed, 20);
    EXPECT_GE(letters.left, corner);
    EXPECT_LE(letters.left, corner + 8);
    EXPECT_GE(letters.top, corner);
    EXPECT_LE(letters.top, corner + 14 * dpi / 96);
    // At 96 DPI the gap is 19 rows; it scales with the title's place and font,
    // give or take two rows at 96 DPI that the font's own hinting moves.
    EXPECT_LT(lowest, size.whiteRule - 1) << "the title touches the rules";
    EXPECT_NEAR(size.whiteRule - lowest, 19.0 * dpi / 96, 2.0 * dpi / 96)
        << "lowest title row " << lowest;
}

fs::path SourceFolder() {
    return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

// The smallest box around the pixels of `image` in `area` that `match` picks.
template <class Match>
Box Extent(const ScreenPixels& image, const Box& area, Match match) {
    Box extent{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (!match(image.At(x, y))) continue;
            extent = {std::min(extent.left, x), std::min(extent.top, y),
                      std::max(extent.right, x + 1), std::max(extent.bottom, y + 1)};
        }
    }
    return extent;
}

// The wizard's left panel, 2520 twips of its 7530 x 4830 twip client area,
// which its single-line frame surrounds evenly below the caption.
Box LeftPanel(const Box& wizard, int dpi) {
    const int frame = (wizard.right - wizard.left - Pixels(7530, dpi)) / 2;
    const int left = wizard.left + frame, top = wizard.bottom - frame - Pixels(4830, dpi);
    return {left, top, left + Pixels(2520, dpi), top + Pixels(4830, dpi)};
}

// The banner's pale blue-grey lines, not its casing's white nor the panel's.
bool BannerLine(const Rgb& colour) {
    return std::min({colour.r, colour.g, colour.b}) >= 190 && colour.b >= colour.r + 6;
}

bool ArrowGreen(const Rgb& colour) {
    return colour.g >= colour.r + 40 && colour.g >= colour.b + 40;
}

// The picture drawn in the panel is the size of its artwork scaled to the DPI:
// pixel for pixel at 96, twice as large at 192. A smooth stretch may blur an
// edge's pixel away from the colours `match` picks.
template <class Match>
void ExpectFillsItsPlace(const ScreenPixels& shown, const Box& panel, const std::string& artFile,
                         Match match, int dpi) {
    SCOPED_TRACE(artFile);
    const ScreenPixels art((SourceFolder() / "setupwiz" / "art" / artFile).string());
    const Box own = Extent(art, {0, 0, art.Width(), art.Height()}, match);
    const Box drawn = Extent(shown, panel, match);
    const int slack = dpi == 96 ? 0 : 2;
    EXPECT_NEAR(drawn.right - drawn.left, (own.right - own.left) * dpi / 96, slack);
    EXPECT_NEAR(drawn.bottom - drawn.top, (own.bottom - own.top) * dpi / 96, slack);
}

// What differs, pixel for pixel, between the reference picture and the part of
// `shown` it was cut from at (left, top); "" when nothing. The references were
// taken at 96 DPI of the build before anything scaled with the DPI.
std::string DifferencesFrom(const std::string& reference, const ScreenPixels& shown, int left,
                            int top) {
    const ScreenPixels want((SourceFolder() / "tests" / "e2e" / "reference" / reference).string());
    std::ostringstream differences;
    int count = 0;
    for (int y = 0; y < want.Height(); ++y) {
        for (int x = 0; x < want.Width(); ++x) {
            if (shown.At(left + x, top + y) == want.At(x, y) || ++count > 5) continue;
            differences << "pixel " << left + x << "," << top + y << " is "
                        << Describe(shown.At(left + x, top + y)) << ", was "
                        << Describe(want.At(x, y)) << "\n";
        }
    }
    if (count > 5) differences << count - 5 << " more\n";
    return differences.str();
}

class BackdropScreen : public ::testing::TestWithParam<Screen> {};

TEST_P(BackdropScreen, ShowsTheWizardOverTheGradientUntilCancelLeavesNothing) {
    SKIP_UNLESS_BUILD_RUNS();
    const Screen size = GetParam();
    const std::string name = "backdrop-" + ScreenName(size);
    const std::vector<std::string> cancel =
        size.closeBox ? std::vector<std::string>{"close", kWizard}
                      : std::vector<std::string>{"click", kWizard, "Quit"};
    XvfbDisplay display(size.width, size.height);
    WinePrefix wine;
    if (size.dpi != 96) {
        wine.RunSetUpStep({"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                           "REG_DWORD", "/d", std::to_string(size.dpi), "/f"});
    }
    fs::copy(PackageDir(), wine.HostPath("C:\\pkg"), fs::copy_options::recursive);
    const pid_t setup = wine.Start({wine.HostPath("C:\\pkg") + "/setupwiz.exe"});

    ASSERT_EQ(wine.Ui({"wait", kWizard}), 0);
    EXPECT_EQ(wine.Ui({"focus", kWizard}), 0) << "the wizard is not in front with the focus";
    const Box wizard = WindowBox(wine, kWizard);
    const Box panel = LeftPanel(wizard, size.dpi);
    const std::string title = "backdrop-title-" + ScreenName(size) + ".png";
    // The first paint may reach the screen a moment after the wizard has the
    // focus: taken again until the backdrop and, at 96 DPI, the pictures show.
    const auto painted = [&](const ScreenPixels& screen) {
        return screen.Width() == size.width && screen.Height() == size.height &&
               BackdropFaults(screen, {wizard}, size).empty() &&
               (size.dpi != 96 ||
                (DifferencesFrom(title, screen, 0, 0).empty() &&
                 DifferencesFrom("wizard-panel-96dpi.png", screen, panel.left, panel.top).empty()));
    };
    ScreenPixels shown(Screenshot(name));
    for (int attempt = 0; attempt < 20 && !painted(shown); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        shown = ScreenPixels(Screenshot(name));
    }
    ASSERT_EQ(shown.Width(), size.width);
    ASSERT_EQ(shown.Height(), size.height);

    EXPECT_EQ(BackdropFaults(shown, {wizard}, size), "");
    ExpectTitle(shown, size);
    ExpectFillsItsPlace(shown, panel, "banner.bmp", BannerLine, size.dpi);
    ExpectFillsItsPlace(shown, panel, "arrow.ico", ArrowGreen, size.dpi);
    if (size.dpi == 96) {
        EXPECT_EQ(DifferencesFrom(title, shown, 0, 0), "");
        EXPECT_EQ(DifferencesFrom("wizard-panel-96dpi.png", shown, panel.left, panel.top), "");
    }
    EXPECT_NEAR(wizard.left, size.width - wizard.right, 1);
    EXPECT_NEAR(wizard.top, size.height - wizard.bottom, 1);
    const int midX = (wizard.left + wizard.right) / 2, midY = (wizard.top + wizard.bottom) / 2;
    EXPECT_NE(shown.At(midX, midY), shown.At(midX, size.height - 1)) << "no wizard drawn";

    // Where the wizard was, the backdrop repaints the same picture from its
    // surface; the repaint may come a moment after the move.
    ASSERT_EQ(wine.Ui({"move", kWizard, "0", "100"}), 0);
    const Box moved = WindowBox(wine, kWizard);
    EXPECT_EQ(moved.left, 0);
    std::string faults;
    for (int attempt = 0; attempt < 20; ++attempt) {
        faults = BackdropFaults(ScreenPixels(Screenshot(name + "-moved")), {moved}, size);
        if (faults.empty()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    EXPECT_EQ(faults, "");
    // Back near the middle; at other DPI Wine may not put it exactly there.
    ASSERT_EQ(wine.Ui({"move", kWizard, std::to_string(wizard.left), std::to_string(wizard.top)}),
              0);
    const Box back = WindowBox(wine, kWizard);

    // The question comes over the wizard and goes again; the backdrop stays
    // behind both, and the wizard gets the focus back.
    ASSERT_EQ(wine.Ui(cancel), 0);
    ASSERT_EQ(wine.Ui({"wait", "Confirmation Required"}), 0);
    EXPECT_EQ(wine.Ui({"focus", "Confirmation Required"}), 0) << "the question is not in front";
    const Box question = WindowBox(wine, "Confirmation Required");
    const ScreenPixels asking(Screenshot(name + "-question"));
    EXPECT_EQ(BackdropFaults(asking, {back, question}, size), "");
    EXPECT_EQ(wine.Ui({"click", "Confirmation Required", "No"}), 0);
    EXPECT_EQ(wine.Ui({"focus", kWizard}), 0) << "the wizard did not get the focus back";
    const ScreenPixels answered(Screenshot(name + "-answered-no"));
    EXPECT_EQ(BackdropFaults(answered, {back}, size), "");

    EXPECT_EQ(wine.Ui(cancel), 0);
    EXPECT_EQ(wine.Ui({"click", "Confirmation Required", "Yes"}), 0);
    EXPECT_EQ(wine.Wait(setup, 30), 0) << "the setup program did not end";
    const ScreenPixels ended(Screenshot(name + "-ended"));
    int lit = 0;
    for (int y = 0; y < ended.Height(); ++y)
        for (int x = 0; x < ended.Width(); ++x) lit += ended.At(x, y) != Rgb{0, 0, 0};
    EXPECT_EQ(lit, 0) << "pixels still lit after the end";
}

INSTANTIATE_TEST_SUITE_P(Screens, BackdropScreen,
                         ::testing::Values(Screen{1024, 768, 96, {0, 141, 198}, false, 60, 1},
                                           Screen{1280, 1024, 96, {0, 144, 199}, true, 60, 1},
                                           Screen{1024, 768, 120, {0, 139, 197}, false, 75, 1},
                                           Screen{1280, 1024, 144, {0, 141, 198}, false, 90, 2},
                                           Screen{1280, 1024, 192, {0, 136, 195}, true, 120, 2}),
                         [](const auto& info) { return ScreenName(info.param); });

}  // namespace

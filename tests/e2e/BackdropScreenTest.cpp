// The setup program as the user first sees it, under wine64 on a private X
// display of each size and DPI: the backdrop's pixels on the real screen, the
// wizard centred over it with the keyboard focus, and nothing left once Quit
// or the close box ends it.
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

// The title lies inside this corner; the rules are below it.
constexpr int kTitleRight = 480;
constexpr int kTitleBottom = 60;

struct Screen {
    int width, height;
    int dpi;         // the backdrop's twips follow it; its rules stay pixel rows
    Rgb lastColumn;  // the strip pixel the last column shows, within one level
    bool closeBox;   // the user asks to cancel with the close box rather than Quit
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

// What is wrong with the backdrop around the windows over it, "" when nothing: outside
// the title, the rules and the windows every column is one colour, the strip's,
// from RGB(0,51,153) at the left rising to the right; row 60 is white and row
// 61 black across the whole width.
std::string BackdropFaults(const ScreenPixels& screen, const std::vector<Box>& windows,
                           const Rgb& lastColumn) {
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
            if (y == 60 || y == 61) {
                const Rgb rule = y == 60 ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
                if (screen.At(x, y) != rule) fault(x, y, Describe(rule));
            } else if (!(x < kTitleRight && y < kTitleBottom) && screen.At(x, y) != column) {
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
// with its black shadow from 140 twips showing to the right and below.
void ExpectTitle(const ScreenPixels& screen, int dpi) {
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    const int corner = Pixels(122, dpi);
    const int shadow = Pixels(140, dpi) - corner;
    int whites = 0, shadowed = 0;
    Box letters{kTitleRight, kTitleBottom, 0, 0};
    for (int y = 0; y < kTitleBottom; ++y) {
        for (int x = 0; x < kTitleRight; ++x) {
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
    EXPECT_LE(letters.top, corner + 14);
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
        ASSERT_EQ(wine.Run({"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                            "REG_DWORD", "/d", std::to_string(size.dpi), "/f"}),
                  0);
    }
    fs::copy(PackageDir(), wine.HostPath("C:\\pkg"), fs::copy_options::recursive);
    const pid_t setup = wine.Start({wine.HostPath("C:\\pkg") + "/setupwiz.exe"});

    ASSERT_EQ(wine.Ui({"wait", kWizard}), 0);
    EXPECT_EQ(wine.Ui({"focus", kWizard}), 0) << "the wizard is not in front with the focus";
    const Box wizard = WindowBox(wine, kWizard);
    const ScreenPixels shown(Screenshot(name));
    ASSERT_EQ(shown.Width(), size.width);
    ASSERT_EQ(shown.Height(), size.height);

    EXPECT_EQ(BackdropFaults(shown, {wizard}, size.lastColumn), "");
    ExpectTitle(shown, size.dpi);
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
        faults =
            BackdropFaults(ScreenPixels(Screenshot(name + "-moved")), {moved}, size.lastColumn);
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
    EXPECT_EQ(BackdropFaults(asking, {back, question}, size.lastColumn), "");
    EXPECT_EQ(wine.Ui({"click", "Confirmation Required", "No"}), 0);
    EXPECT_EQ(wine.Ui({"focus", kWizard}), 0) << "the wizard did not get the focus back";
    const ScreenPixels answered(Screenshot(name + "-answered-no"));
    EXPECT_EQ(BackdropFaults(answered, {back}, size.lastColumn), "");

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
                         ::testing::Values(Screen{1024, 768, 96, {0, 141, 198}, false},
                                           Screen{1280, 1024, 96, {0, 144, 199}, true},
                                           Screen{1024, 768, 120, {0, 139, 197}, false}),
                         [](const auto& info) { return ScreenName(info.param); });

}  // namespace

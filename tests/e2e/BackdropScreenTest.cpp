// The setup program as the user first sees it, under wine64 on a private X
// display of each size: the backdrop's pixels on the real screen, the wizard
// centred over it with the keyboard focus, and nothing left once Quit ends it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "ScreenPixels.h"
#include "WineHarness.h"
#include "XvfbDisplay.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kWizard = "Strumbolt 3.6 Installation";
// The title lies inside this corner; the rules are below it.
constexpr int kTitleRight = 400;
constexpr int kTitleBottom = 60;

struct Screen {
    int width, height;
    Rgb lastColumn;  // the strip pixel the last column shows, within one level
};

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

// What is wrong with the backdrop around a window, "" when nothing: outside
// the title, the rules and the window every column is one colour, the strip's,
// from RGB(0,51,153) at the left rising to the right; row 60 is white and row
// 61 black across the whole width.
std::string BackdropFaults(const ScreenPixels& screen, const Box& window, const Rgb& lastColumn) {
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
            if (window.Holds(x, y)) continue;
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

// White letters from about 8,8, each with its black shadow one pixel to the
// right and below where no white covers it.
void ExpectTitle(const ScreenPixels& screen) {
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    int whites = 0, shadowed = 0;
    Box letters{kTitleRight, kTitleBottom, 0, 0};
    for (int y = 0; y < kTitleBottom; ++y) {
        for (int x = 0; x < kTitleRight; ++x) {
            if (screen.At(x, y) != white) continue;
            ++whites;
            letters.left = std::min(letters.left, x);
            letters.top = std::min(letters.top, y);
            if (screen.At(x + 1, y + 1) == black) ++shadowed;
        }
    }
    EXPECT_GT(whites, 100);
    EXPECT_GT(shadowed, 20);
    EXPECT_GE(letters.left, 8);
    EXPECT_LE(letters.left, 16);
    EXPECT_GE(letters.top, 8);
    EXPECT_LE(letters.top, 20);
}

class BackdropScreen : public ::testing::TestWithParam<Screen> {};

TEST_P(BackdropScreen, ShowsTheWizardOverTheGradientUntilQuitLeavesNothing) {
    SKIP_UNLESS_BUILD_RUNS();
    const Screen size = GetParam();
    const std::string name =
        "backdrop-" + std::to_string(size.width) + "x" + std::to_string(size.height);
    XvfbDisplay display(size.width, size.height);
    WinePrefix wine;
    fs::copy(PackageDir(), wine.HostPath("C:\\pkg"), fs::copy_options::recursive);
    const pid_t setup = wine.Start({wine.HostPath("C:\\pkg") + "/setupwiz.exe"});

    ASSERT_EQ(wine.Ui({"wait", kWizard}), 0);
    EXPECT_EQ(wine.Ui({"focus", kWizard}), 0) << "the wizard is not in front with the focus";
    const Box wizard = WindowBox(wine, kWizard);
    const ScreenPixels shown(Screenshot(name));
    ASSERT_EQ(shown.Width(), size.width);
    ASSERT_EQ(shown.Height(), size.height);

    EXPECT_EQ(BackdropFaults(shown, wizard, size.lastColumn), "");
    ExpectTitle(shown);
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
        faults = BackdropFaults(ScreenPixels(Screenshot(name + "-moved")), moved, size.lastColumn);
        if (faults.empty()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    EXPECT_EQ(faults, "");
    ASSERT_EQ(wine.Ui({"move", kWizard, std::to_string(wizard.left), std::to_string(wizard.top)}),
              0);

    // The question comes over the wizard and goes again; the backdrop stays
    // behind both, and the wizard gets the focus back.
    ASSERT_EQ(wine.Ui({"click", kWizard, "Quit"}), 0);
    ASSERT_EQ(wine.Ui({"wait", "Confirmation Required"}), 0);
    const ScreenPixels asking(Screenshot(name + "-question"));
    const Box question = WindowBox(wine, "Confirmation Required");
    EXPECT_TRUE(wizard.Holds(question.left, question.top) &&
                wizard.Holds(question.right - 1, question.bottom - 1))
        << "the question is not over the wizard";
    EXPECT_EQ(BackdropFaults(asking, wizard, size.lastColumn), "");
    EXPECT_EQ(wine.Ui({"click", "Confirmation Required", "No"}), 0);
    EXPECT_EQ(wine.Ui({"focus", kWizard}), 0) << "the wizard did not get the focus back";
    const ScreenPixels answered(Screenshot(name + "-answered-no"));
    EXPECT_EQ(BackdropFaults(answered, wizard, size.lastColumn), "");

    EXPECT_EQ(wine.Ui({"click", kWizard, "Quit"}), 0);
    EXPECT_EQ(wine.Ui({"click", "Confirmation Required", "Yes"}), 0);
    EXPECT_EQ(wine.Wait(setup, 30), 0) << "the setup program did not end";
    const ScreenPixels ended(Screenshot(name + "-ended"));
    int lit = 0;
    for (int y = 0; y < ended.Height(); ++y)
        for (int x = 0; x < ended.Width(); ++x) lit += ended.At(x, y) != Rgb{0, 0, 0};
    EXPECT_EQ(lit, 0) << "pixels still lit after the end";
}

INSTANTIATE_TEST_SUITE_P(Screens, BackdropScreen,
                         ::testing::Values(Screen{1024, 768, {0, 141, 198}},
                                           Screen{1280, 1024, {0, 144, 199}}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace

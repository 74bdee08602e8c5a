// The setup program as the user first sees it, under wine64 on a private X
// display of each size: the backdrop's pixels on the real screen, the wizard
// centred over it with the keyboard focus, and nothing left once Quit ends it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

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

// Outside the title, the rules and the wizard, every column is one colour:
// the strip's, from RGB(0,51,153) at the left rising to the right.
void ExpectGradient(const ScreenPixels& screen, const Box& wizard, const Rgb& lastColumn) {
    const int bottom = screen.Height() - 1;
    EXPECT_EQ(screen.At(0, bottom), (Rgb{0, 51, 153})) << Describe(screen.At(0, bottom));
    const Rgb last = screen.At(screen.Width() - 1, bottom);
    EXPECT_TRUE(Near(last, lastColumn, 1)) << Describe(last);
    int wrong = 0;
    for (int x = 0; x < screen.Width(); ++x) {
        const Rgb column = screen.At(x, bottom);
        if (x > 0 && column.g < screen.At(x - 1, bottom).g && ++wrong <= 5)
            ADD_FAILURE() << "column " << x << " is darker than the one before";
        for (int y = 0; y < bottom; ++y) {
            if (y == 60 || y == 61 || (x < kTitleRight && y < kTitleBottom) || wizard.Holds(x, y))
                continue;
            if (screen.At(x, y) != column && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << Describe(screen.At(x, y))
                              << ", its column " << Describe(column);
        }
    }
    EXPECT_EQ(wrong, 0);
}

void ExpectRules(const ScreenPixels& screen) {
    int wrong = 0;
    for (int x = 0; x < screen.Width(); ++x) {
        if (screen.At(x, 60) != Rgb{255, 255, 255} && ++wrong <= 5)
            ADD_FAILURE() << "row 60 at " << x << " is " << Describe(screen.At(x, 60));
        if (screen.At(x, 61) != Rgb{0, 0, 0} && ++wrong <= 5)
            ADD_FAILURE() << "row 61 at " << x << " is " << Describe(screen.At(x, 61));
    }
    EXPECT_EQ(wrong, 0);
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

    ExpectGradient(shown, wizard, size.lastColumn);
    ExpectRules(shown);
    ExpectTitle(shown);
    EXPECT_NEAR(wizard.left, size.width - wizard.right, 1);
    EXPECT_NEAR(wizard.top, size.height - wizard.bottom, 1);
    const int midX = (wizard.left + wizard.right) / 2, midY = (wizard.top + wizard.bottom) / 2;
    EXPECT_NE(shown.At(midX, midY), shown.At(midX, size.height - 1)) << "no wizard drawn";

    // The question comes over the wizard and goes again; the backdrop stays
    // behind both, and the wizard gets the focus back.
    ASSERT_EQ(wine.Ui({"click", kWizard, "Quit"}), 0);
    ASSERT_EQ(wine.Ui({"wait", "Confirmation Required"}), 0);
    const ScreenPixels asking(Screenshot(name + "-question"));
    const Box question = WindowBox(wine, "Confirmation Required");
    EXPECT_TRUE(wizard.Holds(question.left, question.top) &&
                wizard.Holds(question.right - 1, question.bottom - 1))
        << "the question is not over the wizard";
    ExpectGradient(asking, wizard, size.lastColumn);
    ExpectRules(asking);
    EXPECT_EQ(wine.Ui({"click", "Confirmation Required", "No"}), 0);
    EXPECT_EQ(wine.Ui({"focus", kWizard}), 0) << "the wizard did not get the focus back";
    const ScreenPixels answered(Screenshot(name + "-answered-no"));
    ExpectGradient(answered, wizard, size.lastColumn);
    ExpectRules(answered);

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

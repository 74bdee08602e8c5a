// The backdrop on the simulated machine: its window, the stretched strip read
// back pixel by pixel, the two rules, the title prints and the wizard it shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "CaughtHandlerErrors.h"
#include "ProgramPictures.h"
#include "frmGradient.h"
#include "platform/sim/HeadlessForm.h"
#include "platform/sim/SimMachine.h"

namespace {

using platform::sim::HeadlessForm;
using platform::sim::HeadlessPictureBox;

// Runs the backdrop form on a simulated toolkit and graphics surface, once for each screen size
// listed at the end. The fixture makes the machine, prepares screen and pictures, and only then
// builds the form. Run shows it and leaves through the wizard by a queued user action that ends
// the program. Tests then read the finished surface pixel by pixel, along with the recorded
// prints, and compare them with the strip's own pixels.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// Packs a colour with red in the lowest byte, as the surface's pixels are: Rgb(0, 51, 153) gives
// 0x993300.
std::uint32_t Rgb(int r, int g, int b) {
    return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16;
}

// The shared sampling rule: the source pixel under the destination pixel's
// centre, a centre on a pixel edge taking the pixel before it.
int StripPixelAt(int column, int destinationWidth, int sourceWidth) {
    // Centres are doubled to stay in whole numbers, and the minus 1 moves an exact edge back one
    // pixel. With 2 source pixels on 1 column the centre falls at 1.0, and (1 * 2 - 1) / 2 gives
    // pixel 0.
    return int(((2 * std::int64_t(column) + 1) * sourceWidth - 1) /
               (2 * std::int64_t(destinationWidth)));
}

bool Near(std::uint32_t pixel, std::uint32_t want, int levels) {
    // Each colour byte is compared on its own, so with levels at 1 a green of 142 matches a wanted
    // 141 and 143 does not.
    for (int shift : {0, 8, 16}) {
        if (std::abs(int(pixel >> shift & 0xFF) - int(want >> shift & 0xFF)) > levels) return false;
    }
    return true;
}

struct Screen {
    int width, height;  // pixels
    int lastStripPixel;
    std::uint32_t lastColour;  // within one level
};

class BackdropTest : public ::testing::TestWithParam<Screen> {
  protected:
    void TearDown() override {
        EXPECT_TRUE(NoHandlerErrorCaught(machine.Toolkit().CaughtErrors()));
    }
    // The screen and the program's pictures, before the backdrop is made.
    platform::Machine& Prepared() {
        // Runs while the fixture's members are still being initialised, as an argument to the
        // form's constructor, so screen size and pictures are in place before the form is built.
        machine.Toolkit().SetScreenSize(GetParam().width, GetParam().height);
        programpictures::AddProgramPictures(machine.Toolkit());
        return machine.Machine();
    }
    // Shows the backdrop as the program does; `whileWizardWaits` runs when the
    // wizard has loaded, then the user quits and answers Yes, which ends the
    // whole program.
    void Run(std::function<void(HeadlessForm& wizard)> whileWizardWaits = nullptr) {
        // Queued first, since ShowModal below does not return until the wizard is left. Capturing
        // by reference works because the action runs before Run returns.
        machine.Toolkit().QueueUserAction([&](HeadlessForm& wizard) {
            if (whileWizardWaits) whileWizardWaits(wizard);
            // The answer has to be waiting before the click that brings up the question.
            machine.Dialogs().AnswerMsgBox(platform::kIdYes);
            wizard.UserClick("cmdQuit", 0);
        });
        // The program's end arrives as an exception through the modal show. The fixture still owns
        // the form, so tests can read its surface afterwards.
        EXPECT_THROW(backdrop.Form().ShowModal(nullptr), platform::ProgramEnded);
        EXPECT_TRUE(machine.Program().Ended());
    }
    HeadlessForm& Backdrop() { return dynamic_cast<HeadlessForm&>(backdrop.Form()); }
    std::uint32_t Pixel(int x, int y) { return machine.Gdi().Pixel(Backdrop().Hdc(), x, y); }

    // Declaration order is initialisation order: Prepared uses the machine, and the strip can be
    // looked up only once Prepared has added the pictures.
    platform::sim::SimMachine machine;
    frmGradient backdrop{Prepared(), {}};
    std::vector<std::uint32_t> strip = machine.Toolkit().FindPicture("Gradient")->pixels;
};

TEST_P(BackdropTest, IsABorderlessUntitledWindowWithTheStripHidden) {
    const platform::FormSpec& design = Backdrop().Design();
    EXPECT_STREQ(design.caption, "Form1");
    EXPECT_EQ(design.border, platform::BorderStyle::None);
    EXPECT_FALSE(design.showInTaskbar);
    EXPECT_STREQ(design.icon, "");
    EXPECT_EQ(design.clientWidth, 4680);
    EXPECT_EQ(design.clientHeight, 3090);

    const auto& box = Backdrop().Get<HeadlessPictureBox>("Picture1");
    EXPECT_FALSE(box.Visible());
    EXPECT_TRUE(box.Design().border);
    EXPECT_EQ(box.Width(), 15060);
    EXPECT_EQ(box.Height(), 75);
    EXPECT_TRUE(box.AutoRedraw());
    const platform::DeviceContext dc = Backdrop().Get<HeadlessPictureBox>("Picture1").Hdc();
    for (int x : {0, 500, 999}) EXPECT_EQ(machine.Gdi().Pixel(dc, x, 0), strip[x]) << x;
}

TEST_P(BackdropTest, CoversTheScreenOnItsPersistentSurface) {
    Run();
    const int twips = platform::sim::HeadlessToolkit::kTwipsPerPixel;
    EXPECT_TRUE(Backdrop().Visible());
    EXPECT_EQ(Backdrop().Left(), 0);
    EXPECT_EQ(Backdrop().Top(), 0);
    EXPECT_EQ(Backdrop().Width(), GetParam().width * twips);
    EXPECT_EQ(Backdrop().Height(), GetParam().height * twips);
    EXPECT_TRUE(Backdrop().AutoRedraw());
    EXPECT_EQ(machine.Gdi().Width(Backdrop().Hdc()), GetParam().width);
    EXPECT_EQ(machine.Gdi().Height(Backdrop().Hdc()), GetParam().height);
}

// Twips used as pixels: the destination is screen twips + 2000 wide, so the
// screen shows the strip's left part, each column one colour.
TEST_P(BackdropTest, EveryColumnShowsOneStripPixelFromTopToBottom) {
    Run();
    const Screen screen = GetParam();
    const int destinationWidth = screen.width * 15 + 2000;
    // At 1024 pixels the destination is 1024 * 15 + 2000 = 17360 wide, and column 1023 gives (2047
    // * 15060 - 1) / 34720 = 887 in whole numbers.
    EXPECT_EQ(StripPixelAt(screen.width - 1, destinationWidth, 15060), screen.lastStripPixel);
    EXPECT_EQ(Pixel(0, 0), Rgb(0, 51, 153));
    EXPECT_EQ(Pixel(screen.width - 1, screen.height - 1), strip[screen.lastStripPixel]);
    EXPECT_TRUE(Near(Pixel(screen.width - 1, 0), screen.lastColour, 1))
        << std::hex << Pixel(screen.width - 1, 0);

    int wrong = 0;
    for (int x = 0; x < screen.width; ++x) {
        const std::uint32_t want = strip[StripPixelAt(x, destinationWidth, 15060)];
        for (int y = 0; y < screen.height; ++y) {
            // Only the two rules are left out. The title's area is compared too, so this also
            // expects the prints to leave no pixels on the simulated surface.
            if (y == 60 || y == 61) continue;
            // Every wrong pixel is counted but only the first five are printed, as a shifted strip
            // would otherwise flood the output.
            if (Pixel(x, y) != want && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << Pixel(x, y)
                              << ", want " << want;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_P(BackdropTest, RowSixtyIsWhiteAndRowSixtyOneBlackAcrossTheWidth) {
    Run();
    for (int x = 0; x < GetParam().width; ++x) {
        ASSERT_EQ(Pixel(x, 60), kWhite) << x;
        ASSERT_EQ(Pixel(x, 61), kBlack) << x;
    }
}

TEST_P(BackdropTest, PrintsTheTitleInBlackThenInWhiteAboveAndLeftOfIt) {
    Run();
    const auto& printed = Backdrop().Printed();
    ASSERT_EQ(printed.size(), 2u);
    // Order counts: the white print comes second, 18 units up and to the left, so the black one
    // serves as its shadow.
    const struct {
        int at;
        std::uint32_t colour;
    } expected[] = {{140, kBlack}, {122, kWhite}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(printed[i].text, "Strumbolt 3.6 Setup");
        EXPECT_EQ(printed[i].x, expected[i].at);
        EXPECT_EQ(printed[i].y, expected[i].at);
        EXPECT_EQ(printed[i].colour, expected[i].colour);
        EXPECT_STREQ(printed[i].font.name, "Trebuchet MS");
        EXPECT_EQ(printed[i].font.size, 22);
        EXPECT_TRUE(printed[i].font.italic);
        EXPECT_FALSE(printed[i].font.bold);
    }
}

// The backdrop is painted and refreshed before the wizard comes, and stays
// shown behind it as its owner.
TEST_P(BackdropTest, ShowsTheWizardModallyOverItselfOnceItIsPainted) {
    // Without this flag the test could pass with the callback never run and none of its checks
    // made.
    bool wizardSeen = false;
    Run([&](HeadlessForm& wizard) {
        wizardSeen = true;
        EXPECT_EQ(wizard.Caption(), "Strumbolt 3.6 Installation");
        EXPECT_TRUE(wizard.Modal());
        EXPECT_TRUE(wizard.Visible());
        EXPECT_EQ(wizard.Owner(), &backdrop.Form());
        EXPECT_TRUE(Backdrop().Visible());
        EXPECT_GE(Backdrop().Refreshes(), 1);
        EXPECT_EQ(Backdrop().Printed().size(), 2u);
        EXPECT_EQ(Pixel(0, 61), kBlack);
    });
    EXPECT_TRUE(wizardSeen);
}

INSTANTIATE_TEST_SUITE_P(Screens, BackdropTest,
                         ::testing::Values(Screen{1024, 768, 887, Rgb(0, 141, 198)},
                                           Screen{1280, 1024, 908, Rgb(0, 144, 199)}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace

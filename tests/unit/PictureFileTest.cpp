// The picture file reader on the setup program's own pictures and on files it
// must refuse, and those pictures as the simulated machine shows them.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ProgramPictures.h"
#include "platform/sim/HeadlessForm.h"
#include "platform/sim/SimMachine.h"

namespace {

namespace fs = std::filesystem;
using platform::sim::HeadlessToolkit;
using platform::sim::PictureFileError;
using platform::sim::ReadPictureFile;
using programpictures::kProgramPictures;

// Marks a pixel where an icon lets the background through; the icon tests compare whole pixel
// values with it before they look at any color channel.
constexpr std::uint32_t kTransparent = HeadlessToolkit::Picture::kTransparent;

std::string Art(const std::string& file) {
    return std::string(STRUMBOLT_ART_DIR) + "/" + file;
}

// Pixels lie row by row from the top, so in the 16 pixel wide arrow the point (14, 3) is index 3 *
// 16 + 14 = 62. The bounds check covers the whole vector only: an x past the width reads from the
// next row instead of throwing.
std::uint32_t At(const HeadlessToolkit::Picture& picture, int x, int y) {
    return picture.pixels.at(std::size_t(y) * picture.width + x);
}

// Pixels use the Windows color order with red in the lowest byte: 0xF9FCFC splits into red 252,
// green 252 and blue 249.
int Red(std::uint32_t pixel) {
    return int(pixel & 0xFF);
}
int Green(std::uint32_t pixel) {
    return int(pixel >> 8 & 0xFF);
}
int Blue(std::uint32_t pixel) {
    return int(pixel >> 16 & 0xFF);
}

TEST(PictureFile, EveryProgramPictureReadsAtItsSize) {
    struct Expected {
        std::string resource, type;
        int width, height;
    };
    const Expected expected[] = {
        {"AppIcon", "ICON", 32, 32},
        {"Banner", "BITMAP", 153, 145},
        {"Arrow", "ICON", 16, 16},
        {"Gradient", "BITMAP", 1000, 1},
    };
    // This must stop the test on a mismatch, because the loop indexes both arrays by the length of
    // one. Rows are matched by position, so a change to the order in Pictures.def has to be made
    // here too.
    ASSERT_EQ(std::size(kProgramPictures), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].resource);
        EXPECT_EQ(kProgramPictures[i].resource, expected[i].resource);
        EXPECT_EQ(kProgramPictures[i].type, expected[i].type);
        const auto picture = ReadPictureFile(programpictures::ArtPath(kProgramPictures[i]));
        EXPECT_EQ(picture.width, expected[i].width);
        EXPECT_EQ(picture.height, expected[i].height);
        EXPECT_EQ(picture.pixels.size(), std::size_t(picture.width) * picture.height);
    }
    // The second argument picks the 48 pixel image of the same icon; without it the loop above got
    // the 32 pixel one.
    const auto large = ReadPictureFile(Art("setupwiz.ico"), 48);
    EXPECT_EQ(large.width, 48);
    EXPECT_EQ(large.height, 48);
}

TEST(PictureFile, GradientRisesFromDeepToLightBlue) {
    const auto strip = ReadPictureFile(Art("gradient.bmp"));
    struct Stop {
        int x, green, blue;
    };
    // The stops lie on a straight line from one end to the other: at x = 250 green is 51 + 102 *
    // 250 / 999, about 76.5, and blue is 153 + 51 * 250 / 999, about 165.8. The tolerance of 1
    // allows for either way of rounding.
    for (const Stop stop : {Stop{0, 51, 153}, Stop{250, 77, 166}, Stop{500, 102, 178},
                            Stop{750, 127, 191}, Stop{999, 153, 204}}) {
        SCOPED_TRACE(stop.x);
        const std::uint32_t pixel = At(strip, stop.x, 0);
        EXPECT_EQ(Red(pixel), 0);
        EXPECT_NEAR(Green(pixel), stop.green, 1);
        EXPECT_NEAR(Blue(pixel), stop.blue, 1);
    }
    // Neighbors may be equal, since 1000 pixels share only 103 levels of green; what must not
    // happen is a step back. The loop starts at 1 because each pixel is compared with the one to
    // its left.
    for (int x = 1; x < strip.width; ++x) {
        ASSERT_EQ(Red(At(strip, x, 0)), 0) << x;
        ASSERT_GE(Green(At(strip, x, 0)), Green(At(strip, x - 1, 0))) << x;
        ASSERT_GE(Blue(At(strip, x, 0)), Blue(At(strip, x - 1, 0))) << x;
    }
}

TEST(PictureFile, IconsAreSeeThroughAroundTheirDrawing) {
    const auto arrow = ReadPictureFile(Art("arrow.ico"));
    // Besides the four corners, (14, 3) lies near the right edge, where an arrow with its flat
    // side on the left has already narrowed. A picture read mirrored would be drawn there.
    for (const auto& [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}, {14, 3}}) {
        EXPECT_EQ(At(arrow, x, y), kTransparent) << x << "," << y;
    }
    EXPECT_NE(At(arrow, 4, 3), kTransparent);  // the flat side is on the left
    const std::uint32_t inside = At(arrow, 7, 8);
    EXPECT_GT(Green(inside), Red(inside) + 64);
    EXPECT_GT(Green(inside), Blue(inside) + 64);

    // The sample points scale with the image: the pick is read at (24, 6) and (36, 9), the box at
    // (5, 20) and (8, 30).
    for (int size : {32, 48}) {
        const auto icon = ReadPictureFile(Art("setupwiz.ico"), size);
        EXPECT_EQ(At(icon, 0, 0), kTransparent) << size;
        // The red pick at the top right, over the cardboard box at the bottom left.
        const std::uint32_t pick = At(icon, size * 3 / 4, size / 5);
        EXPECT_GT(Red(pick), Green(pick) + 100) << size;
        const std::uint32_t box = At(icon, size / 6, size * 5 / 8);
        EXPECT_GT(Red(box), Green(box)) << size;
        EXPECT_GT(Green(box), Blue(box) + 30) << size;
    }
}

TEST(PictureFile, BannerIsFadedAndMeetsThePanelAtItsEdges) {
    const auto banner = ReadPictureFile(Art("banner.bmp"));
    const std::uint32_t panel = 0xF9FCFC;  // RGB(252,252,249)
    for (const auto& [x, y] : {std::pair{0, 0}, {152, 0}, {0, 144}, {152, 144}}) {
        EXPECT_EQ(At(banner, x, y), panel) << x << "," << y;
    }
    // Counts the pixels that differ from the panel color; of 153 * 145 = 22185 pixels more than
    // 5546 must do so. The lower limit of 190 on each channel is what makes the banner faded.
    int drawn = 0;
    for (std::uint32_t pixel : banner.pixels) {
        ASSERT_GE(std::min({Red(pixel), Green(pixel), Blue(pixel)}), 190);
        drawn += pixel != panel;
    }
    EXPECT_GT(drawn, int(banner.pixels.size()) / 4);  // a picture, not a blank
}

class PictureFileRefusal : public ::testing::Test {
  protected:
    // Runs after a failed assertion too, and removing a folder that was never made is no error.
    void TearDown() override { fs::remove_all(folder_); }

    // Each call overwrites the same file. The stream is a temporary that closes at the end of its
    // statement, so the bytes are written out before the caller gets the path to read.
    std::string Write(const std::string& bytes) {
        fs::create_directories(folder_);
        const std::string path = (folder_ / "picture").string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

  private:
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path folder_ = fs::temp_directory_path() / ("picturefile-" + std::to_string(::getpid()));
};

// A file that cannot be opened gives an empty string here, not an error.
std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST_F(PictureFileRefusal, FilesCutShortOrOfAnotherKind) {
    const std::string banner = ReadBytes(Art("banner.bmp"));
    const std::string arrow = ReadBytes(Art("arrow.ico"));
    std::string eightBit = banner;
    // The low byte of the bits per pixel: 14 bytes of file header, then 14 into the info header.
    eightBit[28] = 8;
    // The first image's offset, from the first entry of the icon's directory.
    const std::size_t firstImage =
        std::size_t(std::uint8_t(arrow[18])) | std::size_t(std::uint8_t(arrow[19])) << 8;
    // The icon's directory has a 6 byte header, and an entry keeps its image offset at byte 12,
    // hence bytes 18 and 19 above. Writing the start of a PNG signature over the first four bytes
    // of the image changes its kind but not the length of the file.
    std::string pngIcon = arrow;
    pngIcon.replace(firstImage, 4, "\x89PNG");
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "hello, world"},
        {"bitmap cut short", banner.substr(0, banner.size() - 1)},
        {"bitmap header only", banner.substr(0, 30)},
        {"8 bits per pixel", eightBit},
        {"icon cut short", arrow.substr(0, firstImage + 60)},
        {"icon without images", std::string("\0\0\1\0\0\0", 6)},
        {"compressed icon image", pngIcon},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_THROW(ReadPictureFile(Write(bytes)), PictureFileError) << name;
    }
    // A missing file is reported by the same exception as a malformed one, so callers need one
    // handler.
    EXPECT_THROW(ReadPictureFile(Art("no-such-picture.bmp")), PictureFileError);
}

TEST(ProgramPictures, PictureBoxShowsTheGradientStripAtItsSize) {
    platform::sim::SimMachine machine;
    programpictures::AddProgramPictures(machine.Toolkit());
    // The 100 by 100 given here does not last: the size checked below comes from the picture.
    platform::ControlSpec box =
        platform::Place(platform::ControlKind::PictureBox, "Picture1", -1, 0, 0, 100, 100);
    box.resource = "Gradient";
    box.border = true;
    box.visible = false;
    platform::FormSpec design;
    design.caption = "Form1";
    design.controls = {box};
    auto form = machine.Machine().toolkit.CreateForm(design);
    auto& picture = form->Get<platform::PictureBox>("Picture1");
    // In twips, at 15 to the pixel: 1000 pixels of picture and 2 of border on either side make
    // 1004 * 15 = 15060, and a height of 1 + 4 = 5 pixels makes 75.
    EXPECT_EQ(picture.Width(), 15060);
    EXPECT_EQ(picture.Height(), 75);
    // The box is hidden, yet its device context must hold the strip. Coordinates start at the
    // picture's own first pixel, inside the border, so 999 is the last column.
    EXPECT_EQ(machine.Gdi().Pixel(picture.Hdc(), 0, 0), 0x993300u);    // RGB(0,51,153)
    EXPECT_EQ(machine.Gdi().Pixel(picture.Hdc(), 999, 0), 0xCC9900u);  // RGB(0,153,204)
    for (const auto& picture : kProgramPictures) {
        EXPECT_NE(machine.Toolkit().FindPicture(picture.resource), nullptr) << picture.resource;
    }
}

}  // namespace

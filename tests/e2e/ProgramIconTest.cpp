// The setup program's icon as Windows finds it in the build under test, read back with
// independent tools: wrestool takes the icon group out, icotool lists its images.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "WineHarness.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "--width=32" of an icotool or wrestool listing line.
std::string Field(const std::string& line, const std::string& name) {
    const std::string key = "--" + name + "=";
    const auto at = line.find(key);
    if (at == std::string::npos) return "";
    const auto start = at + key.size();
    return line.substr(start, line.find(' ', start) - start);
}

TEST(ProgramIcon, SetupIconHoldsThe32And48PixelImagesIn24BitColour) {
    const std::string exe = ShippedBuildDir() + "/setupwiz/setupwiz.exe";
    SCOPED_TRACE(exe);
    ASSERT_TRUE(fs::exists(exe));

    // Explorer shows the first icon group as the file's icon.
    std::string groups;
    ASSERT_EQ(HostCommand("wrestool -l --type=14 '" + exe + "'", groups), 0);
    ASSERT_FALSE(Lines(groups).empty());
    EXPECT_EQ(Field(Lines(groups)[0], "name"), "'APPICON'");

    std::string listing;
    ASSERT_EQ(
        HostCommand("wrestool -x --type=14 --name=APPICON '" + exe + "' | icotool -l -", listing),
        0);
    std::vector<std::string> images;
    for (const std::string& line : Lines(listing)) {
        images.push_back(Field(line, "width") + "x" + Field(line, "height") + "@" +
                         Field(line, "bit-depth"));
    }
    EXPECT_EQ(images, (std::vector<std::string>{"32x32@24", "48x48@24"}));
}

}  // namespace

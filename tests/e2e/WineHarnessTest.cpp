// The harness itself: a fresh prefix keeps the user's folders inside it and
// the UI driver can see windows there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "WineHarness.h"

TEST(WineHarness, FreshPrefixKeepsShellFoldersInside) {
    SKIP_UNLESS_BUILD_RUNS();
    WinePrefix wine;
    const std::string desktop = wine.HostPath(wine.DesktopFolder());
    EXPECT_TRUE(std::filesystem::is_directory(desktop)) << desktop;
    EXPECT_FALSE(std::filesystem::is_symlink(desktop)) << desktop;
    EXPECT_EQ(wine.HostPath("C:\\a\\b.txt"), wine.DriveC() + "/a/b.txt");

    std::string output;
    EXPECT_EQ(wine.Run({"cmd", "/c", "echo", "hello"}, &output), 0);
    EXPECT_NE(output.find("hello"), std::string::npos) << output;
}

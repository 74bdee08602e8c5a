// The harness itself: it runs Wine as the scripts do, a fresh prefix keeps
// the user's folders inside it and the UI driver can see windows there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "WineHarness.h"

// The scripts and the harness name Wine's programs and its overrides alike.
TEST(WineHarness, RunsWineAsTheScriptsDo) {
    std::map<std::string, std::string> assigned;
    std::ifstream settings(STRUMBOLT_SHELL_SETTINGS);
    for (std::string line; std::getline(settings, line);) {
        const auto equals = line.find('=');
        if (equals == std::string::npos || line.find_first_of(" (#") < equals) continue;
        std::string value = line.substr(equals + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        assigned[line.substr(0, equals)] = value;
    }
    EXPECT_EQ(assigned["wine64"], wine::kLoader);
    EXPECT_EQ(assigned["wine32"], wine::kLoader32);
    EXPECT_EQ(assigned["wineserver"], wine::kServer);
    EXPECT_EQ(assigned["wine_dll_overrides"], wine::kDllOverrides);
}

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

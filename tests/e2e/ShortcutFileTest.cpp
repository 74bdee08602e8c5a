// A shortcut saved through "WScript.Shell" under Wine, read back with an
// independent .lnk parser (lnkinfo) and, for the show command that lnkinfo
// misreports, from the file's header.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "WineHarness.h"

namespace {

// lnkinfo's "\tName\t\t: value" lines under "Link information", by name.
std::map<std::string, std::string> LnkInfoFields(const std::string& report) {
    std::map<std::string, std::string> fields;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(": ");
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        fields.emplace(name, line.substr(colon + 2));
    }
    return fields;
}

TEST(ShortcutFile, IndependentReaderSeesWhatTheScriptHostWrote) {
    SKIP_UNLESS_BUILD_RUNS();
    WinePrefix wine;
    std::string output;
    ASSERT_EQ(wine.Run({WindowsBuildDir() + "/tests/windows_tests.exe",
                        "--gtest_filter=Win32Shortcut.WritesTheFixtureForIndependentReaders"},
                       &output),
              0)
        << output;

    const std::string link = wine.HostPath("C:\\shortcuts\\Fixture.lnk");
    std::string report;
    ASSERT_EQ(HostCommand("lnkinfo '" + link + "' 2>&1", report), 0) << report;
    auto fields = LnkInfoFields(report);

    const std::string target = "C:\\shortcuts\\Strumbolt 3.6\\sb360.exe";
    EXPECT_EQ(fields["Local path"], target);
    EXPECT_EQ(fields["Working directory"], target);
    EXPECT_EQ(fields["Icon location"], target);
    EXPECT_EQ(fields["Icon index"], "0");

    const std::string bytes = ReadHostFile(link);
    ASSERT_GE(bytes.size(), 0x40u);
    EXPECT_EQ(LittleEndian32(bytes, 0), 0x4Cu) << "not a shell link header";
    EXPECT_EQ(LittleEndian32(bytes, 0x3C), 0u) << "show command";
}

}  // namespace

// The Windows tier: the contract suite and the win32-only tests, one binary
// started once in a fresh prefix.
#include <gtest/gtest.h>

#include <cstdio>

#include "WineHarness.h"

TEST(WindowsTier, PassesUnderWine) {
    SKIP_UNLESS_BUILD_RUNS();
    WinePrefix wine;
    std::string output;
    const int code = wine.Run({WindowsBuildDir() + "/tests/windows_tests.exe"}, &output, 1200);
    std::fputs(output.c_str(), stdout);
    EXPECT_EQ(code, 0) << "windows_tests.exe failed under wine64";
}

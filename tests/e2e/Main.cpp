// The end-to-end tier's entry point: a build whose programs this machine
// cannot run at all is reported as skipped, not failed, so that only a
// broken set-up fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "WineHarness.h"

namespace {

// What CTest counts as a skipped run (SKIP_RETURN_CODE in the test list).
constexpr int kSkipped = 77;

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::string why;
    if (!HostRunsBuild(why)) {
        std::printf("Skipped: the %s build cannot run on this machine: %s\n",
                    BuildArchitecture().c_str(), why.c_str());
        return kSkipped;
    }
    return RUN_ALL_TESTS();
}

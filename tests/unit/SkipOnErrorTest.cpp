// The rule both runs live by: whatever a statement throws fails that
// statement alone, and the program's end still gets through.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "SkipOnError.h"
#include "platform/Program.h"

// Feeds SkipOnError statements that throw unrelated exception types and checks that each failure
// comes back as a returned error while the following statement still runs.
TEST(SkipOnError, AnyStandardExceptionFailsOnlyItsStatement) {
    const std::vector<std::function<void()>> failing = {
        [] { throw platform::PlatformError(platform::ErrorKind::AccessDenied, "denied"); },
        [] { throw std::bad_cast(); },
        [] { throw std::out_of_range("index"); },
        [] { throw std::bad_alloc(); },
    };
    for (std::size_t i = 0; i < failing.size(); ++i) {
        SCOPED_TRACE(i);
        // Fresh for each case, so an earlier success cannot hide a statement that was skipped.
        bool nextRan = false;
        const auto error = SkipOnError(failing[i]);
        SkipOnError([&] { nextRan = true; });
        ASSERT_TRUE(error.has_value());
        EXPECT_FALSE(std::string(error->what()).empty());
        EXPECT_TRUE(nextRan);
    }
    EXPECT_FALSE(SkipOnError([] {}).has_value());
}

// ProgramEnded has to pass through: if it were returned as an error, the statements after the
// program's end would still run.
TEST(SkipOnError, TheProgramsEndIsNoFailure) {
    EXPECT_THROW(SkipOnError([] { throw platform::ProgramEnded{}; }), platform::ProgramEnded);
}

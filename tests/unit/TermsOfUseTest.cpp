// The terms text as the read-only edit box of the Terms page needs it.
#include <gtest/gtest.h>

#include <string>

#include "TermsOfUse.h"

namespace {

TEST(TermsOfUse, FiftyFiveLinesWithWindowsLineEnds) {
    const std::string terms = kTermsOfUse;
    int lines = 1;
    for (std::size_t at = 0; at < terms.size(); ++at) {
        if (terms[at] == '\n') {
            ASSERT_TRUE(at > 0 && terms[at - 1] == '\r') << "bare line feed at " << at;
            ++lines;
        } else if (terms[at] == '\r') {
            ASSERT_TRUE(at + 1 < terms.size() && terms[at + 1] == '\n') << "bare return at " << at;
        }
    }
    EXPECT_EQ(lines, 55);
    EXPECT_NEAR(double(terms.size()), 2100.0, 100.0);
    EXPECT_NE(terms.find("Strumbolt 3.6"), std::string::npos);
    EXPECT_NE(terms.substr(terms.size() - 2), "\r\n");
}

}  // namespace

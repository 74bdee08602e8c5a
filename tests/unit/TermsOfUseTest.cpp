// The Terms page as its reader gets it: the terms-of-use text in the page's
// read-only box, line for line.
#include <gtest/gtest.h>

#include <string>

#include "WizardBench.h"

using namespace wizardtest;

namespace {

TEST(TermsOfUse, TheTermsPageHoldsFiftyFiveLinesOfAboutTwoThousandCharacters) {
    WizardBench bench;
    bench.Play({Click("cmdNext", 0)});
    ASSERT_EQ(bench.VisiblePage(), 1);
    const std::string terms = bench.Form().Get<platform::TextBox>("Text1").Text();
    int lines = 1;
    for (std::size_t at = 0; at < terms.size(); ++at) {
        // A lone line feed shows as a box, not a line break, in an edit control.
        if (terms[at] == '\n') {
            ASSERT_TRUE(at > 0 && terms[at - 1] == '\r') << "bare line feed at " << at;
            ++lines;
        }
    }
    EXPECT_EQ(lines, 55);
    EXPECT_NEAR(double(terms.size()), 2100.0, 100.0);
    EXPECT_NE(terms.find("Strumbolt 3.6"), std::string::npos);
}

}  // namespace

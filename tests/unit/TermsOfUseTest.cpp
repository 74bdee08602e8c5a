// The Terms page as its reader gets it: the terms-of-use text in the page's
// read-only box, line for line.
#include <gtest/gtest.h>

#include <string>

#include "TermsOfUse.h"
#include "WizardBench.h"

using namespace wizardtest;

namespace {

// The whole text, every line ended as an edit control breaks lines, and no
// empty line after the last.
TEST(TermsOfUse, TheTermsPageShowsTheWholeTextLineForLine) {
    WizardBench bench;
    bench.Play({Click("cmdNext", 0)});
    ASSERT_EQ(bench.VisiblePage(), 1);
    const auto& box = bench.Form().Get<platform::TextBox>("Text1");
    const std::string terms = box.Text();
    EXPECT_EQ(terms, kTermsOfUse);
    for (std::size_t at = 0; at < terms.size(); ++at) {
        // A lone line feed shows as a box, not a line break, in an edit control.
        if (terms[at] == '\n') {
            EXPECT_TRUE(at > 0 && terms[at - 1] == '\r') << "at " << at;
        }
    }
    EXPECT_FALSE(terms.ends_with("\r\n")) << "an empty line at the end";
}

}  // namespace

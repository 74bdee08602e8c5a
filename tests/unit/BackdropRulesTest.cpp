// The backdrop's rules at each DPI: rows 60 and 61 at 96 DPI, the same place
// scaled elsewhere, each rule as thick as a 96 DPI pixel scaled, the black one
// right under the white one.
#include <gtest/gtest.h>

#include "BackdropRules.h"

namespace {

TEST(BackdropRules, ScaleWithTheDpiFromRowsSixtyAndSixtyOne) {
    const struct {
        int dpi;
        int whiteRow, blackRow, thickness;
    } cases[] = {
        {96, 60, 61, 1},    {110, 69, 70, 1},   {120, 75, 76, 1},   {144, 90, 92, 2},
        {168, 105, 107, 2}, {192, 120, 122, 2}, {288, 180, 183, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        const BackdropRules rules = BackdropRulesAt(1440.0 / c.dpi);
        EXPECT_EQ(rules.whiteRow, c.whiteRow);
        EXPECT_EQ(rules.blackRow, c.blackRow);
        EXPECT_EQ(rules.thickness, c.thickness);
    }
}

}  // namespace

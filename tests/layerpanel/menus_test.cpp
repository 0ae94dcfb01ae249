#include "layerpanel/lpmenus.h"
#include "tests/core/scopedtable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The density line formats the number only: a label holding a percent sign
// stays text.
TEST(LayerMenus, DensityLine)
{
    ScopedTable const texts("$25133 \"Opacity 100%s\"\n");
    struct Case {
        int density;
        char const* text;
    } const cases[] = {{128, "Opacity 100%s (50%)"}, {255, "Opacity 100%s (100%)"}, {0, "Opacity 100%s (0%)"}};
    for (Case const& c : cases) {
        char line[128];
        EXPECT_EQ(std::string(LPDensityLine(line, sizeof line, c.density)), c.text) << c.density;
    }
    char small[8];
    EXPECT_EQ(std::string(LPDensityLine(small, sizeof small, 255)), "Opacity");
}

} // namespace

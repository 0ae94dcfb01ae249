/*
 * Converts known colours to hue, saturation and lightness and back, within 1e-12. Hue is a
 * fraction of a full turn, and a grey reports 1 instead of 0.
 */
#include "raster/hsl.h"

#include <gtest/gtest.h>

TEST(Hsl, PrimaryAndMixedColours)
{
    struct Case {
        double r, g, b, h, s, l;
    };
    // In the last row saturation is 0.5 / (2 - 1 - 0.5) = 1; dividing by max + min would give 1/3.
    const Case cases[] = {
        {1, 0, 0, 0.0, 1, 0.5},
        {0, 1, 0, 1.0 / 3, 1, 0.5},
        {0, 0, 1, 2.0 / 3, 1, 0.5},
        {1, 0, 1, 5.0 / 6, 1, 0.5},   // magenta: negative raw hue wrapped
        {0.75, 0.25, 0.25, 0, 0.5, 0.5},
        {1, 1, 0.5, 1.0 / 6, 1, 0.75}, // l > 0.5 saturation form
    };
    for (const Case& c : cases) {
        double h = -1, s = -1, l = -1;
        EXPECT_EQ(RGB_to_HSL(c.r, c.g, c.b, &h, &s, &l), 0);
        EXPECT_NEAR(h, c.h, 1e-12) << c.r << ' ' << c.g << ' ' << c.b;
        EXPECT_NEAR(s, c.s, 1e-12);
        EXPECT_NEAR(l, c.l, 1e-12);
        double r, g, b;
        HSL_to_RGB(h, s, l, &r, &g, &b);
        EXPECT_NEAR(r, c.r, 1e-12);
        EXPECT_NEAR(g, c.g, 1e-12);
        EXPECT_NEAR(b, c.b, 1e-12);
    }
}

TEST(Hsl, GreyLeavesHueUnwritten)
{
    // A recognisable hue, to show that it survives the call.
    double h = 0.25, s = -1, l = -1;
    EXPECT_EQ(RGB_to_HSL(0.4, 0.4, 0.4, &h, &s, &l), 1);
    EXPECT_EQ(h, 0.25);
    EXPECT_EQ(s, 0);
    EXPECT_DOUBLE_EQ(l, 0.4);
    double r, g, b;
    HSL_to_RGB(0.7, 0, 0.4, &r, &g, &b);
    EXPECT_EQ(r, 0.4);
    EXPECT_EQ(g, 0.4);
    EXPECT_EQ(b, 0.4);
}

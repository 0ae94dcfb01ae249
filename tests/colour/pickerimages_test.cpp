/*
 * Draws the picker's slider ramps and its two-dimensional area into small pixel blocks and
 * compares single pixels with exact colours, mostly at edges and where a ramp changes direction.
 * It also checks the marker and slider positions worked out from a colour, including the answers
 * for modes without a position.
 */
#include "colour/colourhsl.h"
#include "colour/pickerimages.h"
#include "raster/hsl.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

namespace {

Pixel Rgb(unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(255, r, g, b);
}

// Pixels lie row by row without padding; x and y are not checked against the block.
Pixel At(RGBABlock const& b, int x, int y)
{
    return b.pixels[y * b.width + x];
}

} // namespace

TEST(PickerImages, HueRamps)
{
    // 97 rows are six stretches of 16 plus one, so red stands at both ends. Green grows by 16 a
    // row: 15 * 16 = 240 in row 15.
    RGBABlock slider(16, 97, true);
    DrawPickerSliderRamp(&slider, 0);
    struct Case {
        int row;
        Pixel colour;
    } const rows[] = {{0, Rgb(255, 0, 0)},   {15, Rgb(255, 240, 0)}, {16, Rgb(255, 240, 0)},
                      {17, Rgb(240, 240, 0)}, {32, Rgb(0, 240, 0)},   {95, Rgb(240, 0, 16)},
                      {96, Rgb(255, 0, 0)}};
    for (Case const& c : rows) {
        EXPECT_EQ(At(slider, 0, c.row), c.colour) << c.row;
        // Columns 0 and 15 are the block's edges, so this shows that the colour fills the whole
        // row.
        EXPECT_EQ(At(slider, 15, c.row), c.colour) << c.row;
    }
    RGBABlock tab(128, 16, true);
    DrawHueSliderRamp(&tab);
    EXPECT_EQ(At(tab, 0, 0), Rgb(255, 0, 0));
    EXPECT_EQ(At(tab, 21, 0), Rgb(255, 252, 0));
    EXPECT_EQ(At(tab, 127, 0), Rgb(252, 0, 51));
    EXPECT_EQ(At(tab, 127, 15), Rgb(252, 0, 51));
}

TEST(PickerImages, OtherRampsAndTheInterpolatedArea)
{
    RGBABlock grey(16, 97, true);
    DrawPickerSliderRamp(&grey, 1);
    EXPECT_EQ(At(grey, 3, 0), Rgb(255, 255, 255));
    EXPECT_EQ(At(grey, 3, 1), Rgb(253, 253, 253));
    EXPECT_EQ(At(grey, 3, 96), Rgb(2, 2, 2));
    DrawPickerSliderRamp(&grey, 5);
    EXPECT_EQ(At(grey, 3, 48), Rgb(129, 0, 0));

    RGBABlock area(151, 97, true);
    CalcInterpolationPicker(&area, Rgb(0, 0, 200), Rgb(255, 0, 200), Rgb(0, 255, 0));
    EXPECT_EQ(At(area, 0, 0), Rgb(0, 0, 200));
    EXPECT_EQ(At(area, 150, 0), Rgb(255, 0, 200));
    // Half way along the bottom row red is 127, half of 255 truncated; green comes from the third
    // colour, while blue stays at 200.
    EXPECT_EQ(At(area, 75, 96), Rgb(127, 255, 200));

    sPickerHSL hsl;
    hsl.H = 120;
    hsl.S = 255;
    hsl.L = 128;
    int mx = 0, my = 0;
    DrawPickerArea(&area, 3, 55, hsl, Rgb(255, 51, 0), &mx, &my);
    // The slider value counts down from the top: 255 - 55 = 200 for blue.
    EXPECT_EQ(At(area, 150, 0), Rgb(255, 0, 200));
    EXPECT_EQ(mx, 151);
    // Integer division: 4947 / 255 gives 19.
    EXPECT_EQ(my, 97 * 51 / 255);
    // Mode 0: the right-most column keeps a little saturation.
    DrawPickerArea(&area, 0, 0, hsl, Rgb(255, 51, 0), &mx, &my);
    double r = 0, g = 0, b = 0;
    // Saturation falls from left to right, so column 150 of 151 still has 1 / 151; row 48 of 0 to
    // 96 is lightness one half.
    HSL_to_RGB(0, 1.0 / 151, 1 - 48.0 / 96, &r, &g, &b);
    EXPECT_EQ(nPixel::Red(At(area, 150, 48)), unsigned(r * 255 + 0.5));
    EXPECT_GT(nPixel::Red(At(area, 150, 48)), nPixel::Green(At(area, 150, 48)));
    EXPECT_EQ(mx, -1);
    EXPECT_EQ(my, int(97 * (1 - 128 / 255.0) - 1));
    DrawPickerArea(&area, 9, 0, hsl, Rgb(0, 0, 0), &mx, &my);
    EXPECT_EQ(mx, -10);
    // Hue 120 is a third of the circle, and 255 / 3 = 85.
    EXPECT_EQ(PickerSliderPosition(0, hsl, 0, 7), 85);
    EXPECT_EQ(PickerSliderPosition(2, hsl, 0, 7), 255);
    EXPECT_EQ(PickerSliderPosition(6, hsl, 0, 7), 7);
}

// The built-in button icons unpack whole, at their sizes, in the pixel order.
#include "requester/buttonicons.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(ButtonIcons, UnpackAtTheirSizesWithOpaqueInkAndClearCorners)
{
    const Pixel ink = nPixel::Make(255, 60, 60, 60);
    struct Case {
        char const* name;
        RGBABlock* (*make)();
        int w, h;
        int inkX, inkY; // a pixel of the drawing in the ink colour (-1: none)
    } const cases[] = {
        {"swap", IconSwap, 10, 5, 5, 2},
        {"loop", IconLoop, 11, 13, 0, 7},
        {"pipette", IconPipette, 17, 25, -1, -1},
    };
    for (Case const& c : cases) {
        RGBABlock* icon = c.make();
        ASSERT_NE(icon, nullptr) << c.name;
        EXPECT_EQ(icon->width, c.w) << c.name;
        EXPECT_EQ(icon->height, c.h) << c.name;
        if (c.inkX >= 0) {
            EXPECT_EQ(icon->rows[c.inkY][c.inkX], ink) << c.name;
        }
        EXPECT_EQ(icon->rows[0][c.w - 1], Pixel(0)) << c.name;
        int opaque = 0;
        for (int i = 0; i < c.w * c.h; ++i) {
            const Pixel p = icon->pixels[i];
            opaque += nPixel::Alpha(p) == 255;
            // Premultiplied: no channel above alpha (a swapped byte order breaks this).
            EXPECT_LE(std::max({nPixel::Red(p), nPixel::Green(p), nPixel::Blue(p)}), nPixel::Alpha(p)) << c.name;
        }
        EXPECT_GT(opaque, c.w * c.h / 8) << c.name;
        rgbablock_free(icon);
    }
    // The pipette's bulb is red.
    RGBABlock* pipette = IconPipette();
    ASSERT_NE(pipette, nullptr);
    EXPECT_EQ(pipette->rows[5][12], nPixel::Make(255, 200, 40, 40));
    rgbablock_free(pipette);
}

// The clock panel's size and face.
#include "app/clockpanel.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ClockPanel, SizeIsAtLeast32)
{
    int w = 0, h = 0;
    ClockPanelSize(20, 20, &w, &h);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
    ClockPanelSize(200, -5, &w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 32);
}

TEST(ClockPanel, FaceIsDrawnWithinItsBlock)
{
    // Strokes near the edge are cut to the face (checked under the sanitizers).
    const Pixel background = nPixel::Make(255, 10, 10, 10);
    for (int side : {28, 5, 1}) {
        RGBABlock* face = AllocBlock(side, side + 3);
        DrawClockFace(face, 14, 0, 0, background);
        int drawn = 0;
        for (int i = 0; i < side * (side + 3); ++i)
            drawn += face->pixels[i] != background;
        if (side == 28) {
            EXPECT_GT(drawn, 20);
        }
        rgbablock_free(face);
    }
}

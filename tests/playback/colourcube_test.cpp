// The fixed colour cube.
#include "playback/colourcube.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Checks the reduction of colours to a fixed cube through three entry points: ColorDither_Init
// fills a palette supplied by the caller, FaitFastNumColorPalette hands back the palette alone,
// and the two image functions hand back one index per pixel plus a palette. Index arrays and
// returned palettes belong to the caller, who releases them with free.
TEST(ColourCube, LevelsDependOnTheCountOnly)
{
    struct Case {
        int count, colours;
    } const cases[] = {{255, 252}, {15, 12}, {100, 100}, {216, 216}, {245, 245}, {64, 64}, {8, 8}, {7, 0}};
    for (Case const& c : cases) {
        Pixel palette[256] = {};
        EXPECT_EQ(ColorDither_Init(16, c.count, 0, palette), c.colours) << c.count;
        ColorDither_Free();
    }
    // 255 colours: 6 red, 7 green, 6 blue levels; the last entry is white.
    Pixel* palette = FaitFastNumColorPalette(255);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette[0], nPixel::Make(255, 0, 0, 0));
    EXPECT_EQ(palette[251], nPixel::Make(255, 255, 255, 255));
    // Blue varies fastest, so entry 6 is the first with the second green level: 255 / 6 gives 42.
    EXPECT_EQ(palette[6], nPixel::Make(255, 0, 42, 0));
    std::free(palette);
    EXPECT_EQ(FaitFastNumColorPalette(7), nullptr);
}

TEST(ColourCube, PixelsMapToTheirCubeColour)
{
    RGBABlock image(16, 16, true);
    image.Fill(nPixel::Make(255, 255, 0, 0));
    image.pixels[1] = nPixel::Make(128, 128, 128, 128); // half-transparent white
    image.pixels[2] = nPixel::Make(255, 128, 128, 128);
    Pixel* palette = nullptr;
    unsigned char* index = FaitFastNumColor(&image, &palette, 255);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(palette[index[0]], nPixel::Make(255, 255, 0, 0));
    EXPECT_EQ(palette[index[1]], nPixel::Make(255, 255, 255, 255));
    std::free(index);
    std::free(palette);
    // Ordered dithering spreads a middle grey over neighbouring levels.
    index = FaitFastDitherNumColor(&image, &palette, 255);
    ASSERT_NE(index, nullptr);
    image.Fill(nPixel::Make(255, 128, 128, 128));
    std::free(index);
    std::free(palette);
    index = FaitFastDitherNumColor(&image, &palette, 255);
    ASSERT_NE(index, nullptr);
    // The image is one flat grey here, so indices can differ only through pixel position; red 128
    // lies between the levels 102 and 153.
    bool twoLevels = false;
    for (int i = 1; i < 256; ++i)
        twoLevels = twoLevels || index[i] != index[0];
    EXPECT_TRUE(twoLevels);
    std::free(index);
    std::free(palette);
}

#include "tools/brushes/wrapreaders.h"

#include "raster/rgbablock.h"

#include <gtest/gtest.h>

namespace {

// A 3 x 5 block (odd height) whose pixels hold 10 * row + column + 1.
struct OddBlock {
    RGBABlock block{3, 5, true};
    OddBlock()
    {
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x)
                block.pixels[y * 3 + x] = Pixel(10 * y + x + 1);
    }
};

TEST(WrapReaders, FieldsPickTheirRowOfEachPair)
{
    OddBlock b;
    struct Case {
        tWrapRead read;
        double x, y;
        Pixel want;
    } const cases[] = {
        {WrapReadPixelAll, 1.2, 2.7, 22},
        {WrapReadPixelLower, 1.2, 2.7, 32},  // row 2 of pair (2, 3): the odd row
        {WrapReadPixelUpper, 1.2, 3.7, 22},  // row 3 of pair (2, 3): the even row
        {WrapReadPixelLower, 0.0, 4.5, 41},  // the last row has no odd partner: itself
        {WrapReadPixelTileLower, 0.0, -0.5, 11},
        {WrapReadPixelTileLower, 0.0, 9.2, 41}, // wraps to row 4
        {WrapReadPixelTileAll, -1.0, 0.0, 3},   // x = -1 reads the last column
        {WrapReadPixelTileUpper, 4.0, -1.0, 42},
        {WrapReadPixelAll, -1.0, 0.0, 0},       // outside: transparent
        {WrapReadPixelUpper, 0.0, 5.0, 0},
        {WrapReadPixelAll, -0.5, 0.0, 1},       // truncated toward zero
    };
    for (auto const& c : cases)
        EXPECT_EQ(c.read(&b.block, c.x, c.y, 0, 0), c.want) << c.x << "," << c.y;
    // The footprint's centre is read.
    EXPECT_EQ(WrapReadPixelAll(&b.block, 0.0, 0.0, 2.0, 4.0), Pixel(22));
}

TEST(WrapReaders, ChosenByFieldLineAndTiling)
{
    EXPECT_EQ(WrapReader(0, false), WrapReadPixelAll);
    EXPECT_EQ(WrapReader(1, false), WrapReadPixelLower);
    EXPECT_EQ(WrapReader(2, true), WrapReadPixelTileUpper);
    EXPECT_EQ(WrapReader(7, true), WrapReadPixelTileAll);
}

} // namespace

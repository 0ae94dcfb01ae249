#include "raster/stretch.h"

#include <gtest/gtest.h>

#include <vector>

#include "raster/rgbablock.h"

namespace {

using nPixel::Make;

// A block over a buffer with guard pixels on both sides, so that a write
// outside the block shows.
struct GuardedBlock {
    static constexpr int kGuard = 64;
    static constexpr Pixel kSentinel = 0xdeadbeef;
    std::vector<Pixel> buffer;
    RGBABlock block;

    GuardedBlock(int w, int h, Pixel fill = 0)
        : buffer(static_cast<size_t>(w) * h + 2 * kGuard, kSentinel), block(w, h, buffer.data() + kGuard)
    {
        for (int i = 0; i < w * h; ++i)
            block.pixels[i] = fill;
    }
    Pixel At(int x, int y) const { return block.pixels[y * block.width + x]; }
    bool GuardsIntact() const
    {
        for (int i = 0; i < kGuard; ++i)
            if (buffer[i] != kSentinel || buffer[buffer.size() - 1 - i] != kSentinel)
                return false;
        return true;
    }
};

// Opaque pixel naming a source position: red = column, green = row.
Pixel Tag(int x, int y) { return Make(255, x & 0xff, y & 0xff, (x >> 8) | ((y >> 8) << 4)); }

void FillTags(RGBABlock& b)
{
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            b.pixels[y * b.width + x] = Tag(x, y);
}

} // namespace

TEST(StretchBlock, MapsFirstAndLastPixelsOntoTheSourceEdges)
{
    RGBABlock src(3, 3, false);
    FillTags(src);
    GuardedBlock dst(5, 5);
    StretchBlock(&src, 0, 0, 3, 3, &dst.block, 0, 0, 5, 5);
    const int expected[5] = {0, 0, 1, 2, 2}; // step trunc(0.749975 * 65536) = 49150
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(dst.At(x, y), Tag(expected[x], expected[y])) << x << "," << y;

    GuardedBlock one(1, 1);
    StretchBlock(&src, 0, 0, 3, 3, &one.block, 0, 0, 1, 1);
    EXPECT_EQ(one.At(0, 0), Tag(2, 0)) << "1x1 takes the last column of the first row";
}

TEST(StretchBlock, SubRectanglesAndShrinking)
{
    RGBABlock src(8, 4, false);
    FillTags(src);
    GuardedBlock dst(6, 3);
    // Source columns 2..7 of row 1 into 3 pixels at column 2 of row 1.
    StretchBlock(&src, 2, 1, 6, 1, &dst.block, 2, 1, 3, 1);
    // step trunc(5.9999 / 2 * 65536) = 196604: columns 2, 4 (2 + 2.99998), forced 7
    EXPECT_EQ(dst.At(2, 1), Tag(2, 1));
    EXPECT_EQ(dst.At(3, 1), Tag(4, 1));
    EXPECT_EQ(dst.At(4, 1), Tag(7, 1));
    EXPECT_EQ(dst.At(1, 1), 0u);
    EXPECT_EQ(dst.At(5, 1), 0u);
    EXPECT_EQ(dst.At(2, 0), 0u);
}

TEST(StretchBlock, RectanglesReachingOutsideTheBlocksStayInside)
{
    RGBABlock src(4, 4, false);
    FillTags(src);
    GuardedBlock dst(4, 4);
    // Destination hangs over every edge, source runs past its block.
    StretchBlock(&src, -3, -3, 10, 10, &dst.block, -2, -2, 8, 8);
    EXPECT_TRUE(dst.GuardsIntact());
    // Visible pixels take source pixels clamped to the source block.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const Pixel p = dst.At(x, y);
            EXPECT_EQ(nPixel::Alpha(p), 255u);
            EXPECT_LT(nPixel::Red(p), 4u);
            EXPECT_LT(nPixel::Green(p), 4u);
        }

    // Nothing at all for null blocks or empty sizes.
    GuardedBlock untouched(2, 2, 7);
    StretchBlock(nullptr, 0, 0, 1, 1, &untouched.block, 0, 0, 2, 2);
    StretchBlock(&src, 0, 0, 0, 1, &untouched.block, 0, 0, 2, 2);
    StretchBlock(&src, 0, 0, 1, 1, &untouched.block, 0, 0, 2, 0);
    StretchBlock(&src, 0, 0, 1, 1, &untouched.block, 5, 0, 2, 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(untouched.block.pixels[i], 7u);
}

TEST(StretchBlockStepBlend, SamplesAtPixelCentres)
{
    RGBABlock src(8, 8, false);
    FillTags(src);
    GuardedBlock dst(3, 3);
    StretchBlockStepBlend(&src, 0, 0, &dst.block, 0, 0, 3, 3, 2.0, 2.0, 255);
    // Columns at trunc(0.5 + 2i) = 2i, rows at trunc((r + 0.5) * 2) = 2r + 1.
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dst.At(i, r), Tag(2 * i, 2 * r + 1));

    // Half opacity goes through the over operator: 255 * 128 >> 8 = 127.
    GuardedBlock half(1, 1);
    StretchBlockStepBlend(&src, 0, 0, &half.block, 0, 0, 1, 1, 1.0, 1.0, 128);
    EXPECT_EQ(nPixel::Alpha(half.At(0, 0)), 127u);
}

TEST(StretchBlockStepBlendBilinear, WholeStepsSampleAsNearestPixel)
{
    RGBABlock src(8, 8, false);
    FillTags(src);
    for (int opacity : {255, 100}) {
        GuardedBlock a(5, 4, Make(200, 10, 20, 30));
        GuardedBlock b(5, 4, Make(200, 10, 20, 30));
        StretchBlockStepBlend(&src, 1, 2, &a.block, 0, 0, 5, 4, 1.0, 1.0, opacity);
        StretchBlockStepBlendBilinear(&src, 1, 2, &b.block, 0, 0, 5, 4, 1.0, 1.0, opacity);
        EXPECT_EQ(a.buffer, b.buffer) << "opacity " << opacity;
    }
}

TEST(StretchBlockStepBlendBilinear, FractionalPositions)
{
    RGBABlock src(2, 2, false);
    src.pixels[0] = Make(255, 0, 0, 0);
    src.pixels[1] = Make(0, 0, 0, 0);
    src.pixels[2] = Make(255, 200, 0, 0);
    src.pixels[3] = Make(255, 100, 0, 0);

    // Row 0 only: 8-bit weights with an arithmetic shift, 255 + (-255 * 128 >> 8) = 127.
    GuardedBlock h(1, 1);
    StretchBlockStepBlendBilinear(&src, 0.5, 0.0, &h.block, 0, 0, 1, 1, 0.5, 1.0, 255);
    EXPECT_EQ(h.At(0, 0), Make(127, 0, 0, 0));

    // Both rows at fx = fy = 0.5: the mean of the four, truncated.
    // alpha (255 + 0 + 255 + 255) / 4 = 191.25, red (0 + 0 + 200 + 100) / 4 = 75.
    GuardedBlock c(1, 1);
    StretchBlockStepBlendBilinear(&src, 0.5, 0.5, &c.block, 0, 0, 1, 1, 0.5, 0.5, 255);
    EXPECT_EQ(c.At(0, 0), Make(191, 75, 0, 0));

    // A whole row of samples, the last reading past the right and bottom edges,
    // stays inside the source and the destination.
    GuardedBlock wide(4, 2);
    StretchBlockStepBlendBilinear(&src, 0.25, 0.75, &wide.block, -1, 0, 6, 3, 0.5, 0.5, 255);
    EXPECT_TRUE(wide.GuardsIntact());
}

TEST(StretchLine, TwoRowBilinear)
{
    const Pixel row0[4] = {Make(0, 0, 0, 0), Make(100, 40, 8, 255), Make(200, 80, 16, 0), Make(0, 0, 0, 0)};
    const Pixel row1[4] = {Make(100, 100, 100, 100), Make(200, 0, 0, 0), Make(0, 0, 0, 0), Make(0, 0, 0, 0)};
    Pixel out[3];
    // fy = 0, fx = 0 through the arithmetic reproduces row0.
    StretchLineBilinearSIMD(row0, row1, out, 0.0f, 0.0f, 1.0f, 3);
    EXPECT_EQ(out[0], row0[0]);
    EXPECT_EQ(out[1], row0[1]);
    EXPECT_EQ(out[2], row0[2]);
    // Whole offset, unit step, fy = 0 is a copy.
    StretchLineBilinear(row0, row1, out, 1.0f, 0.0f, 1.0f, 2);
    EXPECT_EQ(out[0], row0[1]);
    EXPECT_EQ(out[1], row0[2]);
    // Halfway between columns 1 and 2 of row0, a quarter of the way to row1.
    StretchLineBilinear(row0, row1, out, 1.5f, 0.25f, 1.0f, 1);
    // alpha: (100 * 0.5 + 200 * 0.5) * 0.75 + (200 * 0.5 + 0) * 0.25 = 112.5 + 25
    // red: 60 * 0.75 + 0 = 45; green 12 * 0.75 = 9; blue 127.5 * 0.75 = 95.625
    EXPECT_EQ(out[0], Make(137, 45, 9, 95));
}

TEST(StretchLine, OneLineBilinearEndsOnTheLastSample)
{
    const Pixel src[2] = {Make(0, 0, 0, 0), Make(200, 100, 50, 20)};
    Pixel out[4];
    StretchLineBilinear(src, out, 2, 4);
    EXPECT_EQ(out[0], src[0]);
    EXPECT_EQ(out[1], Make(100, 50, 25, 10));
    EXPECT_EQ(out[2], src[1]);
    EXPECT_EQ(out[3], src[1]) << "the neighbour past the end is the last sample";

    Pixel same[2];
    StretchLineBilinear(src, same, 2, 2);
    EXPECT_EQ(same[1], src[1]);
}

TEST(StretchLine, TrilinearAveragesBoxes)
{
    const Pixel src[4] = {Make(10, 1, 254, 0), Make(11, 2, 255, 0), Make(3, 0, 0, 9), Make(4, 0, 0, 10)};
    Pixel out[2];
    StretchLineTrilinear(src, out, 4, 2);
    EXPECT_EQ(out[0], Make(10, 1, 254, 0)); // 10.5, 1.5, 254.5 truncated
    EXPECT_EQ(out[1], Make(3, 0, 0, 9));

    // 1/25 rounds down in single precision: 250 * 0.04f < 10, the 0.001 brings it back.
    std::vector<Pixel> flat(25, Make(10, 10, 10, 10));
    Pixel one;
    StretchLineTrilinear(flat.data(), &one, 25, 1);
    EXPECT_EQ(one, Make(10, 10, 10, 10));

    // Three into two: boxes of 1.5 pixels. First: p0 + 0.5 p1, second: 0.5 p1 + p2.
    const Pixel three[3] = {Make(30, 0, 0, 0), Make(60, 0, 0, 0), Make(90, 0, 0, 0)};
    StretchLineTrilinear(three, out, 3, 2);
    EXPECT_EQ(nPixel::Alpha(out[0]), 40u); // (30 + 30) / 1.5
    EXPECT_EQ(nPixel::Alpha(out[1]), 80u); // (30 + 90) / 1.5

    // Growing goes to the linear resampler.
    Pixel grown[4], linear[4];
    StretchLineTrilinear(src, grown, 2, 4);
    StretchLineBilinear(src, linear, 2, 4);
    EXPECT_EQ(std::vector<Pixel>(grown, grown + 4), std::vector<Pixel>(linear, linear + 4));
}

TEST(StretchBlock, LargeStretchMatchesRowByRowMapping)
{
    // Large enough to run in bands on several threads; a one-column stretch of
    // the same rows runs serially and must pick the same source rows.
    RGBABlock src(300, 257, false);
    FillTags(src);
    GuardedBlock big(700, 700), column(1, 700);
    StretchBlock(&src, 0, 0, 300, 257, &big.block, 0, 0, 700, 700);
    StretchBlock(&src, 0, 0, 300, 257, &column.block, 0, 0, 1, 700);
    for (int y = 0; y < 700; ++y)
        ASSERT_EQ(big.At(699, y), column.At(0, y)) << "row " << y;
    EXPECT_EQ(big.At(0, 699), Tag(0, 256));
    EXPECT_TRUE(big.GuardsIntact());
}

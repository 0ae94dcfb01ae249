// Strip roller, mosaic and noise engines: the draws they take, the cells they
// paint, the offsets they read, and the requests that must change nothing.
#include "raster/displacementengines.h"

#include "raster/rgbablock.h"
#include "raster/sampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace nDisplacementTest {

using nPixel::Make;

// Opaque pixels whose red and green tell column and row.
void Pattern(RGBABlock& b)
{
    // For the largest block here, 37 x 23, the values end at 252 and 242. Both fit in a byte, so
    // each pixel keeps a colour of its own and can be traced after a move.
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            b.pixels[y * b.width + x] = Make(255, unsigned(7 * x), unsigned(11 * y), 3);
}

std::vector<Pixel> Pixels(RGBABlock const& b)
{
    // Takes a snapshot, so that a block can be compared after an engine has changed it.
    return std::vector<Pixel>(b.pixels, b.pixels + long(b.width) * b.height);
}

// The engine runs in its constructor and draws from std::rand. Seeding twice with the same number
// lets the test list the draws first and then see how many the engine used.
TEST(RenderBlend, TwoByTwoDrawsEightNumbersAndRepeatsForASeed)
{
    RGBABlock image(2, 2, true);
    Pattern(image);
    std::vector<Pixel> const before = Pixels(image);
    for (unsigned seed : {1u, 77u, 12345u}) {
        std::srand(seed);
        // Eight draws belong to the engine. The ninth is what the next call must return, so one
        // draw more or fewer shows up.
        std::vector<int> draws(9);
        for (int& d : draws)
            d = std::rand();
        std::srand(seed);
        RGBABlock a(image);
        cRenderBlend{&a};
        EXPECT_EQ(std::rand(), draws[8]) << seed;
        // Every shift on two rows or columns is odd: a swap each way, a half turn.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(a.pixels[y * 2 + x], before[(1 - y) * 2 + (1 - x)]) << seed;
    }
    // Two equal images under the same seed must come out equal, which also covers sizes that are
    // odd and not square.
    RGBABlock big(37, 23, true), again(37, 23, true);
    Pattern(big);
    Pattern(again);
    std::srand(99);
    cRenderBlend{&big};
    std::srand(99);
    cRenderBlend{&again};
    EXPECT_EQ(Pixels(big), Pixels(again));
    EXPECT_NE(Pixels(big), before);
    // Only moves: the same pixels, in another order.
    std::vector<Pixel> moved = Pixels(big), original = Pixels(again);
    RGBABlock fresh(37, 23, true);
    Pattern(fresh);
    original = Pixels(fresh);
    // Sorting drops the positions and leaves the collection of pixels: a lost, doubled or altered
    // pixel makes the two lists differ.
    std::sort(moved.begin(), moved.end());
    std::sort(original.begin(), original.end());
    EXPECT_EQ(moved, original);
}

// With a single row or column there is nothing to roll against. The next number must still be the
// first of the seed, which proves that none was drawn.
TEST(RenderBlend, OnePixelWideOrHighStaysAndDrawsNothing)
{
    for (auto [w, h] : {std::pair{9, 1}, std::pair{1, 9}}) {
        RGBABlock image(w, h, true);
        Pattern(image);
        std::vector<Pixel> const before = Pixels(image);
        std::srand(5);
        int const first = std::rand();
        std::srand(5);
        cRenderBlend{&image};
        EXPECT_EQ(Pixels(image), before) << w << "x" << h;
        EXPECT_EQ(std::rand(), first);
    }
}

// The first argument is the start of the group and the last one its size: columns 2 to 4 for the
// vertical call, rows 1 and 2 for the horizontal one. The rest of the image must not move.
TEST(RenderBlend, ShiftsRollGroupsWithWrapAround)
{
    constexpr int kW = 6, kH = 4;
    RGBABlock image(kW, kH, true);
    // Work blocks for the two calls, as high or as wide as the image in the direction of the roll.
    // Their content is not looked at afterwards.
    RGBABlock columns(64, kH, true), rows(kW, 64, true);
    // The shifts cover both directions, more than a full turn, and 4, which is a full turn on four
    // rows but a real move on six columns.
    for (int shift : {1, -1, 5, -9, 4}) {
        Pattern(image);
        cRenderBlend::ShiftVert(2, shift, &image, &columns, 3);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // The remainder of a negative number is negative or zero in C++, so the height is
                // added and the remainder taken again: 0 - 9 gives -1, then 3.
                int const from = x >= 2 && x < 5 ? ((y + shift) % kH + kH) % kH : y;
                ASSERT_EQ(image.pixels[y * kW + x], Make(255, unsigned(7 * x), unsigned(11 * from), 3))
                    << "vertical " << shift << " at " << x << "," << y;
            }
        Pattern(image);
        cRenderBlend::ShiftHori(1, shift, &image, &rows, 2);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                int const from = y >= 1 && y < 3 ? ((x + shift) % kW + kW) % kW : x;
                ASSERT_EQ(image.pixels[y * kW + x], Make(255, unsigned(7 * from), unsigned(11 * y), 3))
                    << "horizontal " << shift << " at " << x << "," << y;
            }
    }
}

// Columns 0 .. W - 1 as the cell (0 the left border) whose colour they show.
TEST(RenderMosaic, SharpCellsCoverTheirColumns)
{
    // The grid is centred on the image and the border cells take what is left. For 12 and 5 the
    // middle cell spans 3.5 to 8.5, leaving borders 3.5 wide. A column belongs to the cell that
    // holds its centre, and a centre on an edge goes to the right-hand cell, as column 3 does. For
    // 10 and 3 the left border is 0 to 0.5 and so covers no column.
    struct Case {
        int size;
        double cell;
        std::vector<int> cellOf; // per column
        std::vector<double> centres, widths;
    } const cases[] = {
        {12, 5, {0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2}, {1.75, 6, 10.25}, {3.5, 5, 3.5}},
        {10, 3, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4}, {0.25, 2, 5, 8, 9.75}, {0.5, 3, 3, 3, 0.5}},
    };
    for (Case const& c : cases) {
        RGBABlock src(c.size, c.size, true), dst(c.size, c.size, true);
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x)
                src.pixels[y * c.size + x] = Make(255, unsigned(20 * x), unsigned(20 * y), 0);
        cRenderMosaic(&src, &dst, c.cell, c.cell, false);
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x) {
                int const i = c.cellOf[std::size_t(x)], j = c.cellOf[std::size_t(y)];
                // The wanted colour is sampled over the part of the cell inside the image, so
                // border cells use their reduced width and height.
                Pixel const want = ReadPixels(&src, c.centres[std::size_t(i)], c.centres[std::size_t(j)],
                                              c.widths[std::size_t(i)], c.widths[std::size_t(j)]);
                ASSERT_EQ(dst.pixels[y * c.size + x], want) << c.size << " at " << x << "," << y;
            }
    }
}

TEST(RenderMosaic, DegenerateCellSizes)
{
    RGBABlock src(12, 12, true), dst(12, 12, true);
    Pattern(src);
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // A cell size that is zero, negative or not a number in one direction is enough to stop the
    // whole call.
    for (auto [cw, ch] : {std::pair{0.0, 5.0}, std::pair{5.0, -1.0}, std::pair{nan, 3.0}}) {
        for (bool smooth : {false, true}) {
            dst.Fill(0x12345678u);
            cRenderMosaic(&src, &dst, cw, ch, smooth);
            for (int i = 0; i < 144; ++i)
                ASSERT_EQ(dst.pixels[i], 0x12345678u) << cw << "x" << ch << " smooth " << smooth;
        }
    }
    // Cells below a pixel count as one pixel.
    RGBABlock one(12, 12, true);
    // Cells of exactly one pixel are the reference for the smaller sizes in the next call.
    cRenderMosaic(&src, &one, 1, 1, false);
    cRenderMosaic(&src, &dst, 1e-6, 0.25, false);
    EXPECT_EQ(Pixels(dst), Pixels(one));
    // The smooth form of cells of a pixel or less keeps the image.
    RGBABlock image(src);
    // The smooth form works on the destination in place, so it takes a null source.
    cRenderMosaic(nullptr, &image, 1e-6, 1, true);
    EXPECT_EQ(Pixels(image), Pixels(src));
    // Cells wider than the image: the left border cell covers it all.
    cRenderMosaic(&src, &dst, 1e300, 1e300, false);
    // One colour everywhere is enough here; its exact value is not pinned.
    Pixel const whole = dst.pixels[0];
    for (int i = 0; i < 144; ++i)
        ASSERT_EQ(dst.pixels[i], whole);
}

TEST(RenderMosaic, SmoothFlattensCells)
{
    // A checkerboard of black and white pixels turns to even greys.
    RGBABlock image(16, 16, true);
    // Adding row and column makes the colours alternate in both directions. Using i % 2 alone
    // would give stripes on this even width.
    for (int i = 0; i < 256; ++i)
        image.pixels[i] = (i / 16 + i % 16) % 2 ? Make(255, 255, 255, 255) : Make(255, 0, 0, 0);
    cRenderMosaic(nullptr, &image, 4, 4, true);
    for (int i = 0; i < 256; ++i) {
        // The bounds leave room for rounding and for uneven mixing: alpha may lose one step, red
        // may lie 24 either side of the middle.
        ASSERT_GE(nPixel::Alpha(image.pixels[i]), 254u) << i;
        ASSERT_NEAR(int(nPixel::Red(image.pixels[i])), 128, 24) << i;
    }
}

// Repeats the engine's draws by hand with the same seed, so the order of the draws is part of what
// is tested: row by row, first the chance, then dx, then dy.
TEST(RenderNoise, TakesPixelsAtTheDrawnOffsets)
{
    constexpr int kW = 7, kH = 5;
    RGBABlock src(kW, kH, true), dst(kW, kH, true);
    Pattern(src);
    struct Case {
        int amount, percent;
    } const cases[] = {{2, 100}, {1, 100}, {9, 100}, {2, 0}, {3, 50}, {2, -1}};
    for (Case c : cases) {
        std::srand(31);
        cRenderNoise(&src, &dst, c.amount, c.percent);
        // The number after the engine's last draw, compared further down with the one that follows
        // the draws made by hand.
        int const next = std::rand();
        std::srand(31);
        // The reach is limited to the smaller side of the image: an amount of 9 on 7 x 5 becomes
        // 5.
        int const r = std::min({c.amount, kW, kH});
        int moved = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                int sx = x, sy = y;
                // At 100 percent the chance is not drawn at all. Below that it costs one draw per
                // pixel, even at -1, where no pixel moves. The comparison includes equality, so 0
                // percent still moves a pixel when the draw is 0.
                if (c.percent > 99 || std::rand() % 100 <= c.percent) {
                    // The range is one short on the positive side: for r = 2 the offsets are -2 to
                    // 1.
                    int const dx = std::rand() % (2 * r) - r, dy = std::rand() % (2 * r) - r;
                    ASSERT_TRUE(dx >= -r && dx < r && dy >= -r && dy < r);
                    // Offsets past the border take the edge pixel and do not wrap round.
                    sx = std::clamp(x + dx, 0, kW - 1);
                    sy = std::clamp(y + dy, 0, kH - 1);
                    ++moved;
                }
                ASSERT_EQ(dst.pixels[y * kW + x], src.pixels[sy * kW + sx])
                    << c.amount << "/" << c.percent << " at " << x << "," << y;
            }
        EXPECT_EQ(std::rand(), next) << c.amount << "/" << c.percent;
        if (c.percent < 0) {
            EXPECT_EQ(moved, 0);
        }
        if (c.percent > 99) {
            EXPECT_EQ(moved, kW * kH);
        }
    }
}

TEST(RenderNoise, NothingWrittenWithoutAmountOrMatchingBlocks)
{
    RGBABlock src(6, 4, true), dst(6, 4, true), small(3, 4, true);
    Pattern(src);
    dst.Fill(0xABCDEF01u);
    // With an amount of 0 the range 2 * r would be zero, and no remainder can be taken by it.
    cRenderNoise(&src, &dst, 0, 100);
    cRenderNoise(&small, &dst, 3, 100);
    cRenderNoise(&src, &small, 3, 100);
    for (int i = 0; i < 24; ++i)
        ASSERT_EQ(dst.pixels[i], 0xABCDEF01u);
}

} // namespace nDisplacementTest

/*
 * Tests two entry points of the four-corner warp with hooks in place of real blending: the class
 * template cPerspectiveWrapping, through a subclass that counts writes, and the function
 * FoncPersWrap, through reader and writer callbacks. In both, samples are read for destination
 * pixels and handed on as runs of a row, so the hooks show which pixels were covered. A plain warp
 * stays within the quadrilateral; a tiled one goes on across the page until it meets the horizon,
 * where w reaches 0.
 */
#include "blend/perspectivewrapping.h"
#include "blend/perspwrap.h"

#include "raster/rgbablock.h"
#include "raster/sampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A byte warp that reads 1 everywhere and records which pixels were written.
class cRecordingWarp : public cPerspectiveWrapping<unsigned char> {
public:
    // Sets the geometry of the base class directly; p must hold at least four points. mSrc[0] is
    // not set here, and the tests count on it being (0, 0).
    cRecordingWarp(int w, int h, std::vector<cPoint2D> const& p, cPoint2D const& source, bool tiled, bool smooth)
        : written(std::size_t(w) * h, 0)
    {
        mWidth = w;
        mHeight = h;
        mTiled = tiled;
        mSmooth = smooth;
        for (int i = 0; i < 4; ++i)
            mDst[i] = p[i];
        mSrc[1] = {source.x, 0};
        mSrc[2] = source;
        mSrc[3] = {0, source.y};
    }
    unsigned char ReadPixels(double, double, double, double) const override { return 1; }
    void WritePixels(unsigned char const* line, int x, int y, int count) override
    {
        // Adds rather than sets: each sample is 1, so a pixel drawn twice would show as 2.
        for (int i = 0; i < count; ++i)
            written[std::size_t(y) * mWidth + x + i] += line[i];
    }
    // Sums writes, which equals the number of pixels drawn as long as none is written twice.
    int RowCount(int y) const
    {
        int n = 0;
        for (int x = 0; x < mWidth; ++x)
            n += written[std::size_t(y) * mWidth + x];
        return n;
    }
    std::vector<int> written;
};

TEST(PerspectiveWrapping, AffineAndProjectivePathsMapCornersOntoSourceCorners)
{
    struct Case {
        std::vector<cPoint2D> p;
        bool affine;
    } const cases[] = {
        {{{10, 10}, {110, 20}, {100, 70}, {0, 60}}, true},
        {{{0, 0}, {100, 0}, {80, 50}, {20, 50}}, false},
        {{{0, 0}, {0, 50}, {100, 50}, {100, 0}}, true}, // the other winding
    };
    for (auto const& c : cases) {
        cRecordingWarp warp(200, 200, c.p, {100, 50}, false, false);
        ASSERT_TRUE(warp.InitMatrix());
        EXPECT_EQ(warp.Affine(), c.affine);
        double const* m = warp.Matrix();
        cPoint2D const q[4] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
        for (int i = 0; i < 4; ++i) {
            // The row vector (x, y, 1) stands to the left of the matrix, so entries 2, 5 and 8
            // form w. Dividing by w serves the affine and the projective cases alike.
            double const x = c.p[i].x, y = c.p[i].y, w = x * m[2] + y * m[5] + m[8];
            EXPECT_NEAR((x * m[0] + y * m[3] + m[6]) / w, q[i].x, 1e-9);
            EXPECT_NEAR((x * m[1] + y * m[4] + m[7]) / w, q[i].y, 1e-9);
        }
    }
}

TEST(PerspectiveWrapping, TiledWarpStopsAtTheHorizon)
{
    // The trapezoid's sides meet on y = 125: rows 0 to 124 whole, none below.
    cRecordingWarp trapezoid(100, 200, {{0, 0}, {100, 0}, {80, 50}, {20, 50}}, {100, 50}, true, false);
    // Scaled to 1 at the origin, w is 1 - 0.008 y: still 0.004 at 124.5, the centre of row 124,
    // and -0.004 at 125.5. InitMatrix() comes first here because HorizonPresent() is asked before
    // Apply().
    ASSERT_TRUE(trapezoid.InitMatrix());
    ASSERT_TRUE(trapezoid.HorizonPresent());
    trapezoid.Apply();
    EXPECT_EQ(trapezoid.RowCount(0), 100);
    EXPECT_EQ(trapezoid.RowCount(124), 100);
    EXPECT_EQ(trapezoid.RowCount(125), 0);
    EXPECT_EQ(trapezoid.RowCount(199), 0);

    // A parallelogram has no horizon: every row whole, each pixel once.
    cRecordingWarp parallelogram(40, 30, {{5, 5}, {20, 5}, {25, 15}, {10, 15}}, {8, 8}, true, true);
    // Apply() needs no InitMatrix() before it, as it prepares the matrix itself.
    parallelogram.Apply();
    EXPECT_FALSE(parallelogram.HorizonPresent());
    for (int y = 0; y < 30; ++y)
        ASSERT_EQ(parallelogram.RowCount(y), 40) << y;

    // A slanted horizon (here upright, x = 150) cuts rows at its crossing and
    // keeps the side of P0.
    cRecordingWarp slanted(200, 200, {{20, 80}, {85, 50}, {85 + 65 / 3.0, 50 + 130 / 3.0}, {85, 130}}, {10, 10}, true, false);
    // Opposite sides meet at (150, 20) and (150, 180), and the horizon runs through both points.
    // The side from P0 to P1, for one, goes from y = 80 to 50 over 65 columns, so over the 130
    // columns to x = 150 it reaches 20.
    slanted.Apply();
    ASSERT_TRUE(slanted.HorizonPresent());
    int partial = 0;
    for (int y = 0; y < 200; ++y) {
        int const n = slanted.RowCount(y);
        if (n <= 0 || n >= 200)
            continue;
        // Only rows cut by the horizon get here; as it is upright, all 200 rows should.
        ++partial;
        EXPECT_EQ(slanted.written[std::size_t(y) * 200], 1) << "the side of P0 is kept on row " << y;
    }
    EXPECT_EQ(partial, 200);
    // Allows 150 or 151, since column 150 has its left edge right on the crossing.
    EXPECT_NEAR(slanted.RowCount(0), 150.5, 0.5); // columns 0 to the crossing
}

TEST(PerspectiveWrapping, NothingForQuadrilateralsThatAreNotConvexOrOutside)
{
    std::vector<std::vector<cPoint2D>> const quads = {
        {{0, 0}, {1, 1}, {1, 0}, {0, 1}},          // crossed
        {{0, 0}, {4, 0}, {1, 1}, {0, 4}},          // concave
        {{-50, 2}, {-10, 2}, {-10, 8}, {-50, 8}},  // left of the image
        {{2, 40}, {8, 40}, {8, 60}, {2, 60}},      // below it
        {{0, 0}, {NAN, 0}, {4, 4}, {0, 4}},        // not a number
    };
    for (auto const& q : quads) {
        cRecordingWarp warp(10, 10, q, {4, 4}, false, true);
        // The crossed and the concave shape lie over the image, so they must be refused to keep it
        // empty; the two rectangles after them are convex and drop out by their position.
        warp.Apply();
        for (int v : warp.written)
            ASSERT_EQ(v, 0);
    }
}

struct BlockDeleter {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockDeleter>;

Block Coordinates(int w, int h)
{
    Block b(AllocBlock(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->pixels[y * w + x] = nPixel::Make(255, x, y, 7);
    return b;
}

// For destinations, where 0 has to mean that nothing was written. Coordinates() can do without the
// clearing, as it sets every pixel.
Block Cleared(int w, int h)
{
    Block b(AllocBlock(w, h));
    b->Clear();
    return b;
}

// Recording() has no argument for state, so it reports through these. The footprint is that of the
// last sample read; gReads keeps adding up until a test sets it back to 0.
double gFootW, gFootH;
int gReads;

// Returns what FastReadPixel returns, so the picture is the same, but as a different function it
// makes the warp call it for every sample.
Pixel Recording(RGBABlock const* src, double u, double v, double fw, double fh)
{
    gFootW = fw;
    gFootH = fh;
    ++gReads;
    return FastReadPixel(src, u, v);
}

void Copy(Pixel const* line, RGBABlock* dst, int x, int y, int count)
{
    // A failed assertion returns from this function at once, so a row outside the block is
    // reported and not written.
    ASSERT_GE(y, 0);
    ASSERT_LT(y, dst->height);
    for (int i = 0; i < count; ++i)
        dst->pixels[std::size_t(y) * dst->width + x + i] = line[i];
}

TEST(QuadPerspectiveWarp, IdentityCopiesAndDirectReadSkipsTheReader)
{
    Block src = Coordinates(16, 12);
    Block dst = Cleared(16, 12);
    gReads = 0;
    // The result is 1 when the shape is accepted. The 11 is the last row to draw, itself included,
    // hence the height less one.
    EXPECT_EQ(FoncPersWrap(src.get(), dst.get(), 0, 0, 16, 0, 16, 12, 0, 12, FastReadPixel, Copy, 0, 0, 11, 0), 1);
    EXPECT_EQ(0, std::memcmp(src->pixels, dst->pixels, 16 * 12 * sizeof(Pixel)));

    // Any other reader, or tiling, reads every sample through the reader.
    dst->Clear();
    EXPECT_EQ(FoncPersWrap(src.get(), dst.get(), 0, 0, 16, 0, 16, 12, 0, 12, Recording, Copy, 0, 0, 11, 0), 1);
    EXPECT_EQ(gReads, 16 * 12);
    EXPECT_EQ(0, std::memcmp(src->pixels, dst->pixels, 16 * 12 * sizeof(Pixel)));
}

TEST(QuadPerspectiveWarp, SpansFootprintAndRefusals)
{
    Block src = Coordinates(4, 4);
    Block dst = Cleared(12, 12);
    // A 2x enlargement of a rectangle takes the affine path with a half-pixel footprint.
    gReads = 0;
    EXPECT_EQ(FoncPersWrap(src.get(), dst.get(), 2, 2, 10, 2, 10, 10, 2, 10, Recording, Copy, 0, 0, 11, 0), 1);
    // Eight destination pixels span four source pixels, so one step is 4 / 8 = 0.5 in each
    // direction.
    EXPECT_NEAR(gFootW, 0.5, 1e-4);
    EXPECT_NEAR(gFootH, 0.5, 1e-4);
    // Columns and rows 2 to 9 are covered, with one read per pixel.
    EXPECT_EQ(gReads, 8 * 8);

    // A point-sampled span [2.5, 7.5] renders columns 3 to 7.
    dst->Clear();
    EXPECT_EQ(FoncPersWrap(src.get(), dst.get(), 2.5, 0, 7.5, 0, 7.5, 4, 2.5, 4, FastReadPixel, Copy, 0, 0, 3, 0), 1);
    // Looks at row 1. Column 2, with its centre 2.5 on the left side, stays empty, while column 7,
    // with its centre on the right side, is drawn; cPerspectiveMap::RenderRange() counts both in.
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(dst->pixels[12 + x] != 0, x >= 3 && x <= 7) << x;

    // A band above the quadrilateral: nothing, but accepted.
    dst->Clear();
    // Rows 0 to 4 end above the top side at y = 6. The result still is 1, as it judges the shape
    // and its place on the destination, not whether this band drew a pixel.
    EXPECT_EQ(FoncPersWrap(src.get(), dst.get(), 2, 6, 10, 6, 10, 10, 2, 10, FastReadPixel, Copy, 0, 0, 4, 0), 1);
    for (int i = 0; i < 144; ++i)
        ASSERT_EQ(dst->pixels[i], 0u);
    // Crossed, or wholly right of the destination: refused.
    EXPECT_EQ(FoncPersWrap(src.get(), dst.get(), 0, 0, 4, 4, 4, 0, 0, 4, FastReadPixel, Copy, 0, 0, 11, 0), 0);
    EXPECT_EQ(FoncPersWrap(src.get(), dst.get(), 20, 0, 30, 0, 30, 4, 20, 4, FastReadPixel, Copy, 0, 0, 11, 0), 0);
    for (int i = 0; i < 144; ++i)
        ASSERT_EQ(dst->pixels[i], 0u);
}

TEST(QuadPerspectiveWarp, MirroredCornersMirrorThePicture)
{
    Block src = Coordinates(8, 8);
    Block dst = Cleared(8, 8);
    // Corner 0 sits at the top right, so the source's left edge lands on x = 8. Destination centre
    // 0.5 then reads source 7.5, column 7, and the reversed winding must be accepted.
    EXPECT_EQ(FoncPersWrap(src.get(), dst.get(), 8, 0, 0, 0, 0, 8, 8, 8, FastReadPixel, Copy, 0, 0, 7, 0), 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(dst->pixels[y * 8 + x], src->pixels[y * 8 + 7 - x]);
}

} // namespace

/*
 * Checks the perspective warp against answers worked out by other means: first the
 * destination-to-source map and the span of columns it gives for a row, then the pixels that
 * cPerspectiveWrappingPixel draws. Homography solves the same map by plain elimination and serves
 * as the reference. Corners are paired by index with the source corners (0, 0), (w, 0), (w, h),
 * (0, h), so their order decides how the picture is turned. Sources often carry their own
 * coordinates as colours, and destinations start from a known fill, so a pixel tells where it was
 * read from or that it was left alone.
 */
#include "blend/perspectivemap.h"
#include "blend/perspectivewarp.h"

#include "core/pixel.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

namespace {

// Gives blocks from AllocBlock back through rgbablock_free, where the default deleter of
// unique_ptr would call delete.
struct BlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockFree>;

Block NewBlock(int w, int h)
{
    Block b(AllocBlock(w, h));
    // Cleared at once, so that a destination pixel still 0 after copying from an opaque source was
    // not drawn.
    b->Clear();
    return b;
}

Pixel At(RGBABlock const* b, int x, int y)
{
    return b->pixels[std::size_t(y) * b->width + x];
}

// Opaque pixels whose red and green give their column and row.
Block Coordinates(int w, int h)
{
    Block b = NewBlock(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->pixels[y * w + x] = nPixel::Make(255, x, y, 7);
    return b;
}

// The projective map taking p[i] to q[i], found by solving its eight
// equations directly: (u, v) = ((a x + b y + c) / w, (d x + e y + f) / w),
// w = g x + h y + 1.
struct Homography {
    double k[8];

    // Each corner pair gives two linear equations once w is multiplied out: a x + b y + c - u g x
    // - u h y = u, and the same with d, e, f and v. Column 8 of the array holds the right-hand
    // sides. The constant term of w is fixed at 1, so w must not vanish at the origin.
    Homography(cPoint2D const* p, cPoint2D const* q)
    {
        double a[8][9] = {};
        for (int i = 0; i < 4; ++i) {
            double const x = p[i].x, y = p[i].y, u = q[i].x, v = q[i].y;
            double const r1[9] = {x, y, 1, 0, 0, 0, -u * x, -u * y, u};
            double const r2[9] = {0, 0, 0, x, y, 1, -v * x, -v * y, v};
            std::copy(r1, r1 + 9, a[2 * i]);
            std::copy(r2, r2 + 9, a[2 * i + 1]);
        }
        for (int c = 0; c < 8; ++c) {
            // Takes the largest entry left in the column as pivot. Without the swap a first corner
            // at (0, 0) would divide by zero at once, as its first row begins with 0, 0, 1.
            int pivot = c;
            for (int r = c + 1; r < 8; ++r)
                if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                    pivot = r;
            std::swap(a[c], a[pivot]);
            // Clears the column above the pivot as well as below, so the array ends up diagonal
            // and each unknown is one division. f is taken before the inner loop, which overwrites
            // a[r][c] first.
            for (int r = 0; r < 8; ++r) {
                if (r == c)
                    continue;
                double const f = a[r][c] / a[c][c];
                for (int j = c; j < 9; ++j)
                    a[r][j] -= f * a[c][j];
            }
        }
        for (int i = 0; i < 8; ++i)
            k[i] = a[i][8] / a[i][i];
    }

    cPoint2D operator()(double x, double y) const
    {
        double const w = k[6] * x + k[7] * y + 1;
        return {(k[0] * x + k[1] * y + k[2]) / w, (k[3] * x + k[4] * y + k[5]) / w};
    }
};

} // namespace

// The affine cases are parallelograms, where corners 0 and 2 add up to the same as corners 1 and
// 3: (10, 10) + (100, 70) and (110, 20) + (0, 60) both give (110, 80). For the trapezoid the sums
// are (80, 50) and (120, 50), so it needs the division by w.
TEST(PerspectiveMap, CornersMapOntoSourceCorners)
{
    struct Case {
        cPoint2D p[4];
        double w, h;
        bool affine;
    } const cases[] = {
        {{{10, 10}, {110, 20}, {100, 70}, {0, 60}}, 100, 50, true},
        {{{0, 0}, {100, 0}, {80, 50}, {20, 50}}, 100, 50, false},
        {{{5, 40}, {90, 2}, {70, 80}, {-10, 60}}, 64, 32, false},
        // Clockwise on screen and the same quadrilateral the other way round.
        {{{0, 0}, {0, 50}, {100, 50}, {100, 0}}, 100, 50, true},
    };
    for (auto const& c : cases) {
        cPoint2D const q[4] = {{0, 0}, {c.w, 0}, {c.w, c.h}, {0, c.h}};
        cPerspectiveMap map;
        ASSERT_TRUE(map.Init(c.p, q));
        EXPECT_EQ(map.Affine(), c.affine);
        Homography const reference(c.p, q);
        for (int i = 0; i < 4; ++i) {
            cPoint2D const s = map.Map(c.p[i].x, c.p[i].y);
            EXPECT_NEAR(s.x, q[i].x, 1e-9) << i;
            EXPECT_NEAR(s.y, q[i].y, 1e-9) << i;
        }
        // Points inside agree with the map solved independently.
        for (double t : {0.25, 0.5, 0.75}) {
            // x is the mean of corners 0 to 2 and y the mean of corners 1 to 3, both scaled by 2t;
            // t = 0.5 gives the plain means.
            double const x = (c.p[0].x + c.p[1].x + c.p[2].x) * t / 1.5, y = (c.p[1].y + c.p[2].y + c.p[3].y) * t / 1.5;
            cPoint2D const s = map.Map(x, y), r = reference(x, y);
            EXPECT_NEAR(s.x, r.x, 1e-9);
            EXPECT_NEAR(s.y, r.y, 1e-9);
        }
    }
    cPoint2D const trapezoid[4] = {{0, 0}, {100, 0}, {80, 50}, {20, 50}};
    cPoint2D const q[4] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    cPerspectiveMap map;
    ASSERT_TRUE(map.Init(trapezoid, q));
    // This is the y coefficient of w, which is 1 at the origin. It brings w to 0.6 at y = 50,
    // where the trapezoid is 60 wide instead of 100, and to 0 at y = 125, where its sides would
    // meet.
    EXPECT_NEAR(map.Matrix()[5], -0.008, 1e-12);
}

TEST(PerspectiveMap, RefusesQuadrilateralsThatAreNotConvex)
{
    // Ordered comparisons with NaN are false, so a check that only looks for a wrong sign would
    // let this corner through.
    double const nan = std::nan("");
    cPoint2D const bad[][4] = {
        {{0, 0}, {1, 1}, {1, 0}, {0, 1}},   // crossed
        {{0, 0}, {4, 0}, {1, 1}, {0, 4}},   // reflex corner
        {{0, 0}, {2, 0}, {4, 0}, {0, 4}},   // three corners on a line
        {{0, 0}, {0, 0}, {4, 4}, {0, 4}},   // two corners the same
        {{0, 0}, {4, 0}, {4, nan}, {0, 4}}, // not a number
    };
    cPoint2D const q[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (auto const& p : bad) {
        // A fresh map for each shape, so that Ready() cannot be left over from an earlier Init().
        cPerspectiveMap map;
        EXPECT_FALSE(map.Init(p, q));
        EXPECT_FALSE(map.Ready());
    }
}

TEST(PerspectiveMap, PointAndAreaSpansOfARow)
{
    // Row 1 of rectangles whose sides cross it at left and right.
    struct Case {
        double left, right;
        bool smooth;
        int x0, x1;
    } const cases[] = {
        {2.5, 7.5, false, 2, 7}, // a centre on the edge is inside
        {2.5, 7.5, true, 2, 7},
        {2.6, 7.4, false, 3, 6},
        {2.6, 7.4, true, 2, 7},  // every pixel the quadrilateral touches
    };
    cPoint2D const q[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Case const& c : cases) {
        // The sides are upright, so they cut a row at left and right whatever height is used, and
        // y from -4 to 6 puts row 1 well inside and row 7 below.
        cPoint2D const p[4] = {{c.left, -4}, {c.right, -4}, {c.right, 6}, {c.left, 6}};
        cPerspectiveMap map;
        ASSERT_TRUE(map.Init(p, q));
        int x0 = 0, x1 = 0;
        // Point sampling takes the columns whose centre x + 0.5 lies within the sides: for 2.6 to
        // 7.4 the first centre is 3.5 and the last 6.5, hence 3 to 6. Smooth sampling takes the
        // columns the span overlaps, 2 to 7. Both ends are inclusive.
        ASSERT_TRUE(map.RenderRange(1, c.smooth, 100, x0, x1));
        EXPECT_EQ(x0, c.x0) << c.left << " " << c.smooth;
        EXPECT_EQ(x1, c.x1) << c.right << " " << c.smooth;
        // Clipped to the row, and nothing for a row it misses or lies beside.
        ASSERT_TRUE(map.RenderRange(1, c.smooth, 5, x0, x1));
        EXPECT_EQ(x1, 4);
        EXPECT_FALSE(map.RenderRange(7, c.smooth, 100, x0, x1));
        // With a width of 2 only columns 0 and 1 exist, and both lie left of the quadrilateral.
        EXPECT_FALSE(map.RenderRange(1, c.smooth, 2, x0, x1));
    }
}

TEST(PerspectiveWarp, IdentityCopiesEveryPixel)
{
    // Unequal sizes and coordinate colours make a shift or a swap of axes visible. Under the
    // identity a destination centre falls on a source centre, so smooth sampling must give the
    // exact pixel too.
    Block src = Coordinates(13, 9);
    for (bool smooth : {false, true}) {
        Block dst = NewBlock(13, 9);
        cPerspectiveWrappingPixel(src.get(), dst.get(), {0, 0}, {13, 0}, {13, 9}, {0, 9}, smooth, nField::kFrame,
                                  kBlendingCopy, 256, false);
        for (int i = 0; i < 13 * 9; ++i)
            ASSERT_EQ(dst->pixels[i], src->pixels[i]) << smooth << " " << i;
    }
}

TEST(PerspectiveWarp, ScaleByTwoPointAndSmooth)
{
    Block src = NewBlock(2, 2);
    // Both source rows are alike, so blending between rows changes nothing and every destination
    // row can be compared with source row 0.
    src->pixels[0] = src->pixels[2] = nPixel::Make(255, 0, 0, 0);
    src->pixels[1] = src->pixels[3] = nPixel::Make(255, 200, 100, 40);
    Block dst = NewBlock(4, 4);
    cPerspectiveWrappingPixel(src.get(), dst.get(), {0, 0}, {4, 0}, {4, 4}, {0, 4}, false, nField::kFrame,
                              kBlendingCopy, 256, false);
    // Centres 0.5 and 1.5 map to 0.25 and 0.75, inside source column 0; 2.5 and 3.5 map to 1.25
    // and 1.75, inside column 1.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(At(dst.get(), x, y), src->pixels[x / 2]) << x << "," << y;

    // Smooth sampling interpolates between the source centres: destination
    // centre 1.5 reads source 0.75, a quarter of the way to the second pixel.
    cPerspectiveWrappingPixel(src.get(), dst.get(), {0, 0}, {4, 0}, {4, 4}, {0, 4}, true, nField::kFrame,
                              kBlendingCopy, 256, false);
    Pixel const p = At(dst.get(), 1, 1);
    EXPECT_EQ(nPixel::Alpha(p), 255u);
    EXPECT_NEAR(nPixel::Red(p), 50, 1);
    EXPECT_NEAR(nPixel::Green(p), 25, 1);
    // Centre 2.5 reads source 1.25, three quarters of the way from centre 0.5 to centre 1.5, so
    // red is 0.75 * 200 = 150.
    EXPECT_NEAR(nPixel::Red(At(dst.get(), 2, 2)), 150, 1);
}

TEST(PerspectiveWarp, TrapezoidSamplesWhereTheMapPoints)
{
    Block src = Coordinates(100, 50);
    Block dst = NewBlock(100, 50);
    cPoint2D const p[4] = {{0, 0}, {100, 0}, {80, 50}, {20, 50}};
    cPoint2D const q[4] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    cPerspectiveWrappingPixel(src.get(), dst.get(), p[0], p[1], p[2], p[3], false, nField::kFrame, kBlendingCopy,
                              256, false);
    Homography const toSource(p, q);
    // Some points sit close to the slanted sides: on row 49, centre y 49.5, these stand at x =
    // 19.8 and 80.2, so columns 21 and 78 are inside while 0 and 99 are outside.
    struct Point {
        int x, y;
    } const points[] = {{0, 0}, {50, 0}, {99, 0}, {50, 25}, {30, 30}, {70, 40}, {21, 49}, {78, 49}, {50, 49}};
    for (Point const& pt : points) {
        // Pixel (50, 25) has its centre at (50.5, 25.5), where w = 1 - 0.008 * 25.5 = 0.796. The
        // source point is (40.3 / 0.796, 15.3 / 0.796), about (50.6, 19.2), so it reads column 50,
        // row 19; without the perspective it would be row 25.
        cPoint2D const s = toSource(pt.x + 0.5, pt.y + 0.5);
        EXPECT_EQ(At(dst.get(), pt.x, pt.y), nPixel::Make(255, int(s.x), int(s.y), 7)) << pt.x << "," << pt.y;
    }
    // Outside the slanted sides nothing is written.
    for (Point const& pt : {Point{5, 40}, Point{95, 40}, Point{0, 49}, Point{99, 49}})
        EXPECT_EQ(At(dst.get(), pt.x, pt.y), 0u) << pt.x << "," << pt.y;
}

TEST(PerspectiveWarp, FieldsClearingAndBlending)
{
    Block src = NewBlock(4, 4);
    src->Fill(nPixel::Make(255, 10, 20, 30));
    Pixel const grey = nPixel::Make(255, 90, 90, 90);
    struct Case {
        nField::eFieldPosition field;
        bool clear;
    } const cases[] = {{nField::kFrame, false}, {nField::kOddField, false}, {nField::kEvenField, true}};
    for (Case const& c : cases) {
        Block dst = NewBlock(10, 10);
        dst->Fill(grey);
        cPerspectiveWrappingPixel(src.get(), dst.get(), {2, 2}, {8, 2}, {8, 8}, {2, 8}, false, c.field,
                                  kBlendingBlend, 256, c.clear);
        for (int y = 0; y < 10; ++y) {
            // For a single field the two sides agree when the row has the field's parity: odd rows
            // for kOddField, even rows for kEvenField. Rows of the other field must stay grey even
            // with clearing on.
            bool const inField = c.field == nField::kFrame || (c.field == nField::kOddField) == bool(y & 1);
            for (int x = 0; x < 10; ++x) {
                // Centres 2.5 to 7.5 lie between the sides at 2 and 8, so columns and rows 2 to 7
                // are drawn.
                bool const inside = x >= 2 && x < 8 && y >= 2 && y < 8;
                // Blending the transparent pixels of a cleared row leaves the destination.
                Pixel const expected = inField && inside ? src->pixels[0] : grey;
                ASSERT_EQ(At(dst.get(), x, y), expected) << int(c.field) << " " << x << "," << y;
            }
        }
    }
    // Clearing with a mode that copies makes everything outside transparent.
    Block dst = NewBlock(10, 10);
    dst->Fill(grey);
    cPerspectiveWrappingPixel(src.get(), dst.get(), {2, 2}, {8, 2}, {8, 8}, {2, 8}, false, nField::kFrame,
                              kBlendingMix, 256, true);
    // Row 0 misses the quadrilateral altogether, while (9, 5) lies beside it on a row it crosses;
    // both have to be cleared.
    EXPECT_EQ(At(dst.get(), 0, 0), 0u);
    EXPECT_EQ(At(dst.get(), 9, 5), 0u);
    EXPECT_EQ(At(dst.get(), 5, 5), src->pixels[0]);
    // Half the opacity lays half the colour.
    dst->Fill(nPixel::Make(255, 0, 0, 0));
    cPerspectiveWrappingPixel(src.get(), dst.get(), {2, 2}, {8, 2}, {8, 8}, {2, 8}, false, nField::kFrame,
                              kBlendingBlend, 128, false);
    // 128 of 256 weighs the source by a half over black: 30 / 2 = 15, with one step allowed for
    // rounding.
    EXPECT_NEAR(nPixel::Blue(At(dst.get(), 5, 5)), 15, 1);
}

TEST(PerspectiveWarp, NothingOutsideTheImageOrForACrossedQuadrilateral)
{
    Block src = NewBlock(4, 4);
    src->Fill(nPixel::Make(255, 1, 2, 3));
    Block dst = NewBlock(10, 10);
    // Left of the image, below it, far above it, and crossed. The third has rows around -1e12,
    // beyond a 32-bit int, so converting them before clipping would be undefined.
    cPoint2D const quads[][4] = {
        {{-20, 2}, {-12, 2}, {-12, 8}, {-20, 8}},
        {{2, 12}, {8, 12}, {8, 18}, {2, 18}},
        {{2, -1e12}, {8, -1e12}, {8, -1e11}, {2, -1e11}},
        {{2, 2}, {8, 8}, {8, 2}, {2, 8}},
    };
    for (auto const& p : quads)
        for (bool smooth : {false, true})
            cPerspectiveWrappingPixel(src.get(), dst.get(), p[0], p[1], p[2], p[3], smooth, nField::kFrame,
                                      kBlendingCopy, 256, false);
    // One check after all the calls is enough: a copy would have left opaque pixels behind, and no
    // later call clears them.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(dst->pixels[i], 0u);
}

/*
 * Checks the value types behind the filter widgets without any user interface: lookup tables drawn
 * from a channel range, histogram control points, and the storage of a convolution matrix. The
 * range tests set four bounds, render 256 levels or 360 degrees into a caller's array and compare
 * single entries, so the truncation of the arithmetic is part of what is pinned. The setter tests
 * run as sequences in which a step starts from the bounds or points left by the one before, so
 * their order matters.
 */
#include "filterstack/colorchannelrange.h"
#include "filterstack/convolvematrix.h"
#include "filterstack/histogram.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Writes the fields directly instead of through the setters, so bounds reach the renderers exactly
// as given, not-a-number included.
cColorChannelRange Range(double s0, double t0, double t1, double s1)
{
    cColorChannelRange r;
    r.softnessIn = s0;
    r.toleranceIn = t0;
    r.toleranceOut = t1;
    r.softnessOut = s1;
    r.active = true;
    return r;
}

TEST(ColorChannelRange, TableRampsAndPlateau)
{
    unsigned char lut[256];
    Range(0.2, 0.4, 0.6, 0.8).RenderLUT(lut);
    struct {
        int at, value;
    } const cases[] = {{0, 0},     {51, 0},    {52, 5},    {76, 125},  {101, 250}, {102, 255}, {153, 255},
                       {154, 250}, {203, 5},   {204, 0},   {255, 0}};
    // The bounds fall on 51, 102, 153 and 204, so a ramp climbs 255 / 51 = 5 per entry: entry 76
    // is 25 steps in and holds 125.
    for (auto const& c : cases)
        EXPECT_EQ(lut[c.at], c.value) << "at " << c.at;
    // Ramps truncate: the default band peaks at 252 on lumas 127 and 128.
    Range(0.3, 0.5, 0.5, 0.7).RenderLUT(lut);
    // The bounds here are 76.5, 127.5 and 178.5 and keep their fraction: entry 77 gives 0.5 * 5 =
    // 2.5, stored as 2.
    EXPECT_EQ(lut[76], 0);
    EXPECT_EQ(lut[77], 2);
    EXPECT_EQ(lut[127], 252);
    EXPECT_EQ(lut[128], 252);
    EXPECT_EQ(lut[179], 0);
    // A bound with no number (a damaged file) counts as 0.
    double const nan = std::numeric_limits<double>::quiet_NaN();
    Range(nan, 0.4, 0.6, 0.8).RenderLUT(lut);
    EXPECT_EQ(lut[0], 0);
    // With the first bound at 0 the ramp runs to 102, and 51 * 255 / 102 = 127.5 is cut to 127.
    EXPECT_EQ(lut[51], 127);
    int nanHue[360];
    Range(nan, 0.5, 0.5, 0.7).RenderHueLUT(nanHue);
    EXPECT_EQ(nanHue[0], 0);
    EXPECT_EQ(nanHue[179], 359);

    // Inactive: everything passes.
    cColorChannelRange off = Range(0.2, 0.4, 0.6, 0.8);
    off.active = false;
    off.RenderLUT(lut);
    int hue[360];
    off.RenderHueLUT(hue);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(lut[i], 255);
    for (int i = 0; i < 360; ++i)
        ASSERT_EQ(hue[i], 359);

    // Zero-width ramps: no division, a hard band.
    Range(0.5, 0.5, 0.5, 0.5).RenderLUT(lut);
    // The band sits at 127.5, between two entries, so neither neighbour is inside it.
    EXPECT_EQ(lut[127], 0);
    EXPECT_EQ(lut[128], 0);
    Range(0.0, 0.0, 1.0, 1.0).RenderLUT(lut);
    EXPECT_EQ(lut[0], 255);
    EXPECT_EQ(lut[255], 255);
}

TEST(ColorChannelRange, HueTableWrapsAroundTheCircle)
{
    int hue[360];
    Range(-0.1, 0.1, 0.2, 0.3).RenderHueLUT(hue);
    // Bounds truncated to degrees: S 324, A 70, B 106, C 142.
    EXPECT_EQ(hue[323], 0);
    // A, B and C are distances from S: 324 + 70 wraps to 34, where the plateau starts, 324 + 106
    // to 70, where it ends, and 324 + 142 to 106.
    EXPECT_EQ(hue[324], 0);
    EXPECT_EQ(hue[325], 5); // 1 * 359 / 70
    EXPECT_GT(hue[359], 0);
    EXPECT_LT(hue[359], 359);
    EXPECT_EQ(hue[0], 184); // 36 * 359 / 70, across the wrap
    EXPECT_LT(hue[33], 359);
    for (int i = 34; i <= 70; ++i)
        ASSERT_EQ(hue[i], 359) << i;
    EXPECT_EQ(hue[71], 349); // 35 * 359 / 36
    EXPECT_EQ(hue[105], 9);
    EXPECT_EQ(hue[106], 0);
    EXPECT_EQ(hue[200], 0);

    // The default hue band of the keyers: cyan (hue 0.5) reads entry 179, full.
    Range(0.3, 0.5, 0.5, 0.7).RenderHueLUT(hue);
    EXPECT_EQ(hue[107], 0);
    EXPECT_EQ(hue[178], 354);
    EXPECT_EQ(hue[179], 359);
    EXPECT_EQ(hue[180], 354);
    EXPECT_EQ(hue[251], 0);
}

TEST(ColorChannelRange, SettersKeepTheBoundsOrdered)
{
    cColorChannelRange r = Range(0.2, 0.4, 0.6, 0.8);
    // An inner bound stops at the other inner bound (0.9 is held to 0.6) but pushes its outer one
    // along: moving it to 0.1 drags softnessIn down from 0.2. An outer bound stops at its inner
    // one.
    r.ToleranceIn(0.9);
    EXPECT_EQ(r.toleranceIn, 0.6);
    EXPECT_EQ(r.softnessIn, 0.2);
    r.ToleranceIn(0.1);
    EXPECT_EQ(r.softnessIn, 0.1);
    r.SoftnessIn(0.5);
    EXPECT_EQ(r.softnessIn, 0.1);
    r.ToleranceOut(0.9);
    EXPECT_EQ(r.softnessOut, 0.9);
    r.SoftnessOut(0.0);
    EXPECT_EQ(r.softnessOut, 0.9);
    r.ToleranceOut(-1.0);
    EXPECT_EQ(r.toleranceOut, 0.1);
}

TEST(Histogram, ModesLayOutThePoints)
{
    cHistogram h;
    EXPECT_EQ(h.Mode(), cHistogram::eThreePoints);
    struct {
        int mode, p1, p2, p3;
    } const cases[] = {{2, 255, 255, 255}, {4, 85, 170, 255}, {3, 128, 255, 255}};
    // Mode 3 comes last because the refusal below expects three points still in use.
    for (auto const& c : cases) {
        h.Mode(cHistogram::eHistogramMode(c.mode));
        EXPECT_EQ(h.Mode(), c.mode);
        for (int* points : {h.src, h.dst}) {
            EXPECT_EQ(points[0], 0);
            EXPECT_EQ(points[1], c.p1);
            EXPECT_EQ(points[2], c.p2);
            EXPECT_EQ(points[3], c.p3);
        }
    }
    // A count outside 2 to 4 would index past the points: refused.
    h.PointSrc(1, 100);
    h.Mode(cHistogram::eHistogramMode(5));
    EXPECT_EQ(h.Mode(), cHistogram::eThreePoints);
    EXPECT_EQ(h.PointSrc(1), 100);
}

TEST(Histogram, PointsStayStrictlyIncreasing)
{
    cHistogram h;
    struct {
        int index, in, stored;
    } const cases[] = {{1, 300, 254}, {2, 10, 255}, {1, -4, 1}, {0, 50, 0}, {2, 300, 255}, {0, -9, 0}};
    // A point is held one away from its neighbours as they stand: 300 becomes 254 under the last
    // point at 255, and then 10 at index 2 becomes 254 + 1.
    for (auto const& c : cases) {
        h.PointSrc(c.index, c.in);
        EXPECT_EQ(h.PointSrc(c.index), c.stored) << c.index << " " << c.in;
    }
    cHistogram d;
    d.PointDst(2, 10);
    EXPECT_EQ(d.PointDst(2), 129);
    // Indices outside the points in use change nothing.
    cHistogram before = d;
    // Index 3 exists in the arrays but is not in use with three points, so it must be refused too.
    for (int i : {-1, 3, 4, 1000}) {
        d.PointDst(i, 7);
        d.PointSrc(i, 7);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.PointDst(i), before.PointDst(i));
        EXPECT_EQ(d.PointSrc(i), before.PointSrc(i));
    }
}

TEST(ConvolveMatrix, CopyOwnsItsWeights)
{
    nFilterStack::cConvolveMatrix m(3);
    m.Values()[4] = 1.0;
    nFilterStack::cConvolveMatrix copy(m);
    // Were the weights shared, this write would show through in m.
    copy.Values()[4] = 9.0;
    EXPECT_EQ(copy.Size(), 3);
    EXPECT_EQ(copy.Values().Count(), 9);
    EXPECT_EQ(m.Values()[4], 1.0);
}

} // namespace

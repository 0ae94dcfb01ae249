#include "display/hud.h"

#include "core/array.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr Pixel kWhite = 0xffffffffu;

int Drawn(cHud& hud)
{
    int n = 0;
    RGBABlock const* d = hud.Drawing();
    for (int i = 0; i < d->width * d->height; ++i)
        n += d->pixels[i] != 0;
    return n;
}

TEST(Hud, ClearOnlyWorksWhenSomethingWasDrawn)
{
    cHud hud(20, 10);
    hud.Validate();
    hud.Clear();
    EXPECT_FALSE(hud.IsInvalid());
    hud.DrawHandle(cPoint2D(5, 5), cHudContext::eHandle(3), kWhite, false);
    EXPECT_GT(Drawn(hud), 0);
    hud.Validate();
    hud.Clear();
    EXPECT_EQ(Drawn(hud), 0);
    EXPECT_TRUE(hud.IsInvalid());
}

TEST(Hud, LinesAreClippedAndMarkTheirBox)
{
    cHud hud(20, 10);
    hud.Validate();
    // Wholly outside: nothing drawn, the invalid area left alone.
    hud.DrawLine(cPoint2D(-5, -5), cPoint2D(-1, 30), kWhite);
    EXPECT_FALSE(hud.IsInvalid());
    // Leaving through the right edge ends in the last column; drawn right to left.
    hud.DrawLine(cPoint2D(40, 4), cPoint2D(3, 4), kWhite);
    int x0, y0, x1, y1;
    hud.InvalidRect(&x0, &y0, &x1, &y1);
    EXPECT_EQ(x0, 3);
    EXPECT_EQ(x1, 19);
    EXPECT_EQ(y0, 4);
    EXPECT_EQ(Drawn(hud), 17);
}

TEST(Hud, InputThatCannotBeDrawnIsDropped)
{
    cHud hud(20, 10);
    hud.Validate();
    const double inf = INFINITY, nan = NAN;
    hud.DrawLine(cPoint2D(nan, 0), cPoint2D(5, 5), kWhite);
    hud.DrawLine(cPoint2D(0, 0), cPoint2D(inf, 5), kWhite);
    hud.DrawSpline(cPoint2D(0, 0), cPoint2D(inf, inf), cPoint2D(5, 5), kWhite);
    hud.DrawEllipse(cPoint2D(nan, 3), 4, 4, 0, kWhite, false);
    hud.DrawPolyLine(cArray<cPoint2D>(), true, kWhite);
    hud.DrawGrid(cPoint2D(0, 0), cPoint2D(0, 5), kWhite);
    EXPECT_EQ(Drawn(hud), 0);
    EXPECT_FALSE(hud.IsInvalid());
}

TEST(Hud, HandleShapes)
{
    struct Case {
        int kind;
        bool selected;
        int pixels;
    };
    // Square outline of 5 x 5 (16 pixels) and its shadow moved by (1, 1), sharing 2 pixels with it;
    // unknown kinds are squares; the reticule spans the overlay either way.
    for (Case c : {Case{0, false, 30}, {42, false, 30}, {-1, false, 30}, {8, false, 39}, {8, true, 39}}) {
        cHud hud(30, 10);
        hud.DrawHandle(cPoint2D(15, 5), cHudContext::eHandle(c.kind), kWhite, c.selected);
        EXPECT_EQ(Drawn(hud), c.pixels) << c.kind;
    }
}

TEST(Hud, SplineWithEqualEndsIsOnePoint)
{
    cHud hud(20, 20);
    hud.DrawSpline(cPoint2D(4, 4), cPoint2D(15, 1), cPoint2D(4, 4), kWhite);
    EXPECT_EQ(Drawn(hud), 1);
}

TEST(Hud, ReadPixelAndBlitClipping)
{
    cHud hud(10, 4);
    EXPECT_EQ(hud.ReadPixel(-1, 0), nPixel::Make(255, 255, 0, 0));
    EXPECT_EQ(hud.ReadPixel(10, 0), nPixel::Make(255, 255, 0, 0));
    hud.ImageBlock()->Fill(nPixel::Make(255, 0, 0, 200));
    hud.DrawingToChange()->pixels[1] = nPixel::Make(128, 128, 0, 0);
    EXPECT_EQ(hud.ReadPixel(1, 0), nPixel::Make(255, 128, 0, 100));
    RGBABlock out(20, 4, true);
    hud.BlitToBlock(&out, -5, 0, 0, 0, 3, 4);
    EXPECT_EQ(out.pixels[0], 0u);
    hud.BlitToBlock(&out, -2, 0, 0, 0, 10, 4);
    EXPECT_EQ(out.pixels[1], 0u);
    EXPECT_EQ(out.pixels[2], nPixel::Make(255, 0, 0, 200));
    EXPECT_EQ(out.pixels[9], nPixel::Make(255, 0, 0, 200));
    EXPECT_EQ(out.pixels[10], 0u);
}

TEST(Hud, EllipseSegmentCount)
{
    struct Case {
        double rx, ry;
        int pixelsAtMost;
    };
    for (Case c : {Case{3, 0, 7}, {10, 10, 80}}) {
        cHud hud(60, 60);
        hud.DrawEllipse(cPoint2D(30, 30), c.rx, c.ry, 0, kWhite, false);
        EXPECT_GT(Drawn(hud), 0);
        EXPECT_LE(Drawn(hud), c.pixelsAtMost) << c.rx;
    }
}

} // namespace

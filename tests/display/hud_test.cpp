#include "display/hud.h"

#include "core/array.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

namespace {

// The rows and columns a drawing covers: x0, y0, x1, y1 (x0 > x1 when none).
struct cInk {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

cInk InkOf(cHud& hud)
{
    cInk ink;
    RGBABlock const* d = hud.Drawing();
    for (int y = 0; y < d->height; ++y)
        for (int x = 0; x < d->width; ++x)
            if (d->pixels[std::size_t(y) * d->width + x] != 0) {
                ink.x0 = std::min(ink.x0, x);
                ink.x1 = std::max(ink.x1, x);
                ink.y0 = std::min(ink.y0, y);
                ink.y1 = std::max(ink.y1, y);
            }
    return ink;
}

} // namespace

// A label is moved inside the drawing area only when its handle is in it: one of
// a handle far off the view draws nothing, one beside a handle near an edge is
// drawn whole.
TEST(Hud, LabelsComeInsideOnlyWithTheirHandle)
{
    cWString const label(L"D 10 - 3");
    cHud whole(200, 60);
    whole.DrawText(cPoint2D(100, 30), label, 0, kWhite, false);
    int const pixels = Drawn(whole);
    ASSERT_GT(pixels, 0);
    struct Case {
        cPoint2D at;
        int placement;
        bool shown;
    } const cases[] = {
        {{-5000, -5000}, 0, false}, {{100, -40}, 0, false}, {{400, 30}, 4, false}, {{100, 200}, 2, false},
        {{2, 30}, 4, true},         {{198, 30}, 8, true},   {{100, 1}, 1, true},   {{100, 58}, 2, true},
    };
    for (Case const& c : cases) {
        cHud hud(200, 60);
        hud.DrawText(c.at, label, c.placement, kWhite, false);
        EXPECT_EQ(Drawn(hud), c.shown ? pixels : 0) << c.at.x << ", " << c.at.y << " placement " << c.placement;
    }
}

// A label placed just above its handle (placement 0) leaves the handle's marker
// clear, the marker of a selected handle too.
TEST(Hud, ALabelAboveItsHandleLeavesTheMarkerClear)
{
    for (bool selected : {false, true}) {
        cHud marker(200, 60), text(200, 60);
        marker.DrawHandle(cPoint2D(100, 30), cHudContext::eHandle(0), kWhite, selected);
        text.DrawText(cPoint2D(100, 30), cWString(L"D 10 - 3"), 0, kWhite, false);
        cInk const m = InkOf(marker), t = InkOf(text);
        ASSERT_LE(m.x0, m.x1);
        ASSERT_LE(t.x0, t.x1);
        EXPECT_LT(t.y1, m.y0) << "selected " << selected << ": label rows " << t.y0 << "-" << t.y1
                              << ", marker rows " << m.y0 << "-" << m.y1;
        // Centred on the handle.
        EXPECT_LE(std::abs((t.x0 + t.x1) / 2 - 100), 2);
    }

    // Moved in from an edge, a label goes round its handle's marker, whole: one
    // above or centred round a selected marker too.
    cHud whole(200, 60);
    whole.DrawText(cPoint2D(100, 30), cWString(L"D 10 - 3"), 0, kWhite, false);
    int const pixels = Drawn(whole);
    for (cPoint2D const at : {cPoint2D(0, 0), cPoint2D(199, 0), cPoint2D(0, 59), cPoint2D(199, 59), cPoint2D(100, 1),
                              cPoint2D(100, 58), cPoint2D(1, 30), cPoint2D(198, 30)})
        for (int placement : {0, 1, 2, 4, 5, 8, 10}) {
            cHud marker(200, 60), text(200, 60);
            marker.DrawHandle(at, cHudContext::eHandle(0), kWhite, placement == 0 || placement == 1);
            text.DrawText(at, cWString(L"D 10 - 3"), placement, kWhite, false);
            EXPECT_EQ(Drawn(text), pixels) << at.x << ", " << at.y << " placement " << placement;
            int covered = 0;
            for (int k = 0; k < 200 * 60; ++k)
                covered += marker.Drawing()->pixels[k] != 0 && text.Drawing()->pixels[k] != 0;
            EXPECT_EQ(covered, 0) << at.x << ", " << at.y << " placement " << placement;
        }
}

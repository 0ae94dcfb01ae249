// The free spline and three-point spline modes, driven through their event
// slot with made-up samples and a recording tool.
#include "pagefixture.h"
#include "recordingtool.h"

#include "raster/shape.h"
#include "tools/newfoncdraw.h"
#include "tools/shapemodes.h"
#include "tools/shapesettings.h"
#include "tools/splinemodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// One call of the tool's Spline slot: start a, control point c and end e of a quadratic piece,
// with the fade each sample carried.
struct Piece {
    double ax, ay, cx, cy, ex, ey;
    int first;
    double fadeA, fadeC, fadeE;
};
std::vector<Piece> gPieces;

// Gives -1 for a sample without a fade, a value outside the 0 to 1 the tests expect.
double FadeOf(cPointDevice const* d)
{
    return d->Channels[cPointDevice::Fade].Present ? d->Channels[cPointDevice::Fade].Value : -1;
}

// Sends samples to a mode's Event slot and collects what it paints in gPieces. The global
// gSplineMode picks the kind of spline, 0 for free and 1 for three-point, and is put back to 0 on
// both sides of each test so that no choice leaks into the next.
class SplineModes : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        gPieces.clear();
        gSplineMode = 0;
        // Captures nothing, which is why the pieces go to a global list.
        rec.tool.Spline = [](ToolContext*, cPointDevice* a, cPointDevice* c, cPointDevice* e, int first) {
            gPieces.push_back({a->X, a->Y, c->X, c->Y, e->X, e->Y, first, FadeOf(a), FadeOf(c), FadeOf(e)});
        };
        HImage.ToolCtx.Tool = &rec.tool;
    }
    void TearDown() override
    {
        gSplineMode = 0;
        PageTest::TearDown();
    }
    NewFoncDraw* Start(NewFoncDraw* mode)
    {
        mode->Context = &HImage.ToolCtx;
        // A fresh spline: give up any left from another test and forget it.
        mode->FoncAbort(mode);
        mode->FoncActivate(mode);
        return mode;
    }
    // Takes the samples by value, so the mode gets pointers to copies it may change. Down followed
    // by At at the same place makes a click; several Downs in a row make a drag.
    void Run(NewFoncDraw* mode, std::vector<cPointDevice> samples)
    {
        for (cPointDevice& p : samples)
            mode->Event(mode, &p);
    }
    static cPointDevice Down(double x, double y)
    {
        cPointDevice p = At(x, y);
        p.Buttons = 1;
        return p;
    }
    // Collects pointers into the mode's live shape, or none when it has no shape. Call it again
    // after each Run, as an added point is missing from an older list.
    static std::vector<FPoint*> Points()
    {
        std::vector<FPoint*> out;
        for (FPoint* p = SplineModeShape() ? SplineModeShape()->First() : nullptr; p; p = FShape::Next(p))
            out.push_back(p);
        return out;
    }
    RecordingTool rec;
};

TEST_F(SplineModes, DraggingANewPointPullsWholeSymmetricTangents)
{
    NewFoncDraw* mode = Start(InitNewFreeSpline());
    Run(mode, {Down(100, 100), Down(102.7, 98.1), At(102.7, 98.1)});
    const auto pts = Points();
    ASSERT_EQ(pts.size(), 1u);
    // The drag of 2.7 and -1.9 is cut towards zero to 2 and -1, and the incoming tangent is its
    // mirror image.
    EXPECT_DOUBLE_EQ(pts[0]->outDx, 2);
    EXPECT_DOUBLE_EQ(pts[0]->outDy, -1);
    EXPECT_DOUBLE_EQ(pts[0]->inDx, -2);
    EXPECT_DOUBLE_EQ(pts[0]->inDy, 1);
}

// Only the two tangents that face the new point are halved, so the curve beyond its neighbours
// keeps its form. The new point's own tangents are an eighth of the distance between those
// neighbours.
TEST_F(SplineModes, InsertingAPointHalvesTheNeighboursTangents)
{
    NewFoncDraw* mode = Start(InitNewFreeSpline());
    // Two points with tangents along the x axis: 0,0 -> 80,0.
    Run(mode, {Down(0, 0), Down(16, 0), At(16, 0), Down(80, 0), Down(96, 0), At(96, 0)});
    ASSERT_EQ(Points().size(), 2u);
    // A press on the segment, far from both points, inserts between them.
    Run(mode, {Down(40, 0), At(40, 0)});
    const auto pts = Points();
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_DOUBLE_EQ(pts[1]->x, 40);
    EXPECT_DOUBLE_EQ(pts[0]->outDx, 8);   // was 16
    EXPECT_DOUBLE_EQ(pts[2]->inDx, -8);   // was -16
    EXPECT_DOUBLE_EQ(pts[1]->outDx, 10);  // (80 - 0) / 8
    EXPECT_DOUBLE_EQ(pts[1]->inDx, -10);
    EXPECT_DOUBLE_EQ(pts[0]->inDx, -16);  // the far tangents stay
    EXPECT_DOUBLE_EQ(pts[2]->outDx, 16);
}

TEST_F(SplineModes, AnOpenThreePointStrokeFadesAlongItsFourPieces)
{
    NewFoncDraw* mode = Start(InitNewFreeSpline());
    Run(mode, {Down(0, 0), At(0, 0), Down(50, 0), At(50, 0), Down(100, 0), At(100, 0)});
    ASSERT_EQ(Points().size(), 3u);
    mode->FoncEnter(mode);
    ASSERT_EQ(gPieces.size(), 4u);
    // Three points make two segments, each painted as two quadratic pieces. The fade falls by a
    // quarter per piece with the control point halfway: piece 1 starts at 0.75, passes 0.625 and
    // ends at 0.5.
    const double want[4][3] = {{1, 0.875, 0.75}, {0.75, 0.625, 0.5}, {0.5, 0.375, 0.25}, {0.25, 0.125, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(gPieces[i].first, i == 0 ? 1 : 0) << i;
        EXPECT_DOUBLE_EQ(gPieces[i].fadeA, want[i][0]) << i;
        EXPECT_DOUBLE_EQ(gPieces[i].fadeC, want[i][1]) << i;
        EXPECT_DOUBLE_EQ(gPieces[i].fadeE, want[i][2]) << i;
    }
    EXPECT_DOUBLE_EQ(gPieces[1].ex, 50);
    EXPECT_DOUBLE_EQ(gPieces[3].ex, 100);
    EXPECT_EQ(SplineModeState(), -1);
    // The next press starts a new spline.
    Run(mode, {Down(10, 10), At(10, 10)});
    EXPECT_EQ(Points().size(), 1u);
}

TEST_F(SplineModes, AbortKeepsTheSplineForRecallByEnter)
{
    NewFoncDraw* mode = Start(InitNewFreeSpline());
    Run(mode, {Down(0, 0), At(0, 0), Down(50, 0), At(50, 0)});
    mode->FoncAbort(mode);
    EXPECT_EQ(SplineModeShape(), nullptr);
    // With no current spline, Enter brings back the two points that were given up and paints
    // nothing; painting would take another Enter.
    mode->FoncEnter(mode);
    EXPECT_EQ(Points().size(), 2u);
    EXPECT_TRUE(gPieces.empty());
}

// Ordered comparisons with NaN are false, so a split that ended only once a piece is small enough
// would never end on such input. These calls have to return at all before their results count.
TEST_F(SplineModes, SplittingStopsOnPointsThatAreNotFinite)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A piece that cannot be split is answered by its chord's box.
    EXPECT_FALSE(PointOnSpline(nan, 0, 10, 0, 5, 50, 0, 0));
    EXPECT_TRUE(PointOnSpline(nan, 0, 10, 0, 5, 5, 0, 0));
    EXPECT_FALSE(PointOnSpline(inf, -inf, 1e308, 0, 5, 50, 0, 0));
    EXPECT_TRUE(PointOnSpline(5, 0, 10, 0, 5, 3, 0, 0));
    FShape* shape = NewFShape(cWString("s", cWString::eDefault));
    ASSERT_NE(shape, nullptr);
    cPointDevice a = At(0, 0), c = At(nan, 1e308), e = At(1e308, -1e308);
    ShapeSpline16(shape, &a, &c, &e, 1);
    int n = 0;
    for (FPoint* p = shape->First(); p; p = FShape::Next(p))
        ++n;
    // A piece left unsplit adds just two points.
    EXPECT_EQ(n, 2);
    // A far but finite piece is split only so deep.
    FShape* far = NewFShape(cWString("f", cWString::eDefault));
    cPointDevice fc = At(1e300, 1e300), fe = At(-1e300, 1e300);
    ShapeSpline16(far, &a, &fc, &fe, 0);
    n = 0;
    for (FPoint* p = far->First(); p; p = FShape::Next(p))
        ++n;
    EXPECT_GT(n, 1);
    // 65536 is as many pieces as sixteen levels of halving can give.
    EXPECT_LE(n, 1 << 16);
    DeleteFShape(shape);
    DeleteFShape(far);
}

TEST_F(SplineModes, ThreePointSplineIsBentThroughItsThirdPoint)
{
    gSplineMode = 1;
    NewFoncDraw* mode = InitNewFreeSpline();
    mode->Context = &HImage.ToolCtx;
    mode->FoncActivate(mode);
    // Press at one end, drag to the other and release, move to the bend point, then press there to
    // paint.
    Run(mode, {Down(0, 0), Down(10, 0), At(10, 0), At(5, 5), Down(5, 5)});
    ASSERT_EQ(gPieces.size(), 1u);
    // The control point is twice the bend point less the middle of the ends: 2 * 5 - 5 = 5 across
    // and 2 * 5 - 0 = 10 down.
    EXPECT_DOUBLE_EQ(gPieces[0].cx, 5);
    EXPECT_DOUBLE_EQ(gPieces[0].cy, 10);
    EXPECT_DOUBLE_EQ(gPieces[0].ex, 10);
    EXPECT_EQ(gPieces[0].first, 1);
    // The fade rises from 0 to 1 here, the other way round from the free spline.
    EXPECT_DOUBLE_EQ(gPieces[0].fadeA, 0);
    EXPECT_DOUBLE_EQ(gPieces[0].fadeE, 1);
    // The quadratic's middle is the bend point.
    const double mx = 0.25 * 0 + 0.5 * gPieces[0].cx + 0.25 * 10;
    const double my = 0.25 * 0 + 0.5 * gPieces[0].cy + 0.25 * 0;
    EXPECT_DOUBLE_EQ(mx, 5);
    EXPECT_DOUBLE_EQ(my, 5);
    // The state stays at -1 while the painting press is held, and the release below brings it back
    // to 0.
    EXPECT_EQ(Spline3ModeState(), -1);
    Run(mode, {At(5, 5)});
    EXPECT_EQ(Spline3ModeState(), 0);
}

} // namespace

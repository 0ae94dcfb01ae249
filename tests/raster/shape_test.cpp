/*
 * Checks how a shape keeps its list of points: appending, moving, removing, measuring and freeing
 * them, and turning a curve of three device points into a run of points. The tests change a shape
 * through the FShape functions, then take a fresh snapshot with Points and compare order, kind and
 * data. Device points come from Sample, whose pressure channel shows whether device data travels
 * with the position. The shape owns its points, so a pointer from a snapshot holds until that
 * point is removed or the shape deleted.
 */
#include "raster/shape.h"

#include "raster/blockbudget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Gives the shape back through DeleteFShape, the partner of NewFShape, even when a failed ASSERT
// leaves the test early.
struct ShapeDeleter {
    void operator()(FShape* s) const { DeleteFShape(s); }
};
using ShapePtr = std::unique_ptr<FShape, ShapeDeleter>;

ShapePtr MakeShape() { return ShapePtr(NewFShape(cWString(L"path"))); }

// The order is that of the links, which moving changes, not the order of appending. A shape
// without points gives an empty vector.
std::vector<const FPoint*> Points(const FShape* s)
{
    std::vector<const FPoint*> v;
    for (const FPoint* p = s->First(); p; p = FShape::Next(p))
        v.push_back(p);
    return v;
}

// Raw and final position are set alike and pressure is marked present, so a curve can later be
// checked for mixing all of them.
cPointDevice Sample(double x, double y, double pressure)
{
    cPointDevice d;
    d.X = d.RawX = x;
    d.Y = d.RawY = y;
    d.Buttons = 1;
    d.Channels[cPointDevice::Pressure] = {1, pressure};
    return d;
}

} // namespace

TEST(Shape, PointsKeepTheirKindAndData)
{
    ShapePtr s = MakeShape();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->name == cWString(L"path"));
    EXPECT_EQ(s->last, nullptr);

    FShapeAddSimplePoint(s.get(), 1.5, 2.5);
    cPointDevice d = Sample(3, 4, 0.75);
    FShapeAddPDevPoint(s.get(), &d);
    FPoint* spline = FShapeAddSpline2(s.get(), 5, 6, 1, 2, 3, 4);
    EXPECT_EQ(s->last, spline);

    const std::vector<const FPoint*> pts = Points(s.get());
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[0]->kind, kFPointPlain);
    EXPECT_EQ(pts[0]->x, 1.5);
    EXPECT_EQ(pts[0]->device.Channels[cPointDevice::Pressure].Present, 0);
    EXPECT_EQ(pts[1]->kind, kFPointDevice);
    EXPECT_EQ(pts[1]->x, 3);
    EXPECT_EQ(pts[1]->y, 4);
    EXPECT_EQ(pts[1]->device.Buttons, 1u);
    EXPECT_EQ(pts[1]->device.Channels[cPointDevice::Pressure].Value, 0.75);
    EXPECT_EQ(pts[1]->outDx, 0);
    EXPECT_EQ(pts[2]->kind, kFPointSpline);
    EXPECT_EQ(pts[2]->outDx, 1);
    EXPECT_EQ(pts[2]->outDy, 2);
    EXPECT_EQ(pts[2]->inDx, 3);
    EXPECT_EQ(pts[2]->inDy, 4);

    // A null shape takes nothing.
    FShapeAddSimplePoint(nullptr, 0, 0);
    FShapeAddPDevPoint(nullptr, &d);
    EXPECT_EQ(FShapeAddSpline2(nullptr, 0, 0, 0, 0, 0, 0), nullptr);
    DeleteFShape(nullptr);
}

TEST(Shape, BoundingBox)
{
    ShapePtr s = MakeShape();
    // The start value of -7 shows that an empty shape returns 0 and leaves all four outputs alone,
    // so a caller must look at the result before using the box.
    double b[4] = {-7, -7, -7, -7};
    EXPECT_EQ(FShapeCalcBox(s.get(), &b[0], &b[1], &b[2], &b[3]), 0);
    EXPECT_EQ(std::vector<double>(b, b + 4), std::vector<double>(4, -7));

    FShapeAddSimplePoint(s.get(), 3, 4);
    EXPECT_EQ(FShapeCalcBox(s.get(), &b[0], &b[1], &b[2], &b[3]), 1);
    EXPECT_EQ(std::vector<double>(b, b + 4), (std::vector<double>{3, 4, 3, 4}));

    FShapeAddSpline2(s.get(), -1, 10, 100, 100, -100, -100); // handles do not count
    FShapeAddSimplePoint(s.get(), 5, 2);
    EXPECT_EQ(FShapeCalcBox(s.get(), &b[0], &b[1], &b[2], &b[3]), 1);
    // From (3, 4), (-1, 10) and (5, 2): x runs from -1 to 5 and y from 2 to 10. Handles of 100 and
    // -100 would have pushed the sides far beyond that.
    EXPECT_EQ(std::vector<double>(b, b + 4), (std::vector<double>{-1, 2, 5, 10}));
}

TEST(Shape, MoveAndRemovePoints)
{
    ShapePtr s = MakeShape();
    FPoint* a = FShapeAddSpline2(s.get(), 0, 0, 0, 0, 0, 0);
    FPoint* b = FShapeAddSpline2(s.get(), 1, 0, 0, 0, 0, 0);
    FPoint* c = FShapeAddSpline2(s.get(), 2, 0, 0, 0, 0, 0);
    using V = std::vector<const FPoint*>;

    // The third argument is the point to land behind; null means the front of the list.
    FShapeMovePoint(s.get(), c, a); // insert between a and b
    EXPECT_EQ(Points(s.get()), (V{a, c, b}));
    // A point told to land behind itself stays where it is, since once unlinked it could not serve
    // as its own anchor.
    FShapeMovePoint(s.get(), b, b);
    EXPECT_EQ(Points(s.get()), (V{a, c, b}));
    FShapeMovePoint(s.get(), b, nullptr);
    EXPECT_EQ(Points(s.get()), (V{b, a, c}));
    EXPECT_EQ(s->last, c) << "moving does not change the last point";

    FShapeRemovePoint(s.get(), a);
    EXPECT_EQ(Points(s.get()), (V{b, c}));
    // This is the point that last names, so the field has to fall back to one still in the list,
    // and to null once the list is empty.
    FShapeRemovePoint(s.get(), c); // the last point appended
    EXPECT_EQ(Points(s.get()), (V{b}));
    EXPECT_EQ(s->last, b) << "never left naming a freed point";
    FShapeRemovePoint(s.get(), b);
    EXPECT_EQ(s->last, nullptr);
    FShapeRemovePoint(s.get(), nullptr);
    FShapeMovePoint(nullptr, b, nullptr);
}

TEST(Shape, FlatCurvesAppendTheirEnds)
{
    // The control (5, 5.4) lies 0.4 / sqrt(2) = 0.28 from the chord at right angles, so the curve
    // becomes one straight step to its end.
    struct Case {
        cPointDevice control;
        // With 1 the start is appended as well; with 0 a curve that carries on from an earlier one
        // does not repeat the joint.
        int withStart;
        size_t points;
    } cases[] = {
        {Sample(5, 5, 0), 0, 1},   // control on the chord
        {Sample(5, 5, 0), 1, 2},
        {Sample(5, 5.4, 0), 0, 1}, // within half a pixel
    };
    for (Case& c : cases) {
        ShapePtr s = MakeShape();
        cPointDevice a = Sample(0, 0, 0.2), e = Sample(10, 10, 0.6);
        FShapeAddPDevSpline(s.get(), &a, &c.control, &e, c.withStart);
        const std::vector<const FPoint*> pts = Points(s.get());
        ASSERT_EQ(pts.size(), c.points);
        EXPECT_EQ(pts.back()->x, 10);
        EXPECT_EQ(pts.back()->device.Channels[cPointDevice::Pressure].Value, 0.6);
        if (c.withStart) {
            EXPECT_EQ(pts.front()->x, 0);
        }
    }

    // End on start: flat whatever the control.
    ShapePtr s = MakeShape();
    // The chord has no length here, so it gives no direction to measure the control's distance
    // from. Start and end are both kept although they coincide.
    cPointDevice a = Sample(3, 3, 0), far = Sample(500, -400, 0);
    FShapeAddPDevSpline(s.get(), &a, &far, &a, 1);
    EXPECT_EQ(Points(s.get()).size(), 2u);
}

TEST(Shape, BentCurveFollowsTheParabolaWithMixedChannels)
{
    ShapePtr s = MakeShape();
    // The control is halfway in x and in pressure, which makes the quadratic mix linear in both.
    // At t = 0.5, x = 50, pressure = 0.5 and y = 2 * 0.25 * 40 = 20.
    cPointDevice a = Sample(0, 0, 0.0), c = Sample(50, 40, 0.5), e = Sample(100, 0, 1.0);
    FShapeAddPDevSpline(s.get(), &a, &c, &e, 1);
    const std::vector<const FPoint*> pts = Points(s.get());
    ASSERT_GT(pts.size(), 4u);
    EXPECT_EQ(pts.front()->x, 0);
    EXPECT_EQ(pts.back()->x, 100);
    // Lies below the first x of 0, so the strict comparison holds for the first point too.
    double lastX = -1;
    for (const FPoint* p : pts) {
        EXPECT_EQ(p->kind, kFPointDevice);
        EXPECT_GT(p->x, lastX) << "points run from start to end";
        lastX = p->x;
        // On this curve x = 100 t and y = 80 t (1 - t); pressure runs with t.
        const double t = p->x / 100;
        EXPECT_NEAR(p->y, 80 * t * (1 - t), 1e-9);
        EXPECT_NEAR(p->device.Channels[cPointDevice::Pressure].Value, t, 1e-12);
        EXPECT_EQ(p->device.Buttons, 1u);
        EXPECT_EQ(p->device.RawX, p->x);
    }
    // Consecutive points lie within a flat piece of each other.
    for (size_t i = 1; i < pts.size(); ++i)
        EXPECT_LT(pts[i]->x - pts[i - 1]->x, 20);
}

TEST(Shape, NonFiniteCurveEnds)
{
    ShapePtr s = MakeShape();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    cPointDevice a = Sample(0, 0, 0), c = Sample(nan, 5, 0), e = Sample(10, 1e300, 0);
    FShapeAddPDevSpline(s.get(), &a, &c, &e, 1);
    EXPECT_EQ(Points(s.get()).size(), 2u) << "taken as flat";
    // Huge but finite: the subdivision stays bounded.
    ShapePtr big = MakeShape();
    // Squaring 1e300 overflows a double. The first curve below ends on its start, the second on a
    // point whose x is NaN; both go into one shape, so the limit covers their sum.
    cPointDevice h = Sample(5e150, 1e300, 0);
    FShapeAddPDevSpline(big.get(), &a, &h, &a, 1);
    FShapeAddPDevSpline(big.get(), &a, &h, &c, 1);
    EXPECT_LE(Points(big.get()).size(), 70000u);
}

// Points reserved in one block are taken from it first, the rest one by one;
// either kind is freed as it came, and the span counts in the box.
TEST(Shape, ReservedPointsAndTheSpan)
{
    ShapePtr s = MakeShape();
    // Taken with the shape already alive; the count must return to this value once the shape and
    // its reserved block are gone.
    const std::uint64_t before = LiveBlockBytes();
    ASSERT_TRUE(FShapeReservePoints(s.get(), 3));
    EXPECT_GT(LiveBlockBytes(), before);
    EXPECT_FALSE(FShapeReservePoints(s.get(), 3)) << "one block a shape";
    // Points 0 to 2 fill the reserved block, and 3 and 4 are allocated singly, so blockUsed stops
    // at 3.
    for (int i = 0; i < 5; ++i)
        FShapeAddSimplePoint(s.get(), i, 2 * i);
    EXPECT_EQ(s->blockUsed, 3u);
    std::vector<const FPoint*> pts = Points(s.get());
    ASSERT_EQ(pts.size(), 5u);
    // Removes (1, 2) and (4, 8), which leaves (0, 0), (2, 4) and (3, 6) and so a right side of 3.
    FShapeRemovePoint(s.get(), const_cast<FPoint*>(pts[1])); // from the block
    FShapeRemovePoint(s.get(), const_cast<FPoint*>(pts[4])); // one of its own
    EXPECT_EQ(Points(s.get()).size(), 3u);
    double x0, y0, x1, y1;
    ASSERT_EQ(FShapeCalcBox(s.get(), &x0, &y0, &x1, &y1), 1);
    EXPECT_EQ(x1, 3);
    // The box is the union of span and points: the span wins on the left (-10) and bottom (50),
    // the points on the top (0) and right (3).
    FShapeSpan(s.get(), -10, 1, 2, 50);
    ASSERT_EQ(FShapeCalcBox(s.get(), &x0, &y0, &x1, &y1), 1);
    EXPECT_EQ(x0, -10);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(x1, 3);
    EXPECT_EQ(y1, 50);
    s.reset();
    EXPECT_EQ(LiveBlockBytes(), before);
}

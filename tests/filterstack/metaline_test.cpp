// The line handle (drawn kinds, horizon points, moving both points by the
// midpoint) and the height stem.
#include "metapointer.h"
#include "recordinghud.h"
#include "stackfixture.h"

#include "blend/toolcontext.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metaline.h"
#include "filterstack/meta/metasizeheight.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"
#include "raster/pointdevice.h"

using namespace nFilterStack;

namespace {

// Supplies the parameters the handles work on. The tests keep these raw pointers after
// AddParameter, both to move the points and to read back what a drag wrote.
class cLineFilter : public cFilter {
public:
    cLineFilter() : cFilter(nullptr, cWString(L"Lines"), cWString(L"Lines"), true)
    {
        first = new cParameterPoint2(this, cWString(L"First"), cPathPoint2D{0, 50, 0}, false, 0,
                                     cParameter::eDisplayDefault, cWString());
        // A 3D point paired with a 2D first point, so one line mixes both kinds and a drag that
        // disturbed depth 7 would show.
        second = new cParameterPoint3(this, cWString(L"Second"), cPathPoint3D{100, 50, 7, 0}, false, 0,
                                      cParameter::eDisplayDefault, cWString());
        height = new cParameterDouble(this, cWString(L"Height"), 20, false, 0, cParameter::eDisplayDefault,
                                      cWString(), cWString(), 1.0);
        // Starts at 20 like height but stops at 24, so a drag can be compared with and without a
        // limit.
        bounded = new cParameterBoundedDouble(this, cWString(L"Bounded"), 20, 0, 24, false, 0,
                                              cParameter::eDisplayDefault, cWString(), cWString(), 1.0);
        AddParameter(first);
        AddParameter(second);
        AddParameter(height);
        AddParameter(bounded);
    }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return nStackTest::kTestClassA; }
    cAuid BinAUID() const override { return nStackTest::kTestBin; }

    cParameterPoint2* first;
    cParameterPoint3* second;
    cParameterDouble* height;
    cParameterBoundedDouble* bounded;
};

struct cSelections {
    int count = 0;
    void Hit(cMetaObject const*) { ++count; }
};

// context takes the address of filter, so filter is declared first and destroyed later. SetUp
// links hud to tool and tool to context, which is how Draw(&context) reaches the recorder the
// tests read.
class MetaLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        tool.Hud = &hud;
        context.DrawingContext(&tool);
    }
    void Points(double x1, double y1, double x2, double y2)
    {
        filter.first->Value(cPathPoint2D{x1, y1, 0});
        filter.second->Value(cPathPoint3D{x2, y2, 7, 0});
    }

    cLineFilter filter;
    cRecordingHud hud;
    ToolContext tool;
    cMetaHudContext context{&filter};
};

TEST_F(MetaLine, EachTypeDrawsItsPartOfTheLine)
{
    struct cCase {
        cMetaLine::eType type;
        cPoint2D from, to;
    };
    // The default points lie on y = 50, so an end extended to the horizon changes only in x, to
    // -10000 or 10000, while an end that stops at a point keeps 0 or 100.
    cCase const cases[] = {
        {cMetaLine::kSegment, {0, 50}, {100, 50}},
        {cMetaLine::kWhole, {-10000, 50}, {10000, 50}},
        {cMetaLine::kToSecond, {-10000, 50}, {100, 50}},
        {cMetaLine::kFromFirst, {0, 50}, {10000, 50}},
    };
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.type);
        cMetaLine line(filter.first, filter.second, cMetaObject::tCallback(), c.type);
        hud.Clear();
        line.Draw(&context);
        ASSERT_EQ(hud.lines.size(), 1u);
        EXPECT_NEAR(hud.lines[0].from.x, c.from.x, 1e-9);
        EXPECT_NEAR(hud.lines[0].from.y, c.from.y, 1e-9);
        EXPECT_NEAR(hud.lines[0].to.x, c.to.x, 1e-9);
        EXPECT_NEAR(hud.lines[0].to.y, c.to.y, 1e-9);
        EXPECT_EQ(hud.lines[0].colour, nPixel::Make(255, 170, 170, 170));
        ASSERT_EQ(hud.handles.size(), 1u);
        // The handle sits midway between the two points, (0 + 100) / 2 = 50, even when the drawn
        // line runs on to the horizon.
        EXPECT_EQ(hud.handles[0].at.x, 50);
        EXPECT_EQ(hud.handles[0].at.y, 50);
    }
}

TEST_F(MetaLine, AVerticalLineStartsOnTheTopSideWhateverTheOrder)
{
    cMetaLine line(filter.first, filter.second, cMetaObject::tCallback(), cMetaLine::kFromFirst);
    for (bool down : {false, true}) {
        SCOPED_TRACE(down);
        Points(30, down ? 0 : 100, 30, down ? 100 : 0);
        // The handle was built before Points moved its ends, so the horizon is computed here
        // before it is read.
        line.ComputeHorizonPoints();
        ASSERT_TRUE(line.HorizonFound());
        EXPECT_NEAR(line.Horizon1().x, 30, 1e-9);
        EXPECT_EQ(line.Horizon1().y, -10000);
        EXPECT_EQ(line.Horizon2().y, 10000);
        hud.Clear();
        line.Draw(&context);
        ASSERT_EQ(hud.lines.size(), 1u);
        // The line starts at the first point and runs to y = 10000 in both orders. With the points
        // at 100 and 0 it therefore leads away from the second point.
        EXPECT_EQ(hud.lines[0].from.y, down ? 0 : 100);
        EXPECT_EQ(hud.lines[0].to.y, 10000);
    }
}

TEST_F(MetaLine, TheMidpointMovesBothPointsByTheSameVector)
{
    Points(10, 20, 40, 60);
    cSelections selected;
    cMetaLine line(filter.first, filter.second, cMetaObject::tCallback(&selected, &cSelections::Hit),
                   cMetaLine::kSegment);
    cPoint2D at;
    // Nearest returns false here but still fills in the handle position, the midpoint ((10 + 40) /
    // 2, (20 + 60) / 2) = (25, 40).
    EXPECT_FALSE(line.Nearest(MetaPointer(0, 0), at));
    EXPECT_EQ(at.x, 25);
    EXPECT_EQ(at.y, 40);
    cPointDevice d = MetaPointer(25, 40);
    line.Down(&d);
    EXPECT_EQ(selected.count, 1);
    d = MetaPointer(28, 35);
    line.Drag(&d);
    // Up applies its own position too. The whole move is (30 - 25, 30 - 40) = (5, -10), giving
    // (15, 10) and (45, 50); adding the earlier drag's (3, -5) a second time would miss these
    // values.
    d = MetaPointer(30, 30);
    line.Up(&d);
    EXPECT_EQ(line.P1().x, 15);
    EXPECT_EQ(line.P1().y, 10);
    EXPECT_EQ(line.P2().x, 45);
    EXPECT_EQ(line.P2().y, 50);
    EXPECT_EQ(filter.second->Value().z, 7); // the depth stays
}

TEST_F(MetaLine, ParametersThatAreNotPointsGiveTheOrigin)
{
    // Number parameters have no point to give, so both ends read as the origin, and dragging must
    // leave the numbers as they were.
    cMetaLine line(filter.height, filter.bounded, cMetaObject::tCallback(), cMetaLine::kSegment);
    EXPECT_EQ(line.P1().x, 0);
    EXPECT_EQ(line.P2().y, 0);
    cPointDevice d = MetaPointer(0, 0);
    line.Down(&d);
    d = MetaPointer(5, 5);
    line.Drag(&d);
    EXPECT_EQ(filter.height->Value(), 20);
    // Both points on one spot: no line through them, none drawn.
    line.Draw(&context);
    EXPECT_FALSE(cMetaLine(filter.height, filter.bounded, cMetaObject::tCallback(), cMetaLine::kWhole).HorizonFound());
}

TEST_F(MetaLine, TheHeightStemFollowsVerticalMovesWithinTheBounds)
{
    Points(10, 90, 0, 0);
    cMetaSizeHeight stem(filter.first, filter.height);
    cPoint2D at;
    // The top is the foot's y minus the height, 90 - 20 = 70, because y grows downward.
    EXPECT_FALSE(stem.Nearest(MetaPointer(0, 0), at));
    EXPECT_EQ(at.x, 10);
    EXPECT_EQ(at.y, 70);
    cPointDevice d = MetaPointer(10, 70);
    stem.Down(&d);
    d = MetaPointer(40, 70); // sideways
    stem.Drag(&d);
    EXPECT_EQ(filter.height->Value(), 20);
    d = MetaPointer(40, 64); // up by 6
    stem.Up(&d);
    EXPECT_EQ(filter.height->Value(), 26);

    stem.Draw(&context);
    ASSERT_EQ(hud.lines.size(), 1u);
    EXPECT_EQ(hud.lines[0].from.y, 90);
    EXPECT_EQ(hud.lines[0].to.y, 64);
    EXPECT_EQ(hud.handles.at(0).at.y, 64);

    cMetaSizeHeight bounded(filter.first, filter.bounded);
    d = MetaPointer(10, 70);
    bounded.Down(&d);
    // Moving up by 20 asks for 20 + 20 = 40, which is limited to 24, so the top stops at 90 - 24 =
    // 66.
    d = MetaPointer(10, 50);
    bounded.Drag(&d);
    EXPECT_EQ(filter.bounded->Value(), 24);
    EXPECT_EQ(bounded.Top().y, 66); // where the bound puts it, not under the pointer
}

} // namespace

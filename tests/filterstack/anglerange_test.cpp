// The angle range: where its handles sit, edges setting the spread,
// the direction turned without the base, and the arc kept bounded.
#include "metapointer.h"
#include "recordinghud.h"
#include "stackfixture.h"

#include "blend/toolcontext.h"
#include "filterstack/meta/filterstackmetaanglerange.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"

#include <cmath>

using namespace nFilterStack;

namespace {

// A fan with its apex at the origin, direction 45 and spread 30, which puts its edges at 30 and 60
// degrees. The tests take their pointer positions from these defaults.
class cConeFilter : public cFilter {
public:
    cConeFilter() : cFilter(nullptr, cWString(L"Cone"), cWString(L"Cone"), true)
    {
        centre = new cParameterPoint2(this, cWString(L"Centre"), cPathPoint2D{0, 0, 0}, false, 0,
                                      cParameter::eDisplayDefault, cWString());
        base = new cParameterAngle(this, cWString(L"Base"), 0.0, false, 0, cParameter::eDisplayDefault, cWString());
        direction = new cParameterAngle(this, cWString(L"Direction"), 45.0, false, 0, cParameter::eDisplayDefault,
                                        cWString());
        spread = new cParameterDouble(this, cWString(L"Spread"), 30, false, 0, cParameter::eDisplayDefault,
                                      cWString(), cWString(), 1);
        AddParameter(centre);
        AddParameter(base);
        AddParameter(direction);
        AddParameter(spread);
    }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return nStackTest::kTestClassA; }
    cAuid BinAUID() const override { return nStackTest::kTestBin; }

    cParameterPoint2* centre;
    cParameterAngle* base;
    cParameterAngle* direction;
    cParameterDouble* spread;
};

class AngleRange : public ::testing::Test {
protected:
    // The zoom of 2 makes a display pixel differ from a project unit, so a mix-up of the two shows
    // in the results. The context gets its drawing context before the range is added.
    void SetUp() override
    {
        tool.Hud = &hud;
        hud.zoom = 2;
        context.DrawingContext(&tool);
        range = new cFilterStackMetaAngleRange(filter.centre, filter.base, filter.direction, filter.spread);
        context.AddObject(range);
    }
    // The project point at display distance pixels from the centre toward degrees, as seen on the
    // canvas.
    cPoint2D Toward(double degrees, double pixels)
    {
        // Degrees run counter-clockwise while y grows downwards, hence the minus before the sine:
        // 90 degrees and 40 pixels give the offset (0, -40). The offset is turned with the canvas,
        // added to the centre in display space and then mapped back to the project.
        double const t = degrees * M_PI / 180;
        cPoint2D const c = hud.ToHud(range->Position());
        cPoint2D const v = hud.HudRotation(cPoint2D(pixels * std::cos(t), -pixels * std::sin(t)));
        return hud.ToProject(cPoint2D(c.x + v.x, c.y + v.y));
    }
    // Presses at one point and drags to another without a release; the tests read the parameters
    // right after the drag.
    void DragFrom(cPoint2D const& from, cPoint2D const& to)
    {
        cPointDevice d = MetaPointer(from.x, from.y);
        range->Down(&d);
        d = MetaPointer(to.x, to.y);
        range->Drag(&d);
    }

    cConeFilter filter;
    cRecordingHud hud;
    ToolContext tool;
    // Keeps a pointer to the filter, so filter is declared above it: members are built in order
    // and destroyed in reverse.
    cMetaHudContext context{&filter};
    cFilterStackMetaAngleRange* range = nullptr;
};

TEST_F(AngleRange, TheDirectionGrabSitsFortyDisplayPixelsOut)
{
    range->Draw(&context);
    ASSERT_EQ(hud.handles.size(), 3u);
    // Handles are drawn as edge, direction, edge, so the direction is entry 1. PickedHandle
    // numbers them differently: 0 is the direction, 1 and 2 are the edges.
    cPoint2D const expected = Toward(45, 40);
    EXPECT_NEAR(hud.handles[1].at.x, expected.x, 1e-9);
    EXPECT_NEAR(hud.handles[1].at.y, expected.y, 1e-9);
    cPoint2D at;
    range->Nearest(MetaPointer(expected.x, expected.y), at);
    EXPECT_NEAR(at.x, expected.x, 1e-9);
    // Two pixels short of the handle still picks it. The second pick aims at the lower edge, 45 -
    // 30 / 2 = 30 degrees, about two thirds of 40 pixels out.
    range->Pick(Toward(45, 38));
    EXPECT_EQ(range->PickedHandle(), 0);
    range->Pick(Toward(30, 26));
    EXPECT_EQ(range->PickedHandle(), 1);
}

TEST_F(AngleRange, EdgesSetTheSpreadAndTheDirectionTurnsAlone)
{
    struct cCase {
        double to, spread;
    };
    // The spread is twice the angle between pointer and direction: 65 - 45 = 20 gives 40, and 200
    // - 45 = 155 gives 310. At 25 the pointer has crossed the direction, and its distance of 20
    // again gives 40.
    cCase const cases[] = {{65, 40}, {200, 310}, {25, 40}};
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.to);
        // Puts the upper edge back at 60 degrees, where each drag starts.
        filter.spread->Value(30);
        DragFrom(Toward(60, 26.64), Toward(c.to, 26.64)); // the upper edge, no grab offset
        EXPECT_EQ(range->PickedHandle(), 2);
        EXPECT_NEAR(filter.spread->Value(), c.spread, 1e-6);
    }
    filter.spread->Value(30);
    filter.base->Value(100);
    // The direction counts from the base: 100 - 55 = 45. Turning it by 30 degrees gives -55 + 30 =
    // -25, and the base keeps its 100.
    filter.direction->Value(-55); // shown at 45
    DragFrom(Toward(45, 40), Toward(75, 40));
    EXPECT_NEAR(filter.direction->Value(), -25, 1e-9);
    EXPECT_EQ(filter.base->Value(), 100);
}

TEST_F(AngleRange, OnATurnedCanvasTheHandlesStayOnTheFan)
{
    hud.rotation = 30;
    filter.centre->Value(cPathPoint2D{20, 10, 0});
    filter.direction->Value(90);
    filter.spread->Value(60);
    range->Draw(&context);
    ASSERT_GE(hud.segments.size(), 3u); // the two edges, then the arc
    ASSERT_EQ(hud.handles.size(), 3u);
    cPoint2D const c = hud.ToHud(range->Position());
    // Each edge grab lies on its drawn edge, two thirds of the way out.
    for (int edge = 0; edge < 2; ++edge) {
        SCOPED_TRACE(edge);
        cDrawnSegment const& s = hud.segments[size_t(edge)];
        cPoint2D const end = hud.HudRotation(s.to);
        // Edges 0 and 1 map to handles 0 and 2, skipping the direction handle between them.
        cPoint2D const grab = hud.handles[size_t(edge) * 2].overlay;
        double const gx = grab.x - c.x, gy = grab.y - c.y;
        // A cross product of zero means grab and edge are parallel, with a tolerance scaled to the
        // edge's length. The positive dot product further down rules out a grab on the opposite
        // side of the centre.
        EXPECT_NEAR(gx * end.y - gy * end.x, 0, 1e-6 * std::hypot(end.x, end.y));
        EXPECT_NEAR(std::hypot(gx, gy), 0.6666 * 40, 1e-6);
        EXPECT_GT(gx * end.x + gy * end.y, 0);
    }
    cPoint2D const up = hud.HudRotation(cPoint2D(0, -40));
    EXPECT_NEAR(hud.handles[1].overlay.x, c.x + up.x, 1e-6);
    EXPECT_NEAR(hud.handles[1].overlay.y, c.y + up.y, 1e-6);

    // What is drawn is what the pointer finds and drags.
    cPoint2D const edgeGrab = hud.handles[2].at;
    cPoint2D at;
    range->Nearest(MetaPointer(edgeGrab.x, edgeGrab.y), at);
    // Drawn at 0.6666 and picked at 0.666 of 40 pixels, the two points lie about 0.024 pixels
    // apart, within the 0.05 allowed.
    cPoint2D const found = hud.ToHud(at), drawn = hud.handles[2].overlay;
    EXPECT_LT(std::hypot(found.x - drawn.x, found.y - drawn.y), 0.05) << "picked at 0.666 of the radius";
    // The upper edge turned to 50 degrees from the direction, as seen on the turned canvas.
    DragFrom(edgeGrab, Toward(140, 26.664));
    EXPECT_EQ(range->PickedHandle(), 2);
    EXPECT_NEAR(filter.spread->Value(), 100, 0.1) << "the grab's small offset from the drawn handle";
}

TEST_F(AngleRange, TheArcStaysBounded)
{
    struct cCase {
        double spread;
        size_t most;
    };
    // The limit is two edges plus the arc's segments. A spread of a million degrees is held to
    // 1025 of them, and an infinite one draws no arc at all.
    cCase const cases[] = {{30, 2 + 2}, {1e6, 2 + 1025}, {0, 2 + 1}, {INFINITY, 2}};
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.spread);
        filter.spread->Value(c.spread);
        // Segments of the case before would otherwise be counted again.
        hud.Clear();
        range->Draw(&context);
        EXPECT_LE(hud.segments.size(), c.most);
        // A finite spread, even 0, needs at least one arc segment beside the edges; for the
        // infinite one the minimum drops to 2.
        EXPECT_GE(hud.segments.size(), std::min<size_t>(c.most, 3));
    }
}

} // namespace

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
    void SetUp() override
    {
        tool.Hud = &hud;
        hud.zoom = 2;
        context.DrawingContext(&tool);
        range = new cFilterStackMetaAngleRange(filter.centre, filter.base, filter.direction, filter.spread);
        context.AddObject(range);
    }
    // The project point at display distance pixels toward degrees.
    cPoint2D Toward(double degrees, double pixels) const
    {
        double const t = degrees * M_PI / 180;
        return cPoint2D(pixels * std::cos(t) / hud.zoom, -pixels * std::sin(t) / hud.zoom);
    }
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
    cMetaHudContext context{&filter};
    cFilterStackMetaAngleRange* range = nullptr;
};

TEST_F(AngleRange, TheDirectionGrabSitsFortyDisplayPixelsOut)
{
    range->Draw(&context);
    ASSERT_EQ(hud.handles.size(), 3u);
    cPoint2D const expected = Toward(45, 40);
    EXPECT_NEAR(hud.handles[1].at.x, expected.x, 1e-9);
    EXPECT_NEAR(hud.handles[1].at.y, expected.y, 1e-9);
    cPoint2D at;
    range->Nearest(MetaPointer(expected.x, expected.y), at);
    EXPECT_NEAR(at.x, expected.x, 1e-9);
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
    cCase const cases[] = {{65, 40}, {200, 310}, {25, 40}};
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.to);
        filter.spread->Value(30);
        DragFrom(Toward(60, 26.64), Toward(c.to, 26.64)); // the upper edge, no grab offset
        EXPECT_EQ(range->PickedHandle(), 2);
        EXPECT_NEAR(filter.spread->Value(), c.spread, 1e-6);
    }
    filter.spread->Value(30);
    filter.base->Value(100);
    filter.direction->Value(-55); // shown at 45
    DragFrom(Toward(45, 40), Toward(75, 40));
    EXPECT_NEAR(filter.direction->Value(), -25, 1e-9);
    EXPECT_EQ(filter.base->Value(), 100);
}

TEST_F(AngleRange, TheArcStaysBounded)
{
    struct cCase {
        double spread;
        size_t most;
    };
    cCase const cases[] = {{30, 2 + 2}, {1e6, 2 + 1025}, {0, 2 + 1}, {INFINITY, 2}};
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.spread);
        filter.spread->Value(c.spread);
        hud.Clear();
        range->Draw(&context);
        EXPECT_LE(hud.segments.size(), c.most);
        EXPECT_GE(hud.segments.size(), std::min<size_t>(c.most, 3));
    }
}

} // namespace

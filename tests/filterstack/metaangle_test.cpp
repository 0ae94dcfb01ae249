// The angle handle: winding through whole turns, the arm's minimum, the
// length edited in project units under zoom, and the arrow drawn.
#include "recordinghud.h"
#include "stackfixture.h"

#include "blend/toolcontext.h"
#include "filterstack/meta/metaangle.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"
#include "raster/pointdevice.h"

#include <cmath>

using namespace nFilterStack;

namespace {

class cArrowFilter : public cFilter {
public:
    cArrowFilter() : cFilter(nullptr, cWString(L"Arrow"), cWString(L"Arrow"), true)
    {
        centre = new cParameterPoint2(this, cWString(L"Centre"), cPathPoint2D{0, 0, 0}, false, 0,
                                      cParameter::eDisplayDefault, cWString());
        angle = new cParameterAngle(this, cWString(L"Angle"), 0.0, false, 0, cParameter::eDisplayDefault,
                                    cWString());
        length = new cParameterDouble(this, cWString(L"Length"), 10, false, 0, cParameter::eDisplayDefault,
                                      cWString(), cWString(), 1.0);
        AddParameter(centre);
        AddParameter(angle);
        AddParameter(length);
    }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return nStackTest::kTestClassA; }
    cAuid BinAUID() const override { return nStackTest::kTestBin; }

    cParameterPoint2* centre;
    cParameterAngle* angle;
    cParameterDouble* length;
};

class MetaAngle : public ::testing::Test {
protected:
    void SetUp() override
    {
        tool.Hud = &hud;
        context.DrawingContext(&tool);
    }
    cMetaAngle* Add(cMetaAngle::eType type)
    {
        auto* handle = type == cMetaAngle::kArrowWithLength
                           ? new cMetaAngle(filter.centre, filter.angle, filter.length, type)
                           : new cMetaAngle(filter.centre, filter.angle, type);
        context.AddObject(handle);
        return handle;
    }
    // Drags the pointer to a display position given in polar form.
    void PointTo(cMetaAngle* handle, double degrees, double pixels)
    {
        double const t = degrees * M_PI / 180;
        cPointDevice d;
        d.X = d.RawX = pixels * std::cos(t) / hud.zoom;
        d.Y = d.RawY = -pixels * std::sin(t) / hud.zoom;
        d.Buttons = 1;
        handle->Down(&d);
        handle->Up(&d);
    }

    cArrowFilter filter;
    cRecordingHud hud;
    ToolContext tool;
    cMetaHudContext context{&filter};
};

TEST_F(MetaAngle, TurnsTheShortestWayKeepingWholeTurns)
{
    cMetaAngle* handle = Add(cMetaAngle::kArrow);
    struct cCase {
        double from, toward, expected;
    };
    cCase const cases[] = {
        {1075, 10, 1090}, {725, 10, 730}, {350, 20, 380}, {390, 340, 340}, {0, 180, 180}, {-30, 300, -60}};
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.from);
        filter.angle->Value(c.from);
        PointTo(handle, c.toward, 100);
        EXPECT_NEAR(filter.angle->Value(), c.expected, 1e-4);
    }
    // A pointer on the centre points right.
    filter.angle->Value(90);
    PointTo(handle, 0, 0);
    EXPECT_EQ(filter.angle->Value(), 0);
}

TEST_F(MetaAngle, PlainArrowsKeepAMinimumInDisplayPixels)
{
    for (auto type : {cMetaAngle::kArrow, cMetaAngle::kArrowAndLine}) {
        SCOPED_TRACE(type);
        cMetaAngle* handle = Add(type);
        hud.zoom = 2;
        PointTo(handle, 90, 5);
        cPoint2D tip;
        handle->Nearest(cPointDevice(), tip);
        EXPECT_NEAR(tip.x, 0, 1e-6);
        EXPECT_NEAR(tip.y, -10, 1e-6); // 20 display pixels up at zoom 2
        hud.Clear();
        handle->Draw(&context);
        ASSERT_EQ(hud.segments.size(), type == cMetaAngle::kArrowAndLine ? 4u : 3u);
        EXPECT_NEAR(hud.segments[0].to.y, -20, 1e-6);
        EXPECT_EQ(filter.length->Value(), 10); // no length parameter
    }
}

TEST_F(MetaAngle, TheLengthIsWrittenInProjectUnits)
{
    cMetaAngle* handle = Add(cMetaAngle::kArrowWithLength);
    hud.zoom = 2;
    PointTo(handle, 0, 70);
    EXPECT_NEAR(filter.length->Value(), 35, 1e-9);
    handle->Draw(&context);
    EXPECT_NEAR(hud.segments.at(0).to.x, 70, 1e-9);
    PointTo(handle, 0, 0); // no minimum here
    EXPECT_EQ(filter.length->Value(), 0);
    // A zoom of 0 writes no length that is not finite.
    PointTo(handle, 0, 30);
    hud.zoom = 0;
    PointTo(handle, 0, 30);
    EXPECT_TRUE(std::isfinite(filter.length->Value()));
}

} // namespace

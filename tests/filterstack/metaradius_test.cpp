// The radius handle: its aspect-corrected circle, the grab nearer the
// pointer, and the radius written from a drag.
#include "metapointer.h"
#include "recordinghud.h"
#include "stackfixture.h"

#include "blend/toolcontext.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metaradius.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"
#include "raster/pointdevice.h"

#include <cmath>

using namespace nFilterStack;

namespace {

class cCircleFilter : public cFilter {
public:
    cCircleFilter() : cFilter(nullptr, cWString(L"Circle"), cWString(L"Circle"), true)
    {
        centre = new cParameterPoint2(this, cWString(L"Centre"), cPathPoint2D{0, 0, 0}, false, 0,
                                      cParameter::eDisplayDefault, cWString());
        radius = new cParameterDouble(this, cWString(L"Radius"), 10, false, 0, cParameter::eDisplayDefault,
                                      cWString(), cWString(), 1.0);
        AddParameter(centre);
        AddParameter(radius);
    }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return nStackTest::kTestClassA; }
    cAuid BinAUID() const override { return nStackTest::kTestBin; }

    cParameterPoint2* centre;
    cParameterDouble* radius;
};

class MetaRadius : public ::testing::Test {
protected:
    void SetUp() override
    {
        tool.Hud = &hud;
        tool.Aspect = 0.5;
        context.DrawingContext(&tool);
    }
    // Presses at from and releases at to.
    void DragFrom(cMetaRadius* handle, cPoint2D const& from, cPoint2D const& to)
    {
        // No drag sample is sent between press and release, so the radius has to be written by Up
        // alone.
        cPointDevice d = MetaPointer(from.x, from.y);
        handle->Down(&d);
        d = MetaPointer(to.x, to.y);
        handle->Up(&d);
    }

    // Declared before the context, which takes its address, and so destroyed after it.
    cCircleFilter filter;
    cRecordingHud hud;
    ToolContext tool;
    cMetaHudContext context{&filter};
};

TEST_F(MetaRadius, DrawsAnAspectCorrectedCircleWithTwoGrabs)
{
    auto* handle = new cMetaRadius(filter.centre, filter.radius, 0.5);
    context.AddObject(handle);
    handle->Draw(&context);
    ASSERT_EQ(hud.ellipses.size(), 1u);
    // Radius 10 is drawn 5 wide and 10 high: the two half-axes differ by the aspect of 0.5. The
    // grabs sit on the horizontal axis, at plus and minus 5.
    EXPECT_EQ(hud.ellipses[0].a, 5);
    EXPECT_EQ(hud.ellipses[0].b, 10);
    ASSERT_EQ(hud.handles.size(), 2u);
    EXPECT_EQ(hud.handles[0].at.x, 5);
    EXPECT_EQ(hud.handles[1].at.x, -5);

    cPoint2D at;
    // The position comes back through the second argument even though the result is false. From x
    // = -1 the left grab is 4 across and the right one 6.
    EXPECT_FALSE(handle->Nearest(MetaPointer(-1, 3), at));
    EXPECT_EQ(at.x, -5);
    EXPECT_FALSE(handle->Nearest(MetaPointer(0, 3), at)); // a tie: the left one
    EXPECT_EQ(at.x, -5);

    // On the drawn ellipse straight above the centre: the radius it shows.
    DragFrom(handle, cPoint2D(5, 0), cPoint2D(0, 12));
    EXPECT_DOUBLE_EQ(filter.radius->Value(), 12);
}

TEST_F(MetaRadius, MirroredPositionsGiveEqualRadiiAndTheGrabOffsetHolds)
{
    auto* handle = context.AddRadius(filter.centre, filter.radius);
    // Set after the handle was made, so the handle must read the aspect when it is used. Left at
    // 0.5, the two axes would not weigh the same.
    tool.Aspect = 1;
    // The left grab is at (-10, 0), so the release counts as (30, 40) + (1, -1) = (31, 39).
    DragFrom(handle, cPoint2D(-11, 1), cPoint2D(30, 40)); // left grab, offset (1, -1)
    double const there = filter.radius->Value();
    EXPECT_DOUBLE_EQ(there, std::hypot(31.0, 39.0));
    filter.radius->Value(there);
    // The left grab now stands at -there and the offset is (1, -1) again. The release counts as
    // (-31, -39), the mirror of the first, so the radius must not change.
    DragFrom(handle, cPoint2D(-there - 1, 1), cPoint2D(-32, -38));
    EXPECT_DOUBLE_EQ(filter.radius->Value(), there);
}

TEST_F(MetaRadius, WritesNothingWithoutANumberOrAFiniteResult)
{
    // A radius of another type: both grabs on the centre, nothing written.
    cMetaRadius other(filter.centre, filter.centre, 1);
    // The point parameter stands in for the radius, so there is no number to read or write.
    other.Draw(&context);
    ASSERT_EQ(hud.handles.size(), 2u);
    EXPECT_EQ(hud.handles[0].at.x, 0);
    EXPECT_EQ(hud.handles[1].at.x, 0);
    DragFrom(&other, cPoint2D(0, 0), cPoint2D(20, 0));
    // A drag to x = 20 must not end up in the point that was passed as the radius.
    EXPECT_EQ(filter.centre->Value().x, 0);

    // A missing centre sits at (100, 100); a scale of 0 writes nothing.
    cMetaRadius flat(nullptr, filter.radius, 0);
    EXPECT_EQ(flat.Center().x, 100);
    // The press is on the centre itself, so the 50 across would be divided by the scale of 0.
    DragFrom(&flat, cPoint2D(100, 100), cPoint2D(150, 100));
    EXPECT_EQ(filter.radius->Value(), 10);
}

} // namespace

// The manipulation box: edges size the area symmetrically (integers
// truncated), corners turn it, and what each kind draws.
#include "metapointer.h"
#include "recordinghud.h"
#include "stackfixture.h"

#include "blend/toolcontext.h"
#include "filterstack/meta/filterstackmetamanipulationbox.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"

#include <cmath>

using namespace nFilterStack;

namespace {

// A small filter with the four parameters the box edits. It starts as a 30 by 20 area at the
// origin with no turn, so its edges lie at x = ±15 and y = ±10; the grab points in the tests rely
// on these values.
class cEmitterBoxFilter : public cFilter {
public:
    cEmitterBoxFilter() : cFilter(nullptr, cWString(L"Area"), cWString(L"Area"), true)
    {
        centre = new cParameterPoint2(this, cWString(L"Centre"), cPathPoint2D{0, 0, 0}, false, 0,
                                      cParameter::eDisplayDefault, cWString());
        width = new cParameterDouble(this, cWString(L"Width"), 30, false, 0, cParameter::eDisplayDefault,
                                     cWString(), cWString(), 1);
        // An integer parameter, unlike the width, so sizing by the upper or lower edge drops the
        // fraction.
        height = new cParameterInteger(this, cWString(L"Height"), 20, false, 0, cParameter::eDisplayDefault,
                                       cWString(), cWString());
        angle = new cParameterAngle(this, cWString(L"Angle"), 0.0, false, 0, cParameter::eDisplayDefault,
                                    cWString());
        AddParameter(centre);
        AddParameter(width);
        AddParameter(height);
        AddParameter(angle);
    }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return nStackTest::kTestClassA; }
    cAuid BinAUID() const override { return nStackTest::kTestBin; }

    cParameterPoint2* centre;
    cParameterDouble* width;
    cParameterInteger* height;
    cParameterAngle* angle;
};

class ManipulationBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        tool.Hud = &hud;
        context.DrawingContext(&tool);
    }
    // A null angle gives a box with nothing to turn. The context receives the new box, and the
    // test keeps a plain pointer that it does not delete.
    cFilterStackMetaManipulationBox* Add(cParameter* angle, cFilterStackMetaManipulationBox::eType kind)
    {
        auto* box = new cFilterStackMetaManipulationBox(filter.centre, filter.width, filter.height, angle, kind);
        context.AddObject(box);
        return box;
    }
    // Plays one whole gesture. The offset between pointer and handle is taken at Down, so the
    // start may lie a little off an edge; Up comes at the point of the last Drag.
    void DragFrom(cFilterStackMetaManipulationBox* box, cPoint2D const& from, cPoint2D const& to)
    {
        cPointDevice d = MetaPointer(from.x, from.y);
        box->Down(&d);
        d = MetaPointer(to.x, to.y);
        box->Drag(&d);
        box->Up(&d);
    }

    cEmitterBoxFilter filter;
    cRecordingHud hud;
    ToolContext tool;
    // Built from the filter's address, so it is declared after it. Members are destroyed in
    // reverse order, which keeps filter, hud and tool alive until the context is gone.
    cMetaHudContext context{&filter};
};

TEST_F(ManipulationBox, EdgesSizeSymmetricallyAndCornersTurn)
{
    auto* box = Add(filter.angle, cFilterStackMetaManipulationBox::kRectangle);
    // The size is twice the distance from the centre, whichever side the pointer is on: 2 * 40 =
    // 80, not a negative width.
    DragFrom(box, cPoint2D(15, 0), cPoint2D(-40, 0)); // across the centre
    EXPECT_EQ(filter.width->Value(), 80);
    // The edge is at y = 10 and the grab at 11, so the drag ends at 18.95 - 1 = 17.95 and doubles
    // to 35.9.
    DragFrom(box, cPoint2D(0, 11), cPoint2D(0, 18.95)); // lower edge, offset (0, -1)
    EXPECT_EQ(filter.height->Value(), 35); // 2 * 17.95 truncated
    // Half of the stored 35 puts the upper edge at -17.5, so this grab has no offset. The steps
    // build on each other and cannot be reordered.
    DragFrom(box, cPoint2D(0, -17.5), cPoint2D(0, -8.95)); // upper edge: 2 * 8.95 truncated
    EXPECT_EQ(filter.height->Value(), 17);
    EXPECT_EQ(filter.centre->Value().x, 0);

    // The upper-right corner (40, -8.5) swung to straight above the centre.
    DragFrom(box, cPoint2D(40, -8.5), cPoint2D(0, -41));
    EXPECT_EQ(box->HandleIndex(), 6);
    // The factor is slightly below 180 / pi. Over this turn of about 1.36 radians the difference
    // is some 4e-6 degrees, far above the tolerance, so the exact ratio would fail here.
    EXPECT_NEAR(filter.angle->Value(), (M_PI / 2 - std::atan2(8.5, 40)) * 57.2957763671875, 1e-9);
}

TEST_F(ManipulationBox, EachKindDrawsItsShape)
{
    struct cCase {
        cParameter* angle;
        int kind;
        size_t lines, handles, polylines;
    };
    cCase const cases[] = {
        {filter.angle, 0, 4, 8, 0},
        {nullptr, 1, 4, 4, 1},
        {filter.angle, 2, 0, 8, 0},
    };
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.kind);
        hud.Clear();
        // Every pass adds another box to the same context, but Draw is called on the new one
        // alone, so the counts belong to a single box.
        Add(c.angle, cFilterStackMetaManipulationBox::eType(c.kind))->Draw(&context);
        EXPECT_EQ(hud.lines.size(), c.lines);
        EXPECT_EQ(hud.handles.size(), c.handles);
        EXPECT_EQ(hud.polylines.size(), c.polylines);
        for (cDrawnHandle const& h : hud.handles)
            EXPECT_EQ(h.colour, nPixel::Make(255, 255, 0, 0));
    }
}

TEST_F(ManipulationBox, TheEllipseIsBoundedAndSkipsNonFiniteSizes)
{
    auto* box = Add(nullptr, cFilterStackMetaManipulationBox::kEllipse);
    struct cCase {
        double width;
        int points;
    };
    // The point count grows with the area and stops at 4096, however wide the ellipse. A count of
    // -1 means that no polyline may be drawn at all.
    cCase const cases[] = {{30, 20}, {100, 50}, {1e9, 4096}, {0, -1}, {INFINITY, -1}};
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.width);
        filter.width->Value(c.width);
        // Zero width is paired with zero height to test an empty area; the other cases keep the
        // height at 20.
        filter.height->Value(c.width == 0 ? 0 : 20);
        hud.Clear();
        box->DrawEllipse(&context);
        if (c.points < 0) {
            EXPECT_TRUE(hud.polylines.empty());
        } else {
            ASSERT_EQ(hud.polylines.size(), 1u);
            EXPECT_EQ(hud.polylines[0], c.points);
        }
    }
}

} // namespace

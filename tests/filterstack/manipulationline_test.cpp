// The manipulation line: either end turns the segment about its centre and
// sets its length.
#include "metapointer.h"
#include "recordinghud.h"
#include "stackfixture.h"

#include "blend/toolcontext.h"
#include "filterstack/meta/filterstackmetamanipulationline.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"

#include <cmath>

using namespace nFilterStack;

namespace {

// A small filter whose segment has length 10 and angle 0 about the origin, so its ends start at
// (-5, 0) and (5, 0). The drags below begin exactly on them.
class cEmitterLineFilter : public cFilter {
public:
    cEmitterLineFilter() : cFilter(nullptr, cWString(L"Emitter"), cWString(L"Emitter"), true)
    {
        centre = new cParameterPoint3(this, cWString(L"Centre"), cPathPoint3D{0, 0, 0, 0}, false, 0,
                                      cParameter::eDisplayDefault, cWString());
        length = new cParameterDouble(this, cWString(L"Length"), 10, false, 0, cParameter::eDisplayDefault,
                                      cWString(), cWString(), 1);
        angle = new cParameterAngle(this, cWString(L"Angle"), 0.0, false, 0, cParameter::eDisplayDefault,
                                    cWString());
        AddParameter(centre);
        AddParameter(length);
        AddParameter(angle);
    }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return nStackTest::kTestClassA; }
    cAuid BinAUID() const override { return nStackTest::kTestBin; }

    cParameterPoint3* centre;
    cParameterDouble* length;
    cParameterAngle* angle;
};

class ManipulationLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        tool.Hud = &hud;
        context.DrawingContext(&tool);
    }
    // A null angle gives a line that can change its length but not its direction.
    cFilterStackMetaManipulationLine* Add(cParameter* angle)
    {
        auto* line = new cFilterStackMetaManipulationLine(filter.centre, filter.length, angle);
        context.AddObject(line);
        return line;
    }
    void DragFrom(cFilterStackMetaManipulationLine* line, cPoint2D const& from, cPoint2D const& to)
    {
        cPointDevice d = MetaPointer(from.x, from.y);
        line->Down(&d);
        d = MetaPointer(to.x, to.y);
        line->Drag(&d);
        line->Up(&d);
    }

    cEmitterLineFilter filter;
    cRecordingHud hud;
    ToolContext tool;
    cMetaHudContext context{&filter};
};

TEST_F(ManipulationLine, EitherEndTurnsAndSizesTheSegment)
{
    auto* line = Add(filter.angle);
    cPoint2D at;
    // (0, 3) is equally far from both ends. The chosen end comes back through the reference, and x
    // = 5 identifies the second one.
    line->Nearest(MetaPointer(0, 3), at); // a tie: the second end
    EXPECT_EQ(at.x, 5);

    struct cCase {
        cPoint2D from, to;
        double angle, length;
    };
    // All lengths are twice the distance to the centre, 2 * 15 = 30. The first end points half a
    // turn away from the angle, so it adds pi and gives about 270.000005 degrees, not wrapped to
    // -90. Dropping an end on the centre gives length 0 and leaves the angle at 0.
    cCase const cases[] = {
        {{-5, 0}, {0, -15}, 3.1415927410125732 * 180 / M_PI + 90, 30}, // single-precision pi
        {{5, 0}, {0, -15}, 90, 30},
        {{5, 0}, {0, 0}, 0, 0},
    };
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.angle);
        // The same line serves all cases, so the values a drag leaves behind must be reset, or the
        // next start point would no longer lie on an end.
        filter.angle->Value(0);
        filter.length->Value(10);
        DragFrom(line, c.from, c.to);
        EXPECT_NEAR(filter.angle->Value(), c.angle, 1e-9);
        EXPECT_NEAR(filter.length->Value(), c.length, 1e-9);
    }
}

TEST_F(ManipulationLine, WithoutAnAngleOnlyTheLengthChanges)
{
    auto* line = Add(nullptr);
    // The pointer moves straight up, yet only its distance counts: 2 * 8 = 16.
    DragFrom(line, cPoint2D(5, 0), cPoint2D(0, -8));
    EXPECT_EQ(filter.length->Value(), 16);
    line->Draw(&context);
    // Stops the test before an empty list is indexed.
    ASSERT_EQ(hud.lines.size(), 1u);
    // The segment is still horizontal, from (-8, 0) to (8, 0), although the pointer ended above
    // the centre.
    EXPECT_EQ(hud.lines[0].from.x, -8);
    EXPECT_EQ(hud.lines[0].to.y, 0);
    ASSERT_EQ(hud.handles.size(), 2u);
    EXPECT_EQ(hud.handles[1].colour, nPixel::Make(255, 255, 0, 0));
}

} // namespace

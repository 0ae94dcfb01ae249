// The element sliding on a line: sliding along the dominant axis, the radius
// drag through its grab offset and size factor, and coinciding ends.
#include "metapointer.h"
#include "recordinghud.h"
#include "stackfixture.h"

#include "blend/toolcontext.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metaoffsethandleonline.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"

using namespace nFilterStack;

namespace {

// The defaults are chosen for easy numbers: offset 0.5 puts the element halfway along the line, at
// (10, 50), and size 5 times factor 4 draws a radius of 20.
class cFlareFilter : public cFilter {
public:
    cFlareFilter() : cFilter(nullptr, cWString(L"Flare"), cWString(L"Flare"), true)
    {
        start = new cParameterPoint2(this, cWString(L"Start"), cPathPoint2D{0, 0, 0}, false, 0,
                                     cParameter::eDisplayDefault, cWString());
        // The line is 20 wide and 100 high, so y is its dominant axis until a test moves this end.
        end = new cParameterPoint2(this, cWString(L"End"), cPathPoint2D{20, 100, 0}, false, 0,
                                   cParameter::eDisplayDefault, cWString());
        offset = new cParameterDouble(this, cWString(L"Offset"), 0.5, false, 0, cParameter::eDisplayDefault,
                                      cWString(), cWString(), 0.01);
        size = new cParameterDouble(this, cWString(L"Size"), 5, false, 0, cParameter::eDisplayDefault,
                                    cWString(), cWString(), 1);
        factor = new cParameterDouble(this, cWString(L"Factor"), 4, false, 0, cParameter::eDisplayDefault,
                                      cWString(), cWString(), 1);
        AddParameter(start);
        AddParameter(end);
        AddParameter(offset);
        AddParameter(size);
        AddParameter(factor);
    }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return nStackTest::kTestClassA; }
    cAuid BinAUID() const override { return nStackTest::kTestBin; }

    cParameterPoint2* start;
    cParameterPoint2* end;
    cParameterDouble* offset;
    cParameterDouble* size;
    cParameterDouble* factor;
};

class MetaOffsetHandleOnLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        tool.Hud = &hud;
        context.DrawingContext(&tool);
        element = new cMetaOffsetHandleOnLine(filter.offset, filter.start, filter.end, filter.size, filter.factor,
                                              cWString(L"A"), 0, cMetaObject::tCallback(), 1);
        context.AddObject(element);
    }
    // Sends a press and a release with no Drag between them, so the result depends on Up applying
    // the final position. Equal points make a click without motion.
    void DragFrom(cPoint2D const& from, cPoint2D const& to)
    {
        cPointDevice d = MetaPointer(from.x, from.y);
        element->Down(&d);
        d = MetaPointer(to.x, to.y);
        element->Up(&d);
    }

    cFlareFilter filter;
    cRecordingHud hud;
    ToolContext tool;
    cMetaHudContext context{&filter};
    cMetaOffsetHandleOnLine* element = nullptr;
};

TEST_F(MetaOffsetHandleOnLine, TheElementSlidesAlongTheDominantAxis)
{
    cPoint2D const m = element->Element();
    EXPECT_EQ(m.x, 10);
    EXPECT_EQ(m.y, 50);
    // Only y counts here: 60 / 100 gives 0.6, whereas following x would give 14 / 20 = 0.7.
    DragFrom(m, cPoint2D(14, 60));
    EXPECT_NEAR(filter.offset->Value(), 0.6, 1e-12);
    DragFrom(element->Element(), cPoint2D(40, 60)); // sideways on a vertical line
    EXPECT_NEAR(filter.offset->Value(), 0.6, 1e-12);

    filter.end->Value(cPathPoint2D{100, 10, 0}); // now horizontal
    // With the end at (100, 10) the dominant axis is x. The element is at (60, 6) and is moved in
    // y alone, so the offset stays.
    DragFrom(element->Element(), cPoint2D(element->Element().x, 90));
    EXPECT_NEAR(filter.offset->Value(), 0.6, 1e-12);

    // Coinciding ends leave no length to divide the motion by, so the offset must keep its last
    // value.
    filter.end->Value(cPathPoint2D{0, 0, 0}); // ends together: no sliding
    DragFrom(element->Element(), cPoint2D(30, 30));
    EXPECT_NEAR(filter.offset->Value(), 0.6, 1e-12);
}

TEST_F(MetaOffsetHandleOnLine, ACircleHandleDragsTheSizeThroughItsFactor)
{
    EXPECT_EQ(element->Radius(), 20);
    element->Draw(&context);
    ASSERT_EQ(hud.ellipses.size(), 1u);
    EXPECT_EQ(hud.ellipses[0].a, 20);
    ASSERT_EQ(hud.handles.size(), 3u);
    EXPECT_EQ(hud.handles[1].at.x, 30);

    // Pressed 2 px beside the right handle: no jump, then a drawn radius of 60.
    DragFrom(cPoint2D(32, 50), cPoint2D(32, 50));
    EXPECT_DOUBLE_EQ(filter.size->Value(), 5);
    // The radius is 72 less the grab offset 2 less the centre 10, which is 60, and 60 / 4 gives
    // size 15.
    DragFrom(cPoint2D(32, 50), cPoint2D(72, 50));
    EXPECT_DOUBLE_EQ(filter.size->Value(), 15);
    EXPECT_NEAR(filter.offset->Value(), 0.5, 1e-12);

    // A factor of 0 leaves no radius that is finite to write.
    filter.factor->Value(0);
    DragFrom(cPoint2D(10, 50), cPoint2D(40, 50)); // r is 0: the element slides
    filter.factor->Value(4);
    double const t = filter.offset->Value();
    EXPECT_NEAR(t, 0.5, 1e-12); // vertical line, x motion ignored
    // With the factor back at 4 the radius is 60 again and the handle is at 70. The release gives
    // (80 - 2 - 10) / 4 = 17.
    DragFrom(cPoint2D(72, 50), cPoint2D(80, 50));
    filter.factor->Value(0);
    cPointDevice d = MetaPointer(90, 50);
    // The factor became 0 after the last press, so (90 - 2 - 10) / 0 has no finite result and the
    // size must stay at 17.
    element->Drag(&d);
    EXPECT_DOUBLE_EQ(filter.size->Value(), 17);
}

} // namespace
